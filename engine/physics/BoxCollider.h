/*
 * Declares a box volume, one unit along each edge by default, whose size changes through a setter
 * so that the physics world can be told.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace ff {

class BoxCollider final : public Collider {
  public:
    BoxCollider() = default;
    explicit BoxCollider(glm::vec3 boxSize, glm::vec3 offset = glm::vec3(0.f),
                         bool trigger = false);

    // Full edge lengths.
    glm::vec3 size() const { return size_; }
    void SetSize(glm::vec3 size);

    ColliderShape ScaledShape(glm::vec3 scale) const override;

  private:
    glm::vec3 size_{1.f};
};

}  // namespace ff
