/*
 * Adds its own listener to the object's button and answers each click with two chained scale
 * tweens, measured from the scale saved in Start.
 */
#include "game/screens/AnimButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"

namespace game {

void AnimButton::Start() {
    originScale = transform().localScale();
    if (auto* button = gameObject().GetComponent<ff::ui::Button>()) {
        button->AddListener([self = handle<AnimButton>()] {
            if (self) {
                self->OnClick();
            }
        });
    }
}

void AnimButton::OnClick() {
    // Aiming at a share of originScale, not of the current scale, keeps quick repeated clicks from
    // shrinking it further: 1 gives 0.9 every time.
    ff::DoScale(transform(), originScale * kPressedScale, kHalfSeconds)
        .OnComplete([self = handle<AnimButton>()] {
            if (self) {
                ff::DoScale(self->transform(), self->originScale, kHalfSeconds);
            }
        });
}

}  // namespace game
