#include "engine/physics/CapsuleCollider.h"

#include <glm/common.hpp>

#include <algorithm>

namespace ff {

CapsuleCollider::CapsuleCollider(float capsuleRadius, float capsuleHeight, glm::vec3 offset,
                                 bool trigger)
    : radius(capsuleRadius), height(capsuleHeight) {
    center = offset;
    isTrigger = trigger;
}

ColliderShape CapsuleCollider::ScaledShape(glm::vec3 scale) const {
    const glm::vec3 a = glm::abs(scale);
    const int axis = std::clamp(direction, 0, 2);
    ColliderShape s;
    s.kind = ShapeKind::Capsule;
    s.axis = axis;
    s.center = center * scale;
    s.radius = std::abs(radius) * (axis == 0   ? std::max(a.y, a.z)
                                   : axis == 1 ? std::max(a.x, a.z)
                                               : std::max(a.x, a.y));
    s.height = std::max(std::abs(height) * a[axis], 2.f * s.radius);
    return s;
}

}  // namespace ff
