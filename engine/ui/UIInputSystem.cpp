/*
 * Follows each touch and the left mouse button from press to release and tells UI handlers about
 * it. Step reads the touches, then the mouse, and turns their state into calls of Press, Move and
 * Release on entries of pointers_. Press picks the objects that will hear the press and the drag,
 * and keeps them as handles for the pointer's whole life. Move may turn the press into a drag, and
 * Release sends the up, a possible click and the end of the drag. Handlers run in the middle of
 * this, so targets are checked again before they are called.
 */
#include "engine/ui/UIInputSystem.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace ff::ui {

namespace {

// An object whose handlers of this kind are all disabled counts as having none, so NearestWith
// goes on to its parents.
template <typename H>
bool HasLiveHandler(const GameObject& o) {
    for (H* h : o.GetComponents<H>()) {
        if (const auto* c = dynamic_cast<const Component*>(h); c->isActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// The nearest object at or above `hit` with a live handler of kind H.
template <typename H>
GameObject* NearestWith(GameObject* hit) {
    for (Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        if (HasLiveHandler<H>(t->gameObject())) {
            return &t->gameObject();
        }
    }
    return nullptr;
}

// Calls `fn` on every live handler of kind H on the object. Handlers may hide or destroy
// things as they run; each is checked just before its call.
template <typename H, typename F>
void Send(GameObject* o, F&& fn) {
    if (o == nullptr || o->destroyed() || !o->activeInHierarchy()) {
        return;
    }
    // Handles, unlike raw pointers, show when an earlier handler in this same round has destroyed
    // a later one.
    std::vector<Handle<Component>> targets;
    for (H* h : o->GetComponents<H>()) {
        targets.push_back(dynamic_cast<Component*>(h)->handle());
    }
    for (const Handle<Component>& t : targets) {
        if (Component* c = t.get(); c != nullptr && !c->destroyed() && c->isActiveAndEnabled()) {
            fn(*dynamic_cast<H*>(c));
        }
    }
}

// One handler that wants the threshold is enough to impose it on all drag handlers of the object.
bool WantsThreshold(const GameObject& o) {
    for (const DragHandler* h : o.GetComponents<DragHandler>()) {
        if (h->UseDragThreshold()) {
            return true;
        }
    }
    return false;
}

}  // namespace

UIInputSystem::UIInputSystem(World& world) : world_(world) {
    world.AddSystem(Phase::Input, this);
    world.SetService<UIInputSystem>(this);
}

UIInputSystem::~UIInputSystem() {
    world_.RemoveSystem(this);
    // If another instance has since been registered as the service, it stays registered.
    if (world_.GetService<UIInputSystem>() == this) {
        world_.SetService<UIInputSystem>(nullptr);
    }
}

void UIInputSystem::Step(World& /*world*/, float /*deltaTime*/) {
    // Touches go first so that ReadMouse can see their pointers. Finished pointers stay in the
    // list until both are through, because ReadTouches releases them while looping over it; Find
    // skips them meanwhile.
    ReadTouches();
    ReadMouse();
    std::erase_if(pointers_, [](const Pointer& p) { return p.done; });
}

GameObject* UIInputSystem::Raycast(glm::vec2 windowPixel) const {
    const std::vector<DrawItem> items = BuildDrawList(world_);
    // Later items are drawn over earlier ones, so walking backwards meets the topmost target
    // first.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->canvas->renderMode != RenderMode::ScreenSpace || !it->graphic->raycastTarget ||
            !it->blocksRaycasts) {
            continue;
        }
        if (HitsItem(*it, it->canvas->ScreenToCanvas(windowPixel))) {
            return &it->graphic->gameObject();
        }
    }
    return nullptr;
}

bool UIInputSystem::IsPointerOverUI(int pointerId) const {
    const InputState& in = world_.input();
    if (pointerId == kMousePointerId) {
        return Raycast(in.mousePosition()) != nullptr;
    }
    const Touch* t = in.FindTouch(pointerId);
    return t != nullptr && Raycast(t->position) != nullptr;
}

// The result points into pointers_, so it must not be used after a Press, which may make the
// vector reallocate.
UIInputSystem::Pointer* UIInputSystem::Find(int id) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [id](const Pointer& p) { return p.id == id && !p.done; });
    return it == pointers_.end() ? nullptr : &*it;
}

PointerEvent UIInputSystem::EventOf(const Pointer& p, glm::vec2 delta) const {
    return {p.id, p.position, delta, p.pressPosition};
}

void UIInputSystem::ReadTouches() {
    const std::vector<Touch> touches = world_.input().touches();
    for (const Touch& t : touches) {
        Pointer* p = Find(t.id);
        switch (t.phase) {
            case TouchPhase::Began:
                // The id is reused while its old pointer is still held: that one is let go as
                // cancelled, without a click, before the new press.
                if (p != nullptr) {
                    Release(*p, p->position, true);
                }
                Press(t.id, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (p != nullptr) {
                    Move(*p, t.position);
                }
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // A touch at (100, 300) with deltaPosition (0, -40) is pressed at (100, 340), and
                // the Move below then reports the 40 pixels. A cancelled touch that never had a
                // pointer is ignored.
                if (p == nullptr && t.phase == TouchPhase::Ended) {
                    // Down and up between two frames: a tap that started where it moved from.
                    Press(t.id, t.position - t.deltaPosition);
                    p = Find(t.id);
                }
                if (p != nullptr) {
                    // Moving first delivers the last stretch to a drag, and lets it start one,
                    // before the release. The release itself then has a zero delta.
                    Move(*p, t.position);
                    Release(*p, t.position, t.phase == TouchPhase::Canceled);
                }
                break;
        }
    }
    // A touch that vanished without ending (input cleared) lets go without a click.
    for (Pointer& p : pointers_) {
        const bool present = std::any_of(touches.begin(), touches.end(),
                                         [&](const Touch& t) { return t.id == p.id; });
        if (!p.done && p.id != kMousePointerId && !present) {
            Release(p, p.position, true);
        }
    }
}

void UIInputSystem::ReadMouse() {
    const InputState& in = world_.input();
    const glm::vec2 position = in.mousePosition();
    if (Pointer* m = Find(kMousePointerId)) {
        Move(*m, position);
        // An up event while the button is held means it was let go and pressed again within the
        // frame: the old press ends here and the code below can start a new one.
        if (!in.GetMouseButtonUp(0) && in.GetMouseButton(0)) {
            return;
        }
        Release(*m, position, false);
    }
    const bool touching = !in.touches().empty() ||
                          std::any_of(pointers_.begin(), pointers_.end(), [](const Pointer& p) {
                              return !p.done && p.id != kMousePointerId;
                          });
    // Touches hold back new mouse presses only; a mouse pointer already held was handled above.
    if (!in.GetMouseButtonDown(0) || touching) {
        return;
    }
    Press(kMousePointerId, position);
    // Down and up within one frame: releasing at once still gives the handlers their click.
    if (!in.GetMouseButton(0)) {
        if (Pointer* m = Find(kMousePointerId)) {
            Release(*m, position, false);
        }
    }
}

void UIInputSystem::Press(int id, glm::vec2 position) {
    GameObject* hit = Raycast(position);
    Pointer p;
    p.id = id;
    p.position = position;
    p.pressPosition = position;
    if (GameObject* o = NearestWith<PointerHandler>(hit)) {
        p.press = o->handle();
    }
    if (GameObject* o = NearestWith<DragHandler>(hit)) {
        p.drag = o->handle();
    }
    // Stored even when nothing was hit; otherwise the end of this touch would look like a tap that
    // fell between two frames and be pressed again.
    pointers_.push_back(p);
    const PointerEvent e = EventOf(p, glm::vec2(0.f));
    Send<PointerHandler>(p.press.get(), [&](PointerHandler& h) { h.OnPointerDown(e); });
}

void UIInputSystem::Move(Pointer& p, glm::vec2 position) {
    const glm::vec2 delta = position - p.position;
    // A pointer at rest sends nothing, so even a drag without a threshold needs some movement to
    // start.
    if (delta == glm::vec2(0.f)) {
        return;
    }
    p.position = position;
    const PointerEvent e = EventOf(p, delta);
    GameObject* drag = p.drag.get();
    // The distance is measured straight from the press, not along the path: with a threshold of
    // 12, an offset of (9, 8) starts the drag and (9, 7) does not.
    if (!p.dragging && drag != nullptr &&
        (!WantsThreshold(*drag) || glm::distance(position, p.pressPosition) >= dragThreshold)) {
        p.dragging = true;
        // When one object has both roles its press lives on, so it can still get a click after a
        // drag that ends over it.
        if (p.press.get() != drag) {
            // The drag takes the pointer over: the press ends here, without a click.
            GameObject* press = p.press.get();
            p.press.Reset();
            p.clickable = false;
            Send<PointerHandler>(press, [&](PointerHandler& h) { h.OnPointerUp(e); });
        }
        Send<DragHandler>(drag, [&](DragHandler& h) { h.OnBeginDrag(e); });
    }
    // The move that starts a drag also sends OnDrag, with the delta of that move alone. After
    // three moves of 5 pixels in one direction, the first OnDrag reports 5; pressPosition gives
    // the full way.
    if (p.dragging) {
        Send<DragHandler>(p.drag.get(), [&](DragHandler& h) { h.OnDrag(e); });
    }
}

void UIInputSystem::Release(Pointer& p, glm::vec2 position, bool canceled) {
    // Set before any handler runs, so Find no longer returns this pointer and the check for
    // vanished touches does not release it twice.
    p.done = true;
    const glm::vec2 delta = position - p.position;
    p.position = position;
    const PointerEvent e = EventOf(p, delta);
    GameObject* press = p.press.get();
    Send<PointerHandler>(press, [&](PointerHandler& h) { h.OnPointerUp(e); });
    // This hit test comes after OnPointerUp, so whatever those handlers showed or hid already
    // counts. Comparing the nearest handler objects means that a release over another child of the
    // same button still clicks.
    if (!canceled && p.clickable && press != nullptr &&
        NearestWith<PointerHandler>(Raycast(position)) == press) {
        Send<PointerHandler>(press, [&](PointerHandler& h) { h.OnPointerClick(e); });
    }
    // A cancelled pointer ends its drag too, so a drag handler that is still live can leave its
    // dragging state.
    if (p.dragging) {
        Send<DragHandler>(p.drag.get(), [&](DragHandler& h) { h.OnEndDrag(e); });
    }
}

}  // namespace ff::ui
