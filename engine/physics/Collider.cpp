/*
 * Keeps the physics scene informed about a volume: it is added on enable, removed on disable, and
 * reported when its centre, trigger state or layer changes. Derived shapes use the same
 * SettingsChanged for their own values.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace ff {

void Collider::SetCenter(glm::vec3 center) {
    if (center != center_) {
        center_ = center;
        SettingsChanged();
    }
}

void Collider::SetTrigger(bool trigger) {
    // Setting the same value again is dropped here, so the scene hears of real changes only.
    if (trigger != trigger_) {
        trigger_ = trigger;
        SettingsChanged();
    }
}

void Collider::SettingsChanged() {
    if (!isActiveAndEnabled()) {
        return;  // joining the world later reads the settings anyway
    }
    if (auto* physics = world().GetService<PhysicsWorld>()) {
        physics->scene().ColliderChanged(*this);
    }
}

void Collider::OnEnable() {
    if (auto* physics = world().GetService<PhysicsWorld>()) {
        physics->scene().AddCollider(*this);
    }
}

void Collider::OnDisable() {
    if (auto* physics = world().GetService<PhysicsWorld>()) {
        physics->scene().RemoveCollider(*this);
    }
}

void Collider::OnLayerChanged() {
    SettingsChanged();
}

}  // namespace ff
