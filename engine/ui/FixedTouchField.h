#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace ff::ui {

// The camera-drag area: a press on it starts a drag whose per-frame movement turns the camera.
// For the first 0.08 s of a press nothing is reported, so a tap does not jerk the view; the
// first frame after that reports the movement since the press.
class FixedTouchField : public Component, public PointerHandler {
  public:
    static constexpr float kDragDelay = 0.08f;  // seconds of game time

    // Pointer movement since the previous frame in window pixels, x right and y up (a drag
    // upwards is positive); zero while not pressed or within the delay. Worked out once per
    // frame, by whichever of this component's update and the first reader comes first.
    glm::vec2 TouchDist();
    bool Pressed() const { return pressed_; }
    int PointerId() const { return pointerId_; }

    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

  private:
    void Refresh();

    glm::vec2 touchDist_{0.f};
    glm::vec2 pointerOld_{0.f};  // window pixels
    int pointerId_ = 0;
    bool pressed_ = false;
    double timeTemp_ = 0.0;
    std::int64_t refreshedFrame_ = -1;
};

}  // namespace ff::ui
