#pragma once

#include "engine/core/Component.h"

namespace game {

class AdNetworkManager;

// Watches the connection every 5 s and, on the first answer after start or after a failure,
// starts the ad network again or reloads the formats that hold no advert.
class CheckInternetReconnect : public ff::Component {
  public:
    static constexpr float TIME_INTERVAL_CHECK = 5.f;
    static constexpr float TIME_OUT_CHECK = 4.f;

    bool isReconnect = false;

    void Start() override;

  private:
    void Check();
    void OnAnswer(bool answered);
    void ReloadAds();
};

}  // namespace game
