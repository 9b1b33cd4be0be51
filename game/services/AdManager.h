#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace game {

// How the stand-in ad network answers: every request filled, or none.
enum class AdFill { Always, Never };

// The one door to adverts. Until a real ad network is wired, a simulated one answers: a
// rewarded advert "plays" for a moment and then completes, or fails when the network is set
// to have no fill (environment FLEXFORGE_ADS=nofill, or SetFill).
class AdManager : public ff::Component {
  public:
    static AdManager* Instance;

    // Seconds a simulated advert stays up before it reports back (real time).
    float simulatedAdSeconds = 0.5f;

    void ShowReward(std::function<void()> complete, std::function<void()> fail,
                    const std::string& placement);
    void SetFill(AdFill fill) { fill_ = fill; }
    AdFill fill() const { return fill_; }
    bool showing() const { return showing_; }

    void Awake() override;
    void OnDestroy() override;

  private:
    AdFill fill_ = AdFill::Always;
    bool showing_ = false;
};

}  // namespace game
