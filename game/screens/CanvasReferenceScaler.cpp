/*
 * Recomputes a canvas's reference resolution from values saved in Start, once there and again in
 * Update when the screen size differs from the last one applied. Start must save before it calls
 * Apply, which works from the saved pair.
 */
#include "game/screens/CanvasReferenceScaler.h"

#include "engine/camera/ScreenMetrics.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

void CanvasReferenceScaler::Start() {
    if (!cs) {
        if (auto* own = gameObject().GetComponent<ff::ui::Canvas>()) {
            cs = own->handle<ff::ui::Canvas>();
        }
    }
    if (cs) {
        authoredReference_ = cs->referenceResolution;
        authoredMatch_ = cs->matchWidthOrHeight;
        Apply(ff::ScreenSizeOf(world()));
    }
}

void CanvasReferenceScaler::Update() {
    const glm::vec2 screen = ff::ScreenSizeOf(world());
    if (cs && screen != appliedFor_) {
        Apply(screen);
    }
}

void CanvasReferenceScaler::Apply(glm::vec2 screen) {
    appliedFor_ = screen;
    const float ratio = screen.y / screen.x;
    // Restoring both first keeps one resize from building on another and clears what the other
    // branch set.
    cs->referenceResolution = authoredReference_;
    cs->matchWidthOrHeight = authoredMatch_;
    if (ratio >= kTallRatio) {
        // A 1080x1920 reference on a 1080x2400 screen has a ratio of 2.222, so the height becomes
        // 2400.
        cs->referenceResolution.y = authoredReference_.x * ratio;
    } else {
        cs->matchWidthOrHeight = 1.f;
    }
}

glm::vec2 CanvasReferenceScaler::GetScreenReferenceResolution() const {
    return cs ? cs->referenceResolution : authoredReference_;
}

void AddCanvasReferenceScalers(ff::World& world) {
    for (ff::ui::Canvas* canvas : world.FindObjectsOfType<ff::ui::Canvas>(true)) {
        // Canvases that already have a scaler are skipped, so a second call adds no duplicates.
        if (canvas->renderMode == ff::ui::RenderMode::ScreenSpace && canvas->isRootCanvas() &&
            canvas->gameObject().GetComponent<CanvasReferenceScaler>() == nullptr) {
            canvas->gameObject().AddComponent<CanvasReferenceScaler>();
        }
    }
}

}  // namespace game
