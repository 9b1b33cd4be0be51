#pragma once

#include "engine/physics/Collider.h"

namespace ff {

class CapsuleCollider final : public Collider {
  public:
    CapsuleCollider() = default;
    CapsuleCollider(float capsuleRadius, float capsuleHeight, glm::vec3 offset = glm::vec3(0.f),
                    bool trigger = false);

    float radius() const { return radius_; }
    void SetRadius(float radius);
    // End to end, caps included.
    float height() const { return height_; }
    void SetHeight(float height);
    // Axis of the capsule: 0 x, 1 y, 2 z.
    int direction() const { return direction_; }
    void SetDirection(int axis);

    // Height follows the scale along the axis, radius the larger of the other two.
    ColliderShape ScaledShape(glm::vec3 scale) const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

}  // namespace ff
