#pragma once

#include <glm/vec2.hpp>

namespace ff::ui {

// One pointer's event. Positions are window pixels (top-left origin, y down).
struct PointerEvent {
    int pointerId = 0;  // the touch id, or UIInputSystem::kMousePointerId
    glm::vec2 position{0.f};
    glm::vec2 delta{0.f};  // since the previous event of this pointer
    glm::vec2 pressPosition{0.f};
};

// Components that react to presses. A press goes to the nearest object, at or above the
// element that was hit, that has one; all of that object's handlers hear it. The same object
// hears the release, and a click when the release is over it again.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    virtual void OnPointerUp(const PointerEvent& /*e*/) {}
    virtual void OnPointerClick(const PointerEvent& /*e*/) {}
};

// Components that follow a held pointer. The nearest object at or above the hit element that
// has one gets the drag. A drag starts once the pointer has moved the input system's threshold
// from the press (at the first move when UseDragThreshold is false); if the drag goes to
// another object than the press, the press is released without a click, so dragging a list
// over its buttons never clicks them.
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& /*e*/) {}
    virtual void OnDrag(const PointerEvent& /*e*/) {}
    virtual void OnEndDrag(const PointerEvent& /*e*/) {}
    virtual bool UseDragThreshold() const { return true; }
};

}  // namespace ff::ui
