#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

#include <glm/vec3.hpp>

namespace ff {

// A collision volume on its object. It follows the object's pose, scale and layer, and is part
// of the physics world while it is active and enabled. A solid volume on an object with a
// Rigidbody moves with that body; any other volume is moved only by game code. A trigger blocks
// nothing and reports OnTriggerEnter / OnTriggerExit instead.
//
// Settings may change at any time; the physics world applies them at its next step.
class Collider : public Component {
  public:
    glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 center);
    bool isTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);

    // The volume with the given (lossy) scale of its object applied.
    virtual ColliderShape ScaledShape(glm::vec3 scale) const = 0;

    void OnEnable() override;
    // Leaving the world ends the volume's contacts without OnTriggerExit.
    void OnDisable() override;
    void OnLayerChanged() override;

  protected:
    explicit Collider(glm::vec3 center = glm::vec3(0.f), bool trigger = false)
        : center_(center), trigger_(trigger) {}
    // Tells the physics world that the volume's settings changed.
    void SettingsChanged();

  private:
    glm::vec3 center_;
    bool trigger_;
};

}  // namespace ff
