/*
 * Reports changes of a box's size and computes its scaled shape.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

namespace ff {

BoxCollider::BoxCollider(glm::vec3 boxSize, glm::vec3 offset, bool trigger)
    : Collider(offset, trigger), size_(boxSize) {}

void BoxCollider::SetSize(glm::vec3 size) {
    if (size != size_) {
        size_ = size;
        SettingsChanged();
    }
}

ColliderShape BoxCollider::ScaledShape(glm::vec3 scale) const {
    ColliderShape s;
    s.kind = ShapeKind::Box;
    s.center = center() * scale;
    // The absolute value keeps mirrored objects positive: size 2 at scale -3 gives a half extent
    // of 3.
    s.halfExtents = 0.5f * glm::abs(size_ * scale);
    return s;
}

}  // namespace ff
