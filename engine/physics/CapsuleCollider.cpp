/*
 * Reports changes to a capsule's radius, height and axis, and works out its scaled shape on
 * request without altering the stored values.
 */
#include "engine/physics/CapsuleCollider.h"

#include <glm/common.hpp>

#include <algorithm>

namespace ff {

CapsuleCollider::CapsuleCollider(float capsuleRadius, float capsuleHeight, glm::vec3 offset,
                                 bool trigger)
    : Collider(offset, trigger), radius_(capsuleRadius), height_(capsuleHeight) {}

void CapsuleCollider::SetRadius(float radius) {
    if (radius != radius_) {
        radius_ = radius;
        SettingsChanged();
    }
}

void CapsuleCollider::SetHeight(float height) {
    if (height != height_) {
        height_ = height;
        SettingsChanged();
    }
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis != direction_) {
        direction_ = axis;
        SettingsChanged();
    }
}

ColliderShape CapsuleCollider::ScaledShape(glm::vec3 scale) const {
    const glm::vec3 a = glm::abs(scale);
    // SetDirection stores any number, so it is brought into range before it picks a component of
    // the scale.
    const int axis = std::clamp(direction_, 0, 2);
    ColliderShape s;
    s.kind = ShapeKind::Capsule;
    s.axis = axis;
    s.center = center() * scale;
    s.radius = std::abs(radius_) * (axis == 0   ? std::max(a.y, a.z)
                                    : axis == 1 ? std::max(a.x, a.z)
                                                : std::max(a.x, a.y));
    // A capsule cannot be shorter than its two caps: radius 0.5 and height 2 upright at scale (3,
    // 1, 1) give radius 1.5 and height 3, a sphere.
    s.height = std::max(std::abs(height_) * a[axis], 2.f * s.radius);
    return s;
}

}  // namespace ff
