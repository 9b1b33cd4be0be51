#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/System.h"
#include "engine/ui/PointerHandler.h"

#include <vector>

namespace ff {
class World;
}

namespace ff::ui {

// Turns the frame's touches and mouse into pointer events on the UI, in the input phase, so
// every update of the frame sees their effects. Each touch is a pointer (its id); the left
// mouse button is one more, used only while no touch is down (a window that reports the mouse
// as a touch as well is not counted twice). A press goes to the topmost raycast target under
// it on a screen-space canvas (see BuildDrawList for the order); a target under a group that
// does not block raycasts is passed over, and a non-interactable button still takes the press
// and does nothing, so a greyed-out button never clicks what lies behind it.
//
// Constructing it adds it to the world (at Phase::Input, and as a service for game code);
// create it after the world and destroy it before.
class UIInputSystem : public System {
  public:
    static constexpr int kMousePointerId = -1;

    explicit UIInputSystem(World& world);
    ~UIInputSystem() override;
    UIInputSystem(const UIInputSystem&) = delete;
    UIInputSystem& operator=(const UIInputSystem&) = delete;

    // Movement in window pixels before a held pointer counts as dragging.
    float dragThreshold = 12.f;

    void Step(World& world, float deltaTime) override;

    // The topmost raycast target at a window pixel, or null.
    GameObject* Raycast(glm::vec2 windowPixel) const;
    // Whether the pointer (a touch id, or kMousePointerId) is down or hovering over a raycast
    // target now; false for a pointer that does not exist.
    bool IsPointerOverUI(int pointerId) const;

  private:
    struct Pointer {
        int id = 0;
        glm::vec2 position{0.f};
        glm::vec2 pressPosition{0.f};
        Handle<GameObject> press;  // hears up and click
        Handle<GameObject> drag;   // hears the drag
        bool clickable = true;
        bool dragging = false;
        bool done = false;
    };

    Pointer* Find(int id);
    void Press(int id, glm::vec2 position);
    void Move(Pointer& p, glm::vec2 position);
    void Release(Pointer& p, glm::vec2 position, bool canceled);
    void ReadTouches();
    void ReadMouse();
    PointerEvent EventOf(const Pointer& p, glm::vec2 delta) const;

    World& world_;
    std::vector<Pointer> pointers_;
};

}  // namespace ff::ui
