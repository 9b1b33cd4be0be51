#pragma once

#include "engine/physics/Collider.h"

namespace ff {

class SphereCollider final : public Collider {
  public:
    SphereCollider() = default;
    explicit SphereCollider(float sphereRadius, glm::vec3 offset = glm::vec3(0.f),
                            bool trigger = false);

    float radius() const { return radius_; }
    void SetRadius(float radius);

    // The radius grows with the largest scale axis.
    ColliderShape ScaledShape(glm::vec3 scale) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace ff
