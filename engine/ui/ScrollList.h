#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIElement.h"

namespace ff::ui {

// A vertical list: it sits on the viewport element and scrolls its content, a child element
// that it anchors to its own top edge (across its full width). The offset is how far the
// content has moved up, 0 showing its top, at most the content's height beyond the viewport.
// Dragging anywhere on the list, its rows included, scrolls it; let go, it glides to a stop.
// The viewport should clip its children so rows scrolled out neither show nor take presses.
class ScrollList : public Component, public DragHandler {
  public:
    Handle<UIElement> content;
    bool inertia = true;
    // Fraction of the glide speed left after one second.
    float decelerationRate = 0.135f;

    float offset() const;
    float maxOffset() const;
    // Jumps there (clamped), ending any glide.
    void SetOffset(float offset);
    void ScrollToTop() { SetOffset(0.f); }
    float velocity() const { return velocity_; }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

  private:
    void MoveTo(float offset);

    float velocity_ = 0.f;  // element units per second, positive scrolling down the list
    bool dragging_ = false;
};

}  // namespace ff::ui
