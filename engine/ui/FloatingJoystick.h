#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIElement.h"

#include <glm/vec2.hpp>

namespace ff::ui {

// The on-screen stick. It sits on the touch area (an element with a clear raycast image);
// a press inside the area brings the background ring to the touch and the knob follows the
// pointer within the ring. Axes are the knob's offset over the ring's radius, each in
// [-1, 1], the whole direction at most 1 long. Letting go zeroes the axes and puts the ring
// back at its rest position, hidden unless visibleAtRest.
// Keyboard, gamepad and scripted input drive it through the axis override, which applies
// while no pointer holds the stick.
class FloatingJoystick : public Component, public PointerHandler, public DragHandler {
  public:
    Handle<UIElement> background;  // a child of this element
    Handle<UIElement> knob;        // a child of the background, anchored at its centre
    float handleRange = 1.f;       // knob travel as a fraction of the ring's half size
    float deadZone = 0.f;          // shorter input reads as none
    bool visibleAtRest = false;

    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    glm::vec2 Direction() const;
    bool held() const { return held_; }

    // Clamped to length 1.
    void SetAxisOverride(glm::vec2 axes);
    void ClearAxisOverride();

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    bool UseDragThreshold() const override { return false; }

  private:
    void Follow(glm::vec2 windowPixel);
    void Release();

    glm::vec2 input_{0.f};
    glm::vec2 override_{0.f};
    bool hasOverride_ = false;
    bool held_ = false;
    int pointerId_ = 0;
    glm::vec2 rest_{0.f};
};

}  // namespace ff::ui
