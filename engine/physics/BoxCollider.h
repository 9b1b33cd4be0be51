#pragma once

#include "engine/physics/Collider.h"

namespace ff {

class BoxCollider final : public Collider {
  public:
    BoxCollider() = default;
    explicit BoxCollider(glm::vec3 boxSize, glm::vec3 offset = glm::vec3(0.f),
                         bool trigger = false);

    glm::vec3 size{1.f};  // full edge lengths

    ColliderShape ScaledShape(glm::vec3 scale) const override;
};

}  // namespace ff
