/*
 * Ties an upright capsule to the physics scene: it joins when enabled, leaves when disabled and
 * reports shape or layer changes in between. Moving is handed to ControllerMover. The PhysicsWorld
 * service is looked up on each call, so the component also works in a world that has none.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/World.h"
#include "engine/physics/ControllerMover.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/common.hpp>

#include <algorithm>

namespace ff {

CharacterController::CharacterController(float capsuleRadius, float capsuleHeight, glm::vec3 offset)
    : center_(offset), radius_(capsuleRadius), height_(capsuleHeight) {}

void CharacterController::SetCenter(glm::vec3 center) {
    if (center != center_) {
        center_ = center;
        SettingsChanged();
    }
}

void CharacterController::SetRadius(float radius) {
    if (radius != radius_) {
        radius_ = radius;
        SettingsChanged();
    }
}

void CharacterController::SetHeight(float height) {
    if (height != height_) {
        height_ = height;
        SettingsChanged();
    }
}

void CharacterController::SettingsChanged() {
    if (!isActiveAndEnabled()) {
        return;  // joining the world later reads the shape anyway
    }
    if (auto* physics = world().GetService<PhysicsWorld>()) {
        physics->scene().MoverChanged(*this);
    }
}

ColliderShape CharacterController::ScaledShape(glm::vec3 scale) const {
    const glm::vec3 a = glm::abs(scale);
    ColliderShape s;
    s.kind = ShapeKind::Capsule;
    s.axis = 1;
    s.center = center_ * scale;
    s.radius = std::abs(radius_) * std::max(a.x, a.z);
    // Raised to the diameter when the scale flattens it: radius 0.5 and height 2 at scale (1,
    // 0.25, 1) would give 0.5, so it becomes 1.
    s.height = std::max(std::abs(height_) * a.y, 2.f * s.radius);
    return s;
}

CollisionFlags CharacterController::Move(glm::vec3 motion) {
    auto* physics = world().GetService<PhysicsWorld>();
    // A missing physics world is passed on as a null scene instead of returning early, because the
    // object still has to move then.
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

void CharacterController::OnLayerChanged() {
    // Takes the same path as a shape change, so a disabled mover reports nothing.
    SettingsChanged();
}

}  // namespace ff
