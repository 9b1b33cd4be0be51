#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

namespace ff {

BoxCollider::BoxCollider(glm::vec3 boxSize, glm::vec3 offset, bool trigger) : size(boxSize) {
    center = offset;
    isTrigger = trigger;
}

ColliderShape BoxCollider::ScaledShape(glm::vec3 scale) const {
    ColliderShape s;
    s.kind = ShapeKind::Box;
    s.center = center * scale;
    s.halfExtents = 0.5f * glm::abs(size * scale);
    return s;
}

}  // namespace ff
