#pragma once

#include "engine/core/System.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

#include <glm/vec3.hpp>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace ff {

class GameObject;
class PhysicsScene;
class World;

// The physics of one World: colliders, rigid bodies and character movers, the layer collision
// matrix, queries, and the trigger and collision events of each step.
//
// Creating it registers it as the world's PhysicsWorld service and as its Physics-phase system;
// destroying it undoes both. Create it before the objects that use it and destroy it before the
// World. Without one, colliders and bodies simply hold their settings.
//
// Each frame the game delta is simulated in equal substeps of at most kFixedStep (none when the
// time scale is 0). Before each substep volumes take their poses from their transforms; after
// it simulated bodies write theirs back and contacts are compared with the previous substep.
// When all substeps are done the events are delivered, ordered by the volumes' registration,
// to every active component of both objects:
//   OnTriggerEnter / OnTriggerExit  a trigger began or stopped overlapping another volume; at
//                                   least one of the two must be a rigid body's or a mover's;
//   OnCollisionEnter                two solid volumes began touching, one of them simulated;
//                                   the normal points towards the receiver and the relative
//                                   velocity is the other's minus the receiver's, before impact.
// A volume that leaves the world (disabled, hidden, destroyed) ends its pairs silently: no exit
// is sent, and coming back while still overlapping is a new enter. A pair whose layers stop
// colliding, or whose volume stops being a trigger, ends with an exit. An event whose object was
// destroyed or hidden by an earlier handler is skipped.
//
// Queries see each volume where the last step, its joining the world or (for a mover) its last
// Move put it; game code moving an object shows in queries after the next step.
//
// Only what changed is handed to Bullet: a volume whose transform's change count moved (its
// transform tells the scene, which never asks the volumes that stood still), a component whose
// settings were set, an object whose layer changed. A frame in which no body is
// awake and nothing moved, joined, left or changed takes no step (it could change nothing).
class PhysicsWorld final : public System {
  public:
    static constexpr float kFixedStep = 1.f / 60.f;
    static constexpr int kMaxSubsteps = 8;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(World& world, float deltaTime) override;

    glm::vec3 gravity() const;
    void SetGravity(glm::vec3 g);

    // The collision matrix: all layers collide with each other until told otherwise. Affects
    // simulation, events and movers from the next step (movers at once), not queries.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // Objects of the volumes on `mask` that overlap the sphere, once per volume (an object with
    // two volumes inside appears twice), in registration order.
    std::vector<GameObject*> OverlapSphere(glm::vec3 center, float radius,
                                           LayerMask mask = kAllLayers,
                                           bool includeTriggers = true) const;

    // The nearest volume on `mask` along the ray; volumes the ray starts inside are not hit.
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      LayerMask mask = kAllLayers,
                                      bool includeTriggers = true) const;

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;

    PhysicsScene& scene() { return *scene_; }

    World* world_;
    std::unique_ptr<PhysicsScene> scene_;
};

}  // namespace ff
