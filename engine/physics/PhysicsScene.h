#pragma once

// The Bullet side of PhysicsWorld. Only engine/physics sources include this header.

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace ff {

class Collider;
class GameObject;
class Rigidbody;

class PhysicsScene {
  public:
    // A solid volume met by a mover's sweep.
    struct SweepHit {
        float distance = 0.f;
        glm::vec3 point{0.f};
        glm::vec3 normal{0.f};
        GameObject* object = nullptr;
    };

    // A volume a mover's move ran into.
    struct MoverHit {
        Handle<GameObject> other;
        glm::vec3 point{0.f};
        glm::vec3 normal{0.f};
    };
    // The volumes one move ran into, each once, held in place: a move sweeps at most
    // kMostSweeps times, each stopping at one volume.
    struct MoverHits {
        static constexpr std::size_t kMostSweeps = 9;
        std::array<MoverHit, kMostSweeps> hit{};
        std::size_t count = 0;
        std::span<const MoverHit> all() const { return {hit.data(), count}; }
    };
    // The solid volumes of the last obstacle search: how many, and the newest change among them
    // (a volume added, moved or reshaped gets a newer one). Equal marks mean nothing changed.
    struct ObstacleMark {
        std::size_t count = 0;
        std::uint64_t newest = 0;
        bool operator==(const ObstacleMark&) const = default;
    };
    // A move that left its mover where it was, and what it met: given again while the mover,
    // its settings and the solid volumes within the reach of its search stay as they were.
    // While no volume changed, no step was taken and no object changed parents, those volumes
    // are known to be the same without searching (a change to the mover itself, its layer
    // too, ends the rest).
    struct MoverRest {
        glm::vec3 motion{0.f};
        float slopeLimit = 0.f;
        float stepOffset = 0.f;
        float skinWidth = 0.f;
        std::uint32_t transformChanges = 0;
        glm::vec3 center{0.f};  // of the capsule, where the search was made
        float reach = 0.f;
        ObstacleMark obstacles;
        CollisionFlags flags = CollisionFlags::None;
        MoverHits hits;
        // When the obstacles were last found to be these.
        std::uint64_t sceneStamp = 0;
        std::uint64_t parenting = 0;
    };

    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void AddMover(CharacterController& cc);
    void RemoveMover(CharacterController& cc);

    // Hands the component's velocity to its simulated body, if it has one.
    void PushVelocity(Rigidbody& rb);
    // A component's settings or its object's layer changed; applied at the next step.
    void ColliderChanged(const Collider& c);
    void BodyChanged(const Rigidbody& rb);
    void MoverChanged(const CharacterController& cc);

    void Step(float deltaTime);

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(glm::vec3 g);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const;

    std::vector<GameObject*> OverlapSphere(glm::vec3 center, float radius, LayerMask mask,
                                           bool includeTriggers) const;
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      LayerMask mask, bool includeTriggers) const;

    // --- character movers ---
    bool HasMover(const CharacterController& cc) const { return movers_.count(&cc) != 0; }
    // Brings the mover's capsule up to date with its fields and returns it.
    ColliderShape PrepareMover(CharacterController& cc);
    // Collects the solid volumes that may block the capsule centred at `center` within `reach`
    // of it; the two queries below consider only these.
    void GatherMoverObstacles(const CharacterController& cc, glm::vec3 center, float reach);
    ObstacleMark MarkObstacles() const;
    // First obstacle met by the capsule moving its centre from `from` to `to`; obstacles it
    // only touches or moves away from do not count.
    std::optional<SweepHit> SweepMover(const CharacterController& cc, glm::vec3 from,
                                       glm::vec3 to) const;
    // The shift that takes the capsule centred at `at` out of its deepest overlap with an
    // obstacle (zero if none).
    glm::vec3 MoverPenetration(const CharacterController& cc, glm::vec3 at);
    // Puts the capsule where the mover's transform now is.
    void PlaceMover(const CharacterController& cc);
    // The mover's last resting move, if it still holds; null otherwise.
    const MoverRest* RestOf(const CharacterController& cc) const;
    // Whether the solid volumes within reach of the last resting move's search are still the
    // ones it met (searching again only when something may have changed them).
    bool RestObstaclesHold(const CharacterController& cc);
    // Keeps this move, just made, for repeating; or forgets the last one. The move's search
    // must be the last one made.
    void KeepRest(const CharacterController& cc, MoverRest rest);
    void ForgetRest(const CharacterController& cc);

  private:
    enum class Kind { Volume, Body, Mover };

    struct Member {
        Collider* collider = nullptr;
        ColliderShape shape;
        std::unique_ptr<btCollisionShape> bt;
    };

    // One Bullet collision object: a collider of its own, a rigid body with the solid colliders
    // of its object, or a character mover.
    struct Entry final : TransformWatcher {
        // Lists the entry for the next look at what changed.
        void TransformChanged(const Transform& transform) override;

        PhysicsScene* scene = nullptr;
        std::uint64_t id = 0;  // registration order; orders events and query results
        Kind kind = Kind::Volume;
        GameObject* object = nullptr;
        const Transform* transform = nullptr;
        std::uint32_t seen = 0;   // the transform's change count when `pos` and `rot` were taken
        bool queued = false;      // settings or layer changed since the last step
        bool listed = false;      // in `listed_`
        std::uint64_t stamp = 0;  // when it last joined, left, moved or changed shape
        Collider* collider = nullptr;
        Rigidbody* body = nullptr;
        CharacterController* mover = nullptr;
        std::vector<Member> members;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btCollisionObject> co;
        ColliderShape built;
        glm::vec3 offset{0.f};  // from the object's origin to the collision object's, scaled
        glm::vec3 scale{1.f};
        Transform* parent = nullptr;
        int layer = 0;
        bool trigger = false;
        bool movable = false;  // a body's or a mover's volume, or a trigger riding on a body
        bool dynamic = false;  // a simulated body
        bool inWorld = false;
        bool awake = false;  // a volume or mover kept active for the next substep after it moved
        // The body settings in force.
        float mass = 0.f;
        float drag = 0.f;
        float angularDrag = 0.f;
        bool kinematic = false;
        bool useGravity = true;
        std::uint32_t constraints = 0;
        // Object pose last taken from or written to the transform.
        glm::vec3 pos{0.f};
        glm::quat rot{1.f, 0.f, 0.f, 0.f};
        glm::vec3 stepVelocity{0.f};    // at the start of the substep
        std::optional<MoverRest> rest;  // a mover's last move, if it may be repeated
    };

    struct PairKey {
        std::uint64_t lo = 0;
        std::uint64_t hi = 0;
        bool trigger = false;
        auto operator<=>(const PairKey&) const = default;
    };
    struct Contact {
        PairKey key;
        Handle<GameObject> lo;  // object of the lower entry id
        Handle<GameObject> hi;
        glm::vec3 point{0.f};
        glm::vec3 normal{0.f};    // pointing towards `lo`
        glm::vec3 velocity{0.f};  // of `hi` relative to `lo`
        float distance = 0.f;
    };
    enum class EventType { TriggerEnter, TriggerExit, CollisionEnter };
    struct Event {
        EventType type;
        Contact contact;
    };

    class PairFilter;
    class VolumeFilter;

    static Entry* EntryOf(const btCollisionObject* co);
    bool WantsPair(const Entry& a, const Entry& b) const;
    bool BlocksMover(const Entry& e, const GameObject& self, int layer) const;
    static bool Related(const GameObject& a, const GameObject& b);

    Entry& NewEntry(Kind kind, GameObject& object);
    void CreateVolume(Collider& c);
    void DestroyEntry(Entry& e);
    void AddToWorld(Entry& e);
    void RemoveFromWorld(Entry& e);
    void RebuildBody(Entry& e);
    void ApplyBodySettings(Entry& e);
    void RefreshTriggersOf(const GameObject& object);
    btTransform PoseOf(const Entry& e) const;
    void PlaceEntry(Entry& e, bool force);
    void Queue(Entry* e);
    void List(Entry& e);
    // Something a step or a mover's sweep would see differently.
    void Changed(Entry& e);
    // Active in Bullet until the end of the next substep.
    void Wake(Entry& e);

    // Applies what changed since the last look: settings queued, transforms moved.
    void ApplyChanges();
    void FindTouched();
    void PollEntry(Entry& e);
    // False when a step could change nothing: no body awake or pushed, nothing moved, added,
    // removed or changed since the last one.
    bool NeedsStep() const;
    void Substep(float h, std::vector<Event>& events);
    void WriteBack();
    void CollectContacts(std::vector<Event>& events);
    void Deliver(const std::vector<Event>& events);

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld bt_;
    std::unique_ptr<PairFilter> pairFilter_;

    glm::vec3 gravity_{0.f, -9.81f, 0.f};
    std::array<std::uint32_t, 32> matrix_;
    std::uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<Entry>> entries_;  // in id order
    std::vector<Entry*> bodyEntries_;              // in id order
    std::vector<Entry*> moverEntries_;             // in id order
    std::vector<Entry*> awake_;
    // Entries whose transform moved or that were queued since the last look, and perhaps some
    // that have been seen to since; every entry with something to apply is among them.
    std::vector<Entry*> listed_;
    std::vector<Entry*> touched_;
    std::vector<Collider*> replace_;
    std::vector<Event> events_;
    bool changed_ = false;     // something was placed, added, removed or changed since the step
    std::uint64_t stamp_ = 0;  // grows with every change of a volume and every substep
    std::unordered_map<const Collider*, Entry*> volumes_;
    std::unordered_map<const Collider*, Entry*> memberOf_;
    std::unordered_map<const Rigidbody*, Entry*> bodies_;
    std::unordered_map<const GameObject*, Entry*> bodyOfObject_;
    std::unordered_map<const CharacterController*, Entry*> movers_;
    std::vector<Contact> contacts_;  // touching pairs after the last substep, sorted by key
    std::vector<Contact> scratch_;
    std::vector<btCollisionObject*> obstacles_;  // of the mover being moved
};

}  // namespace ff
