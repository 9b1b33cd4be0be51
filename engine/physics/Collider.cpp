#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace ff {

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

}  // namespace ff
