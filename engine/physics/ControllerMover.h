#pragma once

// The collide-and-slide walk of one CharacterController::Move. Internal to engine/physics.

#include "engine/core/Contacts.h"
#include "engine/core/Handle.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsScene.h"

#include <glm/vec3.hpp>

#include <optional>
#include <span>

namespace ff {

class GameObject;

class ControllerMover {
  public:
    // `scene` is null when there is no physics world.
    static CollisionFlags Move(PhysicsScene* scene, CharacterController& cc, glm::vec3 motion);

  private:
    using Hit = PhysicsScene::MoverHit;

    // Gives the mover's last move again when it still holds; false when it must be made.
    static bool Repeat(PhysicsScene& scene, CharacterController& cc, glm::vec3 motion);
    static void DeliverHits(CharacterController& cc, std::span<const Hit> hits,
                            glm::vec3 moveDirection);

    ControllerMover(PhysicsScene& scene, CharacterController& cc, glm::vec3 capsuleCenter,
                    float cosSlopeLimit);

    void Depenetrate();
    // Moves the capsule along `remaining` until it is skinWidth away from the first volume in
    // the way; `remaining` keeps what is left.
    std::optional<PhysicsScene::SweepHit> Advance(glm::vec3& remaining);
    // The three passes of a move: up (jump and step lift), sideways, down (fall and step drop).
    float Rise(float lift, bool jumping);
    void Slide(glm::vec3 side);
    void Drop(float drop);
    void Record(const PhysicsScene::SweepHit& hit);
    // Keeps this move for repeating when it left a grounded mover where it was; `searched` and
    // `reach` are where its obstacle search was made.
    void KeepIfResting(glm::vec3 motion, glm::vec3 start, glm::vec3 searched, float reach) const;

    PhysicsScene* scene_;
    CharacterController* cc_;
    glm::vec3 center_;
    float skin_;
    float cosSlopeLimit_;
    CollisionFlags flags_ = CollisionFlags::None;
    PhysicsScene::MoverHits hits_;
};

}  // namespace ff
