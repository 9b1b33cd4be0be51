#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace ff {
class Animator;
class World;
}  // namespace ff

namespace game {

// Swings a hanging punch bag from its animator: a lazy sway while idle ("BagSway"), a hard
// swing back that dies away when it is punched ("BagSwing").
class PunchBagSwing : public ff::Component {
  public:
    ff::Handle<ff::GameObject> pivot;
    // Found on this object when left empty.
    ff::Handle<ff::Animator> animator;

    void LateUpdate() override;

  private:
    float angle_ = 0.f;
};

// A punch bag hanging from a stand, `height` tall to the top of the frame, the bag's front
// facing -Z (towards whoever punches it from there).
ff::GameObject* BuildPunchBag(ff::World& world, float height = 4.f,
                              ff::GameObject* parent = nullptr);

}  // namespace game
