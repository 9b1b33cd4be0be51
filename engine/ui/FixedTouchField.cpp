/*
 * Measures how far the pressing pointer moves between frames. Pointer events only record the press
 * and its start; Refresh then polls the world's input for the position and is the one place that
 * measures movement.
 */
#include "engine/ui/FixedTouchField.h"

#include "engine/core/World.h"
#include "engine/ui/UIInputSystem.h"

namespace ff::ui {

glm::vec2 FixedTouchField::TouchDist() {
    Refresh();
    return touchDist_;
}

void FixedTouchField::Update() {
    Refresh();
}

void FixedTouchField::OnDisable() {
    pressed_ = false;
    touchDist_ = glm::vec2(0.f);
}

void FixedTouchField::OnPointerDown(const PointerEvent& e) {
    timeTemp_ = world().time().time;
    pressed_ = true;
    pointerId_ = e.pointerId;
    pointerOld_ = e.position;
}

void FixedTouchField::OnPointerUp(const PointerEvent& /*e*/) {
    pressed_ = false;
}

void FixedTouchField::Refresh() {
    const std::int64_t frame = world().time().frameCount;
    // A second run in the same frame would find the pointer unmoved and overwrite the result with
    // zero.
    if (frame == refreshedFrame_) {
        return;
    }
    refreshedFrame_ = frame;
    touchDist_ = glm::vec2(0.f);
    // pointerOld_ stays at the press point during the delay. For a press at 1.00 s, a frame at
    // 1.05 s reports zero and one at 1.10 s reports the whole distance so far.
    if (!pressed_ || world().time().time - timeTemp_ <= kDragDelay) {
        return;
    }
    // The pressing pointer is looked up by its id, so a second finger lifting elsewhere
    // cannot swap in another touch's position.
    const InputState& in = world().input();
    // If the touch is no longer found, the old position stands and the movement is zero.
    glm::vec2 position = pointerOld_;
    if (pointerId_ == UIInputSystem::kMousePointerId) {
        position = in.mousePosition();
    } else if (const Touch* t = in.FindTouch(pointerId_)) {
        position = t->position;
    }
    const glm::vec2 moved = position - pointerOld_;
    // Window y grows downwards, so a move from y 500 to 480 reads as +20.
    touchDist_ = {moved.x, -moved.y};
    pointerOld_ = position;
}

}  // namespace ff::ui
