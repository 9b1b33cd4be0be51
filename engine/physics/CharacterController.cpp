#include "engine/physics/CharacterController.h"

#include "engine/core/World.h"
#include "engine/physics/ControllerMover.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/common.hpp>

#include <algorithm>

namespace ff {

CharacterController::CharacterController(float capsuleRadius, float capsuleHeight, glm::vec3 offset)
    : center(offset), radius(capsuleRadius), height(capsuleHeight) {}

ColliderShape CharacterController::ScaledShape(glm::vec3 scale) const {
    const glm::vec3 a = glm::abs(scale);
    ColliderShape s;
    s.kind = ShapeKind::Capsule;
    s.axis = 1;
    s.center = center * scale;
    s.radius = std::abs(radius) * std::max(a.x, a.z);
    s.height = std::max(std::abs(height) * a.y, 2.f * s.radius);
    return s;
}

CollisionFlags CharacterController::Move(glm::vec3 motion) {
    auto* physics = world().GetService<PhysicsWorld>();
    return ControllerMover::Move(physics != nullptr ? &physics->scene() : nullptr, *this, motion);
}

void CharacterController::OnEnable() {
    if (auto* physics = world().GetService<PhysicsWorld>()) {
        physics->scene().AddMover(*this);
    }
}

void CharacterController::OnDisable() {
    if (auto* physics = world().GetService<PhysicsWorld>()) {
        physics->scene().RemoveMover(*this);
    }
}

}  // namespace ff
