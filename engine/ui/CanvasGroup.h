#pragma once

#include "engine/core/Component.h"

namespace ff {
class GameObject;
}

namespace ff::ui {

// Opacity and input switches for an element and everything under it. Nested groups multiply
// their alpha; any group that is not interactable, or does not block raycasts, turns that off
// for its whole subtree. A group at alpha 0 still takes presses unless blocksRaycasts is off
// (a fading overlay keeps the screen blocked).
class CanvasGroup : public Component {
  public:
    bool interactable = true;
    bool blocksRaycasts = true;

    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);

  private:
    float alpha_ = 1.f;
};

// What the shown groups at and above an object add up to.
struct GroupState {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject& object);

}  // namespace ff::ui
