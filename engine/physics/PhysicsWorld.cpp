/*
 * Ties one World to its own PhysicsScene. Construction creates the scene and registers this object
 * as service and Physics-phase system; destruction takes both registrations back. In between,
 * steps, settings and queries are forwarded to the scene, which does the actual work.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"

namespace ff {

PhysicsWorld::PhysicsWorld(World& world)
    : world_(&world), scene_(std::make_unique<PhysicsScene>()) {
    world.SetService<PhysicsWorld>(this);
    world.AddSystem(Phase::Physics, this);
}

PhysicsWorld::~PhysicsWorld() {
    world_->RemoveSystem(this);
    // Another PhysicsWorld may have taken the service slot since; clearing it without this check
    // would unregister that one.
    if (world_->GetService<PhysicsWorld>() == this) {
        world_->SetService<PhysicsWorld>(nullptr);
    }
}

void PhysicsWorld::Step(World& /*world*/, float deltaTime) {
    scene_->Step(deltaTime);
}

glm::vec3 PhysicsWorld::gravity() const {
    return scene_->gravity();
}

void PhysicsWorld::SetGravity(glm::vec3 g) {
    scene_->SetGravity(g);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    scene_->IgnoreLayerCollision(a, b, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // The scene answers the opposite question, so a pair it lets collide returns false here.
    return !scene_->LayersCollide(a, b);
}

std::vector<GameObject*> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, LayerMask mask,
                                                     bool includeTriggers) const {
    return scene_->OverlapSphere(center, radius, mask, includeTriggers);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction,
                                                float maxDistance, LayerMask mask,
                                                bool includeTriggers) const {
    return scene_->Raycast(origin, direction, maxDistance, mask, includeTriggers);
}

}  // namespace ff
