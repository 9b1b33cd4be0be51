/*
 * Turns one pointer's position into a direction and moves the ring and knob to match.
 * OnPointerDown claims the stick for a pointer id, Follow converts that pointer's positions, and
 * Release, reached when it lifts or the component is disabled, resets the state. Awake has to run
 * before the first press, because Release restores the rest position saved there.
 */
#include "engine/ui/FloatingJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <glm/geometric.hpp>

namespace ff::ui {

namespace {
glm::vec2 ClampLength(glm::vec2 v) {
    const float len = glm::length(v);
    // (3, 4) becomes (0.6, 0.8). Shorter vectors pass unchanged, which also avoids dividing by a
    // zero length.
    return len > 1.f ? v / len : v;
}
}  // namespace

glm::vec2 FloatingJoystick::Direction() const {
    if (held_) {
        // A held stick wins even when centred, so an override cannot show through a resting thumb.
        return input_;
    }
    return hasOverride_ ? override_ : glm::vec2(0.f);
}

void FloatingJoystick::SetAxisOverride(glm::vec2 axes) {
    override_ = ClampLength(axes);
    hasOverride_ = true;
}

void FloatingJoystick::ClearAxisOverride() {
    override_ = glm::vec2(0.f);
    hasOverride_ = false;
}

void FloatingJoystick::Awake() {
    if (UIElement* bg = background.get()) {
        rest_ = bg->anchoredPosition;
        bg->gameObject().SetActive(visibleAtRest);
    }
}

void FloatingJoystick::OnDisable() {
    if (held_) {
        Release();
    }
}

void FloatingJoystick::OnPointerDown(const PointerEvent& e) {
    UIElement* bg = background.get();
    // A second finger is ignored while the first holds the stick.
    if (held_ || bg == nullptr) {
        return;
    }
    held_ = true;
    pointerId_ = e.pointerId;
    bg->gameObject().SetActive(true);
    const Canvas* c = bg->canvas();
    // The ring moves before Follow runs, since Follow measures the pointer against the ring's new
    // place.
    bg->SetCanvasPosition(c != nullptr ? c->ScreenToCanvas(e.position) : e.position);
    Follow(e.position);
}

void FloatingJoystick::OnDrag(const PointerEvent& e) {
    if (held_ && e.pointerId == pointerId_) {
        Follow(e.position);
    }
}

void FloatingJoystick::OnPointerUp(const PointerEvent& e) {
    if (held_ && e.pointerId == pointerId_) {
        Release();
    }
}

void FloatingJoystick::Follow(glm::vec2 windowPixel) {
    UIElement* bg = background.get();
    if (bg == nullptr) {
        return;
    }
    const Rect ring = bg->rect();
    const glm::vec2 radius = ring.size * 0.5f * handleRange;
    // A ring without size, or a handleRange of zero, would divide by zero below.
    if (radius.x <= 0.f || radius.y <= 0.f) {
        input_ = glm::vec2(0.f);
        return;
    }
    // With a ring 200 wide and handleRange 1 the radius is 100: a pointer 50 right of centre gives
    // 0.5, and one 150 right is cut to 1.
    glm::vec2 v = ClampLength((bg->ScreenToLocal(windowPixel) - ring.center()) / radius);
    // The dead zone cuts without rescaling: at 0.2, a length of 0.19 reads as 0 while 0.21 stays
    // 0.21.
    if (glm::length(v) < deadZone) {
        v = glm::vec2(0.f);
    }
    input_ = v;
    if (UIElement* k = knob.get()) {
        // Using the clamped value keeps the knob within its range however far the pointer strays.
        k->anchoredPosition = v * radius;
    }
}

void FloatingJoystick::Release() {
    held_ = false;
    input_ = glm::vec2(0.f);
    if (UIElement* k = knob.get()) {
        k->anchoredPosition = glm::vec2(0.f);
    }
    if (UIElement* bg = background.get()) {
        bg->anchoredPosition = rest_;
        bg->gameObject().SetActive(visibleAtRest);
    }
}

}  // namespace ff::ui
