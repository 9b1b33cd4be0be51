/*
 * Scrolls a content element by changing the y of its anchoredPosition. A drag moves the content at
 * once and feeds a smoothed velocity; once the drag ends, LateUpdate carries that velocity on and
 * lets it decay. These moves and SetOffset all go through MoveTo, which clamps to the range from 0
 * to maxOffset.
 */
#include "engine/ui/ScrollList.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace ff::ui {

void ScrollList::Awake() {
    if (UIElement* c = content.get()) {
        c->anchorMin = {0.f, 1.f};
        c->anchorMax = {1.f, 1.f};
        c->pivot = {0.5f, 1.f};
        c->sizeDelta.x = 0.f;
        c->anchoredPosition.x = 0.f;
    }
}

float ScrollList::offset() const {
    const UIElement* c = content.get();
    return c != nullptr ? c->anchoredPosition.y : 0.f;
}

float ScrollList::maxOffset() const {
    const UIElement* c = content.get();
    const UIElement* viewport = gameObject().GetComponent<UIElement>();
    if (c == nullptr || viewport == nullptr) {
        return 0.f;
    }
    // Content shorter than the viewport gives 0, never a negative limit, which std::clamp in
    // MoveTo relies on.
    return std::max(0.f, c->rect().size.y - viewport->rect().size.y);
}

void ScrollList::SetOffset(float offset) {
    velocity_ = 0.f;
    MoveTo(offset);
}

void ScrollList::MoveTo(float offset) {
    if (UIElement* c = content.get()) {
        c->anchoredPosition.y = std::clamp(offset, 0.f, maxOffset());
    }
}

void ScrollList::OnBeginDrag(const PointerEvent& /*e*/) {
    dragging_ = true;
    velocity_ = 0.f;
}

void ScrollList::OnDrag(const PointerEvent& e) {
    const UIElement* viewport = gameObject().GetComponent<UIElement>();
    if (!dragging_ || viewport == nullptr) {
        return;
    }
    // Window y points down and element y up, so a finger moving up gives a positive step.
    const float moved =
        viewport->ScreenToLocal(e.position).y - viewport->ScreenToLocal(e.position - e.delta).y;
    MoveTo(offset() + moved);
    const float dt = world().time().unscaledDeltaTime;
    // At dt = 0.02 a fifth of the gap to the new speed is closed; from 0.1 s on, the new speed
    // replaces the old.
    if (dt > 0.f) {
        // Smoothed, so one uneven frame does not decide the glide.
        velocity_ += (moved / dt - velocity_) * std::min(1.f, dt * 10.f);
    }
}

void ScrollList::OnEndDrag(const PointerEvent& /*e*/) {
    dragging_ = false;
    if (!inertia) {
        velocity_ = 0.f;
    }
}

void ScrollList::OnDisable() {
    dragging_ = false;
    velocity_ = 0.f;
}

void ScrollList::LateUpdate() {
    const float before = offset();
    if (!dragging_ && velocity_ != 0.f) {
        const float dt = world().time().unscaledDeltaTime;
        MoveTo(before + velocity_ * dt);
        // The power makes the decay independent of the frame rate: 0.135 leaves about 0.37 of the
        // speed after half a second.
        velocity_ *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_) < 1.f || offset() == before) {
            velocity_ = 0.f;  // stopped, or pressed against an end
        }
    } else {
        MoveTo(before);  // the content may have shrunk
    }
}

}  // namespace ff::ui
