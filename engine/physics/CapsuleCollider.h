#pragma once

#include "engine/physics/Collider.h"

namespace ff {

class CapsuleCollider final : public Collider {
  public:
    CapsuleCollider() = default;
    CapsuleCollider(float capsuleRadius, float capsuleHeight, glm::vec3 offset = glm::vec3(0.f),
                    bool trigger = false);

    float radius = 0.5f;
    float height = 2.f;  // end to end, caps included
    int direction = 1;   // axis of the capsule: 0 x, 1 y, 2 z

    // Height follows the scale along the axis, radius the larger of the other two.
    ColliderShape ScaledShape(glm::vec3 scale) const override;
};

}  // namespace ff
