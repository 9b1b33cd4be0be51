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
// Fields may change at any time; the physics world picks the changes up at its next step.
class Collider : public Component {
  public:
    glm::vec3 center{0.f};
    bool isTrigger = false;

    // The volume with the given (lossy) scale of its object applied.
    virtual ColliderShape ScaledShape(glm::vec3 scale) const = 0;

    void OnEnable() override;
    // Leaving the world ends the volume's contacts without OnTriggerExit.
    void OnDisable() override;
};

}  // namespace ff
