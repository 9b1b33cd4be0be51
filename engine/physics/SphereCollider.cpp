/*
 * Turns a sphere's radius and offset into a scaled shape and reports a changed radius through
 * SettingsChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <glm/common.hpp>

#include <algorithm>

namespace ff {

SphereCollider::SphereCollider(float sphereRadius, glm::vec3 offset, bool trigger)
    : Collider(offset, trigger), radius_(sphereRadius) {}

void SphereCollider::SetRadius(float radius) {
    if (radius != radius_) {
        radius_ = radius;
        SettingsChanged();
    }
}

ColliderShape SphereCollider::ScaledShape(glm::vec3 scale) const {
    const glm::vec3 a = glm::abs(scale);
    ColliderShape s;
    s.kind = ShapeKind::Sphere;
    s.center = center() * scale;
    // Scale (1, -2, 1) on radius 0.5 gives 1; without the absolute values the -2 axis would lose
    // to 1.
    s.radius = std::abs(radius_) * std::max({a.x, a.y, a.z});
    return s;
}

}  // namespace ff
