#pragma once

#include <glm/vec3.hpp>

namespace ff {

enum class ShapeKind { Box, Sphere, Capsule };

// A collision volume in its object's space with the object's scale already applied.
struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 center{0.f};
    glm::vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;          // sphere, capsule
    float height = 2.f;           // capsule, end to end; never less than 2 * radius
    int axis = 1;                 // capsule: 0 x, 1 y, 2 z

    bool operator==(const ColliderShape&) const = default;
};

}  // namespace ff
