#pragma once

#include "engine/core/Component.h"
#include "game/services/AdNetworkManager.h"

#include <functional>
#include <string>

namespace game {

// The one door to adverts. It lives across scene loads, pauses the game under an interstitial,
// blocks input while one is up, reports each request to analytics and keeps the app-open advert
// from following another advert within half a second.
class AdManager : public ff::Component {
  public:
    using Callback = std::function<void()>;
    static AdManager* Instance;
    // Shows or hides the screens' input-blocking overlay around adverts; set by the UI root
    // while it lives.
    static std::function<void(bool shown)> lockControl;

    // The network adapter; the one on this object when not set.
    ff::Handle<AdNetworkManager> adNetwork;
    bool openads_available = true;

    void ShowInter(Callback complete, Callback fail, const std::string& placement);
    void ShowReward(Callback complete, Callback fail, const std::string& placement);
    void ShowBanner();
    void HideBanner();
    void ShowOpen();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

  private:
    void ShowLockControl(bool shown) const;
    void AllowOpenAdLater();
};

}  // namespace game
