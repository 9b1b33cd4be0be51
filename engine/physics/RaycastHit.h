#pragma once

#include <glm/vec3.hpp>

namespace ff {

class GameObject;

// The first volume a ray met.
struct RaycastHit {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
    GameObject* object = nullptr;
};

}  // namespace ff
