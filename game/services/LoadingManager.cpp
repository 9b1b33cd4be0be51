/*
 * Sets the frame rate target on waking, keeps the logo pulsing from Start on, and loads the main
 * scene timeLoading seconds after RunLoadingBar is called.
 */
#include "game/services/LoadingManager.h"

#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/ui/UITweens.h"

namespace game {

namespace {

constexpr int kTargetFrameRate = 60;
constexpr float kLogoScale = 1.05f;
constexpr float kLogoPulseSeconds = 0.5f;

}  // namespace

LoadingManager* LoadingManager::Instance = nullptr;

void LoadingManager::Awake() {
    Instance = this;
    if (auto* app = world().GetService<ff::App>()) {
        app->SetTargetFrameRate(kTargetFrameRate);
    }
}

void LoadingManager::Start() {
    if (logo) {
        ff::DoScale(logo->transform(), kLogoScale, kLogoPulseSeconds)
            .SetEase(ff::Ease::Linear)
            .SetLoops(-1, ff::LoopType::Yoyo);
    }
}

void LoadingManager::OnDestroy() {
    // A newer manager may have taken Instance over, so only the current one clears it.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void LoadingManager::RunLoadingBar() {
    auto load = [this] { world().LoadScene(kMainSceneIndex); };
    // With no bar image, a timer of the same length replaces the fill tween, so the main scene
    // still loads.
    if (!imgLoading) {
        Invoke(timeLoading, load);
        return;
    }
    ff::ui::DoFillAmount(*imgLoading, 1.f, timeLoading).SetEase(ff::Ease::Linear).OnComplete(load);
}

}  // namespace game
