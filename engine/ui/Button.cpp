/*
 * Turns pointer events and direct calls into listener calls. A pointer press sets the flag that
 * currentTint reads, and a pointer click passes IsInteractable on its way to Invoke, while Click,
 * meant for code, passes the stricter IsPressable. The lookups by object name lean on that
 * stricter test, so among shown buttons sharing a name the one able to take a press wins.
 */
#include "engine/ui/Button.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIElement.h"

#include <algorithm>

namespace ff::ui {

Button::ListenerId Button::AddListener(std::function<void()> fn) {
    // Ids count up and are not handed out again, so removing with a stale id does nothing.
    const ListenerId id = nextId_++;
    listeners_.push_back({id, std::move(fn)});
    return id;
}

void Button::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Button::RemoveAllListeners() {
    listeners_.clear();
}

bool Button::IsInteractable() const {
    return interactable && GroupStateOf(gameObject()).interactable;
}

glm::vec4 Button::currentTint() const {
    if (!IsInteractable()) {
        return disabledColor;
    }
    return pressed_ ? pressedColor : normalColor;
}

bool Button::IsPressable() const {
    if (!isActiveAndEnabled() || destroyed() || !interactable) {
        return false;
    }
    const GroupState g = GroupStateOf(gameObject());
    const Canvas* canvas = RootCanvasOf(gameObject());
    // A button with no root canvas still counts as pressable; only a disabled canvas blocks it.
    return g.interactable && g.blocksRaycasts && (canvas == nullptr || canvas->enabled());
}

bool Button::Click() {
    if (!IsPressable()) {
        return false;
    }
    Invoke();
    return true;
}

void Button::Invoke() {
    // Listeners may add or remove listeners, or hide the button; call the ones set now.
    const std::vector<Listener> now = listeners_;
    for (const Listener& l : now) {
        // AddListener accepts an empty function, and calling one would throw.
        if (l.fn) {
            l.fn();
        }
    }
}

void Button::OnPointerDown(const PointerEvent& /*e*/) {
    // A press on a disabled button leaves the flag false, so enabling it mid-press does not show
    // it as pressed.
    pressed_ = IsInteractable();
}

void Button::OnPointerUp(const PointerEvent& /*e*/) {
    pressed_ = false;
}

void Button::OnPointerClick(const PointerEvent& /*e*/) {
    if (IsInteractable()) {
        Invoke();
    }
}

void Button::OnDisable() {
    // A button disabled while held could otherwise come back still tinted as pressed.
    pressed_ = false;
}

Button* FindButton(const World& world, std::string_view name) {
    Button* found = nullptr;
    for (Button* b : world.FindObjectsOfType<Button>()) {
        if (b->gameObject().name() != name || !b->isActiveAndEnabled()) {
            continue;
        }
        if (b->IsPressable()) {
            return b;
        }
        // The first shown match is only a fallback; the search goes on for a pressable one.
        if (found == nullptr) {
            found = b;
        }
    }
    return found;
}

bool ClickButton(const World& world, std::string_view name) {
    for (Button* b : world.FindObjectsOfType<Button>()) {
        // Click reports failure without calling listeners, so the loop passes over blocked
        // namesakes and presses one button at most.
        if (b->gameObject().name() == name && b->Click()) {
            return true;
        }
    }
    return false;
}

}  // namespace ff::ui
