#include "game/services/AdManager.h"

#include "engine/core/Log.h"
#include "game/services/AnalyticManager.h"

#include <cstdlib>
#include <string_view>

namespace game {

AdManager* AdManager::Instance = nullptr;

void AdManager::Awake() {
    Instance = this;
    if (const char* env = std::getenv("FLEXFORGE_ADS"); env != nullptr) {
        fill_ = std::string_view(env) == "nofill" ? AdFill::Never : AdFill::Always;
    }
}

void AdManager::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void AdManager::ShowReward(std::function<void()> complete, std::function<void()> fail,
                           const std::string& placement) {
    AnalyticManager::LogEvent_RV(placement);
    if (fill_ == AdFill::Never || showing_) {
        ff::Log::Write("ads: no rewarded advert for " + placement);
        if (fail) {
            fail();
        }
        return;
    }
    showing_ = true;
    // Real time: a pausing advert must still end.
    Invoke(
        simulatedAdSeconds,
        [this, done = std::move(complete)] {
            showing_ = false;
            if (done) {
                done();
            }
        },
        true);
}

}  // namespace game
