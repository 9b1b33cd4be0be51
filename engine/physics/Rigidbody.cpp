#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace ff {

void Rigidbody::SetVelocity(glm::vec3 v) {
    velocity_ = v;
    if (auto* physics = world().GetService<PhysicsWorld>()) {
        physics->scene().PushVelocity(*this);
    }
}

void Rigidbody::SetAngularVelocity(glm::vec3 w) {
    angularVelocity_ = w;
    if (auto* physics = world().GetService<PhysicsWorld>()) {
        physics->scene().PushVelocity(*this);
    }
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (isKinematic) {
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            SetVelocity(velocity_ + force / std::max(mass, 1e-4f));
            break;
        case ForceMode::VelocityChange:
            SetVelocity(velocity_ + force);
            break;
    }
}

void Rigidbody::OnEnable() {
    if (auto* physics = world().GetService<PhysicsWorld>()) {
        physics->scene().AddBody(*this);
    }
}

void Rigidbody::OnDisable() {
    if (auto* physics = world().GetService<PhysicsWorld>()) {
        physics->scene().RemoveBody(*this);
    }
}

}  // namespace ff
