/*
 * Plays one tween, chosen by typeAnimUi, whenever the object is enabled. Each branch first puts
 * the element at its start value and then lets the tween carry it to the end value; a branch whose
 * handles or component are missing does nothing and leaves the element as it was.
 */
#include "game/screens/AnimationUIConfig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UITweens.h"

namespace game {

void AnimationUIConfig::Awake() {
    if (auto* element = gameObject().GetComponent<ff::ui::UIElement>()) {
        rect = element->handle<ff::ui::UIElement>();
    }
}

void AnimationUIConfig::OnEnable() {
    switch (typeAnimUi) {
        case TypeAnimUi::MoveFromToByObject:
            MoveByObject();
            return;
        case TypeAnimUi::MoveFromToByVector:
            MoveByVector();
            return;
        case TypeAnimUi::ScaleFromTo:
            Scale();
            return;
        case TypeAnimUi::Fade:
            FadeIn();
            return;
    }
}

void AnimationUIConfig::MoveByObject() {
    if (!posFrom || !posTo) {
        return;
    }
    // Set at once rather than by the tween, so the element already waits at the start while
    // timeDelayMove runs.
    transform().SetPosition(posFrom->transform().position());
    ff::DoMove(transform(), posTo->transform().position(), timeMove)
        .SetEase(EaseMove)
        .SetDelay(timeDelayMove);
}

void AnimationUIConfig::MoveByVector() {
    // Empty when Awake found no UIElement on the object.
    if (!rect) {
        return;
    }
    rect->anchoredPosition = posFromVector;
    ff::ui::DoAnchorPos(*rect, posToVector, timeMoveVector)
        .SetEase(EaseMoveVector)
        .SetDelay(timeDelayMoveVector);
}

void AnimationUIConfig::Scale() {
    transform().SetLocalScale(SizeFrom);
    ff::DoScale(transform(), SizeTo, timeScale).SetEase(EaseScale).SetDelay(timeDelayScale);
}

void AnimationUIConfig::FadeIn() {
    if (auto* group = gameObject().GetComponent<ff::ui::CanvasGroup>()) {
        // Without this, a group already at full alpha would have nothing to fade.
        group->SetAlpha(0.f);
        ff::ui::DoFade(*group, 1.f, timeFade);
    }
}

}  // namespace game
