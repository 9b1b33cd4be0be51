/*
 * Keeps a rigid body's settings and motion and passes changes to the PhysicsScene behind the
 * world's PhysicsWorld service. Setters go through Change and SettingsChanged, velocities go out
 * through PushVelocity, and the Force and Acceleration modes only add to pending sums. OnEnable
 * adds the body to the scene and OnDisable removes it; with no PhysicsWorld the values are just
 * stored.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace ff {

template <typename T>
void Rigidbody::Change(T& setting, T value) {
    if (setting == value) {
        return;
    }
    setting = value;
    SettingsChanged();
}

void Rigidbody::SettingsChanged() {
    if (!isActiveAndEnabled()) {
        return;  // joining the world later reads the settings anyway
    }
    if (auto* physics = world().GetService<PhysicsWorld>()) {
        physics->scene().BodyChanged(*this);
    }
}

void Rigidbody::SetMass(float mass) {
    Change(mass_, mass);
}

void Rigidbody::SetDrag(float drag) {
    Change(drag_, drag);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    Change(angularDrag_, angularDrag);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    Change(useGravity_, useGravity);
}

void Rigidbody::SetKinematic(bool kinematic) {
    Change(kinematic_, kinematic);
}

void Rigidbody::SetConstraints(std::uint32_t constraints) {
    Change(constraints_, constraints);
}

void Rigidbody::SetVelocity(glm::vec3 v) {
    // Stored first, because PushVelocity is given the body and not the new value.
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
    if (kinematic_) {
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            // Calls accumulate: forces of 3 and 4 along one axis add 7 to what is pending.
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            // An impulse of 10 on a mass of 2 adds 5 to the velocity. The floor of 1e-4 keeps a
            // zero mass from dividing by zero and a negative one from reversing the push.
            SetVelocity(velocity_ + force / std::max(mass_, 1e-4f));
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

void Rigidbody::OnLayerChanged() {
    SettingsChanged();
}

}  // namespace ff
