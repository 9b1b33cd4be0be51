#pragma once

#include <glm/vec3.hpp>

namespace ff {

class GameObject;

// What physics tells the components of both objects of a contact.
struct Collision {
    GameObject* other = nullptr;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    glm::vec3 relativeVelocity{0.f};
};

// A character mover ran into something while moving.
struct ControllerHit {
    GameObject* other = nullptr;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    glm::vec3 moveDirection{0.f};
};

}  // namespace ff
