#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

#include <glm/vec4.hpp>

#include <functional>
#include <string_view>
#include <vector>

namespace ff {
class World;
}

namespace ff::ui {

// A pressable element. Its graphics are tinted by its state: normal, pressed (held down) or
// disabled (not interactable, by itself or through a canvas group).
class Button : public Component, public PointerHandler {
  public:
    using ListenerId = int;

    bool interactable = true;
    glm::vec4 normalColor{1.f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    ListenerId AddListener(std::function<void()> fn);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners();

    // Interactable by itself and by every canvas group above it.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }
    glm::vec4 currentTint() const;

    // Shown on an enabled canvas, enabled, interactable, and not under a group that lets
    // presses through.
    bool IsPressable() const;
    // Presses the button the way a tap would, if it is pressable; returns whether it was.
    bool Click();

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
    void OnDisable() override;

  private:
    struct Listener {
        ListenerId id;
        std::function<void()> fn;
    };
    void Invoke();

    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
    bool pressed_ = false;
};

// The shown button on an object of that name; when several are shown, one that can be pressed
// is preferred. Null when there is none.
Button* FindButton(const World& world, std::string_view name);
// Presses the shown button of that name if one can be pressed; false otherwise.
bool ClickButton(const World& world, std::string_view name);

}  // namespace ff::ui
