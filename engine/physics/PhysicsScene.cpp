/*
 * Keeps a Bullet dynamics world in step with the game's colliders, rigid bodies and character
 * movers. Each loose collider, body and mover has an Entry that its Bullet object's user pointer
 * leads back to; solid colliders on an object with a body are members of the body's entry instead.
 * Changes only list an entry, and ApplyChanges brings Bullet up to date before each substep. A
 * substep simulates, writes body poses back to the transforms and compares contacts with the
 * previous ones; the resulting events are delivered after the last substep. Mover sweeps work on
 * an obstacle list that GatherMoverObstacles must fill first.
 */
#include "engine/physics/PhysicsScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace ff {

namespace {

// Solid pairs count as touching up to this gap, so resting contacts do not flicker.
constexpr float kTouchGap = 0.01f;
// Half extents and radii are raised to this, so a collider scaled flat still gets a shape with
// some thickness.
constexpr float kMinExtent = 1e-3f;
// Keeps a ray's end point finite when the caller asks for an unlimited distance.
constexpr float kRayLimit = 1e5f;

btVector3 ToBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
// glm::quat's constructor takes w first while btQuaternion's takes it last, so the order differs
// between the two conversions.
glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// The shape is built around its own origin. The collider's centre is applied elsewhere, as the
// entry's offset or as a child transform in a compound.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
    switch (s.kind) {
        case ShapeKind::Box: {
            const glm::vec3 he = glm::max(s.halfExtents, glm::vec3(kMinExtent));
            auto box = std::make_unique<btBoxShape>(ToBt(he));
            // The margin lies inside the box; keep it smaller than thin boxes.
            box->setMargin(std::min(0.04f, 0.5f * std::min({he.x, he.y, he.z})));
            return box;
        }
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, kMinExtent));
        case ShapeKind::Capsule: {
            const float r = std::max(s.radius, kMinExtent);
            // Bullet wants the distance between the centres of the two caps, not the full height:
            // height 2 with radius 0.5 gives 1. A height of twice the radius gives 0, which is a
            // sphere.
            const float cylinder = std::max(0.f, s.height - 2.f * r);
            if (s.axis == 0) {
                return std::make_unique<btCapsuleShapeX>(r, cylinder);
            }
            if (s.axis == 2) {
                return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            }
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    return nullptr;
}

// Serves as the weight of each collider when RebuildBody looks for a common centre. A capsule is
// its middle cylinder plus two half spheres.
float Volume(const ColliderShape& s) {
    switch (s.kind) {
        case ShapeKind::Box:
            return 8.f * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
        case ShapeKind::Sphere:
            return 4.18879f * s.radius * s.radius * s.radius;
        case ShapeKind::Capsule:
            return 3.14159f * s.radius * s.radius * (s.height - 2.f * s.radius) +
                   4.18879f * s.radius * s.radius * s.radius;
    }
    return 0.f;
}

// The full thickness, not the half: a box with half extents 0.1, 0.5 and 0.5 gives 0.2.
// ApplyBodySettings derives the swept motion limits from it.
float SmallestExtent(const ColliderShape& s) {
    if (s.kind == ShapeKind::Box) {
        return 2.f * std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
    }
    return 2.f * s.radius;
}

// Bullet's default pools hold 4096 contact manifolds and pair algorithms (about 4 MB) before
// any is used; a scene of the game has a few hundred pairs at most, and a pool that fills up
// falls back to the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

}  // namespace

// Decides which pairs of collision objects Bullet tracks at all.
class PhysicsScene::PairFilter final : public btOverlapFilterCallback {
  public:
    explicit PairFilter(const PhysicsScene& scene) : scene_(scene) {}
    // Bullet asks this when the bounds of two objects begin to overlap and then keeps the pair. A
    // later change of layer, parent, trigger flag or body is therefore not noticed until the
    // object leaves the world and joins it again, which is what the changing methods here make it
    // do.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Entry* a = EntryOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Entry* b = EntryOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return a != nullptr && b != nullptr && scene_.WantsPair(*a, *b);
    }

  private:
    const PhysicsScene& scene_;
};

PhysicsScene::PhysicsScene()
    : config_(PoolSizes()),
      dispatcher_(&config_),
      bt_(&dispatcher_, &broadphase_, &solver_, &config_),
      pairFilter_(std::make_unique<PairFilter>(*this)) {
    // All layers collide with each other until IgnoreLayerCollision clears their bits.
    matrix_.fill(0xFFFFFFFFu);
    bt_.getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    bt_.setGravity(ToBt(gravity_));
    // Resting volumes keep their bounds; the scene updates them when they move.
    bt_.setForceUpdateAllAabbs(false);
}

// Bullet must let go of the objects while their shapes still exist, and the transforms must stop
// watching, or a later move would call into a freed entry.
PhysicsScene::~PhysicsScene() {
    for (auto& e : entries_) {
        RemoveFromWorld(*e);
        e->transform->Unwatch(*e);
    }
}

// Does no Bullet work, so a transform may change many times between steps at little cost;
// ApplyChanges later applies the final pose once.
void PhysicsScene::Entry::TransformChanged(const Transform& /*transform*/) {
    scene->List(*this);
}

// The flag keeps an entry from being listed twice. FindTouched clears it when it takes the entry
// off the list.
void PhysicsScene::List(Entry& e) {
    if (!e.listed) {
        e.listed = true;
        listed_.push_back(&e);
    }
}

PhysicsScene::Entry* PhysicsScene::EntryOf(const btCollisionObject* co) {
    return co != nullptr ? static_cast<Entry*>(co->getUserPointer()) : nullptr;
}

bool PhysicsScene::Related(const GameObject& a, const GameObject& b) {
    return a.transform().IsChildOf(&b.transform()) || b.transform().IsChildOf(&a.transform());
}

bool PhysicsScene::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        return false;
    }
    // Row a, bit b. IgnoreLayerCollision writes both rows, so the answer is the same for (a, b)
    // and (b, a).
    return ((matrix_[static_cast<std::size_t>(a)] >> b) & 1u) != 0;
}

// A body without colliders has no pairs. A trigger pair needs one side that can move: a body, a
// mover or a trigger on an object with a body. A solid pair needs a simulated body, so a mover
// against a wall is not tracked, while a mover against a thrown crate is.
bool PhysicsScene::WantsPair(const Entry& a, const Entry& b) const {
    if ((a.kind == Kind::Body && a.members.empty()) ||
        (b.kind == Kind::Body && b.members.empty())) {
        return false;
    }
    if (!LayersCollide(a.layer, b.layer) || Related(*a.object, *b.object)) {
        return false;
    }
    if (a.trigger || b.trigger) {
        return a.movable || b.movable;
    }
    // Movers resolve their own contacts with fixed and kinematic volumes by sweeping.
    return a.dynamic || b.dynamic;
}

// Applies the layer and parent rules of WantsPair but does not ask what can move, so fixed
// volumes, bodies of both sorts and other movers can stand in the way.
bool PhysicsScene::BlocksMover(const Entry& e, const GameObject& self, int layer) const {
    return !e.trigger && !(e.kind == Kind::Body && e.members.empty()) &&
           LayersCollide(layer, e.layer) && !Related(self, *e.object);
}

// --- registration ---

PhysicsScene::Entry& PhysicsScene::NewEntry(Kind kind, GameObject& object) {
    auto e = std::make_unique<Entry>();
    e->scene = this;
    // Ids grow and are not given out twice. They order contact pairs and tell a rebuilt entry from
    // the one it replaced.
    e->id = nextId_++;
    e->kind = kind;
    e->object = &object;
    e->transform = &object.transform();
    e->layer = object.layer();
    e->parent = e->transform->parent();
    e->scale = e->transform->lossyScale();
    e->pos = e->transform->position();
    e->rot = e->transform->rotation();
    e->seen = e->transform->changeCount();
    e->transform->Watch(*e);
    if (kind == Kind::Body) {
        bodyEntries_.push_back(e.get());
    } else if (kind == Kind::Mover) {
        moverEntries_.push_back(e.get());
    }
    entries_.push_back(std::move(e));
    return *entries_.back();
}

void PhysicsScene::AddToWorld(Entry& e) {
    if (e.inWorld) {
        return;
    }
    e.inWorld = true;
    Changed(e);
    e.rest.reset();
    if (e.kind == Kind::Body) {
        auto* body = static_cast<btRigidBody*>(e.co.get());
        // Group and mask are the same for all objects; PairFilter makes the real choice.
        bt_.addRigidBody(body, 1, -1);
        // Adding applies the world's gravity; the body's own setting wins.
        body->setGravity(e.useGravity ? ToBt(gravity_) : btVector3(0, 0, 0));
    } else {
        bt_.addCollisionObject(e.co.get(), 1, -1);
        Wake(e);
    }
}

// The stamp tells resting movers that this entry is no longer what they last swept against, and
// the flag makes the next Step run even if everything sleeps.
void PhysicsScene::Changed(Entry& e) {
    changed_ = true;
    e.stamp = ++stamp_;
}

// Bullet skips pairs in which both objects are asleep, so a volume that was just added or moved
// would not find its contacts. WriteBack puts it to sleep again after one substep.
void PhysicsScene::Wake(Entry& e) {
    if (!e.awake) {
        e.awake = true;
        awake_.push_back(&e);
        e.co->forceActivationState(ACTIVE_TAG);
    }
}

// Recorded contacts stay. An entry that leaves and rejoins before the next substep keeps its id,
// so a pair that still touches does not report a second enter event.
void PhysicsScene::RemoveFromWorld(Entry& e) {
    if (!e.inWorld) {
        return;
    }
    e.inWorld = false;
    Changed(e);
    e.rest.reset();
    if (e.kind == Kind::Body) {
        bt_.removeRigidBody(static_cast<btRigidBody*>(e.co.get()));
    } else {
        bt_.removeCollisionObject(e.co.get());
    }
}

// Bullet's origin is the centre of the shape, so the offset is turned with the object and added.
// An object at (1, 0, 0) turned 90 degrees about y with offset (1, 0, 0) puts its volume at (1, 0,
// -1). WriteBack does the reverse for bodies.
btTransform PhysicsScene::PoseOf(const Entry& e) const {
    if (e.kind == Kind::Mover) {
        // Movers stay upright whatever their object's rotation.
        return btTransform(btQuaternion::getIdentity(), ToBt(e.pos + e.rot * e.offset));
    }
    return btTransform(ToBt(e.rot), ToBt(e.pos + e.rot * e.offset));
}

void PhysicsScene::CreateVolume(Collider& c) {
    Entry& e = NewEntry(Kind::Volume, c.gameObject());
    e.collider = &c;
    e.trigger = c.isTrigger();
    // A trigger beside a body moves with it, so it must also be paired with fixed volumes.
    e.movable = e.trigger && bodyOfObject_.count(e.object) != 0;
    e.built = c.ScaledShape(e.scale);
    e.offset = e.built.center;
    e.shape = MakeShape(e.built);
    e.co = std::make_unique<btCollisionObject>();
    e.co->setCollisionShape(e.shape.get());
    e.co->setUserPointer(&e);
    // Kinematic because game code places it, not the solver. A trigger also gets no contact
    // response: its contacts are found but push nothing.
    e.co->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                            (e.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    e.co->setWorldTransform(PoseOf(e));
    volumes_[&c] = &e;
    AddToWorld(e);
}

// Forgets the entry's contacts without exit events and takes it off the lists that hold plain
// pointers to it. Erasing it from entries_ frees it, so that comes last, and callers must have
// cleared their own maps beforehand.
void PhysicsScene::DestroyEntry(Entry& e) {
    RemoveFromWorld(e);
    const std::uint64_t id = e.id;
    std::erase_if(contacts_, [id](const Contact& c) { return c.key.lo == id || c.key.hi == id; });
    std::erase(bodyEntries_, &e);
    std::erase(moverEntries_, &e);
    std::erase(awake_, &e);
    std::erase(listed_, &e);
    e.transform->Unwatch(e);
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&e](const auto& p) { return p.get() == &e; });
    entries_.erase(it);
}

void PhysicsScene::AddCollider(Collider& c) {
    if (volumes_.count(&c) != 0 || memberOf_.count(&c) != 0) {
        return;
    }
    // A solid collider on an object with a body joins that body, which is rebuilt around it. A
    // trigger stays a volume of its own.
    if (!c.isTrigger()) {
        if (const auto it = bodyOfObject_.find(&c.gameObject()); it != bodyOfObject_.end()) {
            Entry& body = *it->second;
            Member m;
            m.collider = &c;
            body.members.push_back(std::move(m));
            memberOf_[&c] = &body;
            RebuildBody(body);
            return;
        }
    }
    CreateVolume(c);
}

void PhysicsScene::RemoveCollider(Collider& c) {
    if (const auto it = volumes_.find(&c); it != volumes_.end()) {
        Entry* e = it->second;
        // The map entry goes first, since DestroyEntry frees what it points to.
        volumes_.erase(it);
        DestroyEntry(*e);
        return;
    }
    if (const auto it = memberOf_.find(&c); it != memberOf_.end()) {
        Entry& body = *it->second;
        memberOf_.erase(it);
        std::erase_if(body.members, [&c](const Member& m) { return m.collider == &c; });
        // If this was the last collider, the body stays in the world with an empty shape that
        // pairs with nothing.
        RebuildBody(body);
    }
}

// Called when the object gains or loses its body. Rejoining the world makes PairFilter judge the
// triggers anew with the changed movable flag.
void PhysicsScene::RefreshTriggersOf(const GameObject& object) {
    const bool hasBody = bodyOfObject_.count(&object) != 0;
    for (auto& e : entries_) {
        if (e->kind == Kind::Volume && e->object == &object && e->trigger) {
            e->movable = hasBody;
            RemoveFromWorld(*e);
            AddToWorld(*e);
        }
    }
}

void PhysicsScene::AddBody(Rigidbody& rb) {
    if (bodies_.count(&rb) != 0) {
        return;
    }
    GameObject& object = rb.gameObject();
    if (bodyOfObject_.count(&object) != 0) {
        return;  // one body per object; a second one stays inert
    }
    // The object's solid colliders leave the world as volumes and join the body.
    std::vector<Collider*> adopt;
    // Collected before removal, because RemoveCollider erases from entries_ and would upset this
    // loop.
    for (auto& e : entries_) {
        if (e->kind == Kind::Volume && e->object == &object && !e->trigger) {
            adopt.push_back(e->collider);
        }
    }
    for (Collider* c : adopt) {
        RemoveCollider(*c);
    }
    Entry& e = NewEntry(Kind::Body, object);
    e.body = &rb;
    e.movable = true;
    for (Collider* c : adopt) {
        Member m;
        m.collider = c;
        e.members.push_back(std::move(m));
        memberOf_[c] = &e;
    }
    e.motion = std::make_unique<btDefaultMotionState>();
    // Mass and shape are placeholders; RebuildBody sets both before the body first joins the
    // world.
    btRigidBody::btRigidBodyConstructionInfo info(0.f, e.motion.get(), nullptr);
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&e);
    e.co = std::move(body);
    bodies_[&rb] = &e;
    // Must be set before RefreshTriggersOf, which looks the body up here.
    bodyOfObject_[&object] = &e;
    RebuildBody(e);
    RefreshTriggersOf(object);
}

void PhysicsScene::RemoveBody(Rigidbody& rb) {
    const auto it = bodies_.find(&rb);
    if (it == bodies_.end()) {
        return;
    }
    Entry* e = it->second;
    GameObject& object = *e->object;
    bodies_.erase(it);
    bodyOfObject_.erase(&object);
    // DestroyEntry frees the member list, so the colliders are copied out first. Each becomes a
    // volume of its own again, with a new id.
    std::vector<Collider*> release;
    for (const Member& m : e->members) {
        release.push_back(m.collider);
        memberOf_.erase(m.collider);
    }
    DestroyEntry(*e);
    for (Collider* c : release) {
        CreateVolume(*c);
    }
    RefreshTriggersOf(object);
}

// A mover is kinematic and not dynamic, so Bullet pairs it with triggers and simulated bodies
// only. Walls and floors are left to SweepMover.
void PhysicsScene::AddMover(CharacterController& cc) {
    if (movers_.count(&cc) != 0) {
        return;
    }
    Entry& e = NewEntry(Kind::Mover, cc.gameObject());
    e.mover = &cc;
    e.movable = true;
    e.built = cc.ScaledShape(e.scale);
    e.offset = e.built.center;
    e.shape = MakeShape(e.built);
    e.co = std::make_unique<btCollisionObject>();
    e.co->setCollisionShape(e.shape.get());
    e.co->setUserPointer(&e);
    e.co->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    e.co->setWorldTransform(PoseOf(e));
    movers_[&cc] = &e;
    AddToWorld(e);
}

void PhysicsScene::RemoveMover(CharacterController& cc) {
    if (const auto it = movers_.find(&cc); it != movers_.end()) {
        Entry* e = it->second;
        movers_.erase(it);
        DestroyEntry(*e);
    }
}

// The body must be out of the world while its shape changes, since Bullet keeps pairs and contacts
// made for the old one. Expects e.scale to be current, and applies the settings too.
void PhysicsScene::RebuildBody(Entry& e) {
    RemoveFromWorld(e);
    auto* body = static_cast<btRigidBody*>(e.co.get());
    e.shape.reset();
    for (Member& m : e.members) {
        m.shape = m.collider->ScaledShape(e.scale);
        m.bt = MakeShape(m.shape);
    }
    if (e.members.empty()) {
        e.shape = std::make_unique<btEmptyShape>();
        e.offset = glm::vec3(0.f);
        body->setCollisionShape(e.shape.get());
    } else if (e.members.size() == 1) {
        e.offset = e.members[0].shape.center;
        body->setCollisionShape(e.members[0].bt.get());
    } else {
        // The body's origin sits at the volume-weighted centre of its colliders.
        glm::vec3 sum(0.f);
        float total = 0.f;
        for (const Member& m : e.members) {
            // The floor keeps the total above zero when all colliders are flat.
            const float v = std::max(Volume(m.shape), 1e-6f);
            sum += m.shape.center * v;
            total += v;
        }
        // Volumes 1 and 3 centred at x 0 and 4 give an offset of 3, and the child shapes then sit
        // at -3 and 1. The compound holds plain pointers to the children, which the members own.
        e.offset = sum / total;
        auto compound = std::make_unique<btCompoundShape>();
        for (Member& m : e.members) {
            compound->addChildShape(
                btTransform(btQuaternion::getIdentity(), ToBt(m.shape.center - e.offset)),
                m.bt.get());
        }
        e.shape = std::move(compound);
        body->setCollisionShape(e.shape.get());
    }
    const btTransform pose = PoseOf(e);
    body->setWorldTransform(pose);
    // The interpolation pose and the motion state are set along with the body, so none of them
    // brings the old pose back.
    body->setInterpolationWorldTransform(pose);
    e.motion->setWorldTransform(pose);
    ApplyBodySettings(e);
    AddToWorld(e);
}

// Copies the Rigidbody's settings into the entry, where PollEntry compares them later, and then
// into Bullet. Callers take the body out of the world first and add it back afterwards, because
// the kinematic setting decides which pairs are tracked.
void PhysicsScene::ApplyBodySettings(Entry& e) {
    const Rigidbody& rb = *e.body;
    auto* body = static_cast<btRigidBody*>(e.co.get());
    const bool wasKinematic = e.kinematic;
    e.mass = rb.mass();
    e.drag = rb.drag();
    e.angularDrag = rb.angularDrag();
    e.kinematic = rb.isKinematic();
    e.useGravity = rb.useGravity();
    e.constraints = rb.constraints();
    e.dynamic = !e.kinematic;

    if (e.kinematic) {
        body->setMassProps(0.f, btVector3(0, 0, 0));
        body->setCollisionFlags(
            (body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT));
        body->forceActivationState(DISABLE_DEACTIVATION);
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        // Cleared only on the change to kinematic; velocities that game code sets on a body
        // already kinematic are left alone.
        if (!wasKinematic) {
            e.body->velocity_ = glm::vec3(0.f);
            e.body->angularVelocity_ = glm::vec3(0.f);
        }
    } else {
        const float mass = std::max(rb.mass(), 1e-4f);
        btVector3 inertia(0, 0, 0);
        // An empty shape has no inertia to compute, so a small one in proportion to the mass
        // stands in: mass 2 gives 0.2 on each axis.
        if (e.members.empty()) {
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        } else {
            body->getCollisionShape()->calculateLocalInertia(mass, inertia);
        }
        body->setCollisionFlags(
            body->getCollisionFlags() &
            ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
        body->setMassProps(mass, inertia);
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0.f);
        // The Rigidbody's copies carry the motion across a rebuild.
        body->setLinearVelocity(ToBt(rb.velocity_));
        body->setAngularVelocity(ToBt(rb.angularVelocity_));
        // Fast bodies (thrown things) sweep their motion so they do not pass through walls.
        float smallest = 1e9f;
        for (const Member& m : e.members) {
            smallest = std::min(smallest, SmallestExtent(m.shape));
        }
        if (!e.members.empty()) {
            // For a body 0.2 thick, a step that moves it more than 0.1 is swept with a sphere of
            // radius 0.04, which fits inside the shape.
            body->setCcdMotionThreshold(0.5f * smallest);
            body->setCcdSweptSphereRadius(0.2f * smallest);
        }
    }
    // The world inertia depends on the mass and rotation just set, so it is worked out again.
    body->updateInertiaTensor();
    // Bullet multiplies velocity by (1 - damping) to the power of the time step, so this turns
    // drag into a decay of exp(-drag * time) whatever the substep length. A drag of 1 gives
    // damping 0.63, and after one second 37 percent of the speed is left.
    body->setDamping(1.f - std::exp(-std::max(0.f, rb.drag())),
                     1.f - std::exp(-std::max(0.f, rb.angularDrag())));
    const std::uint32_t k = rb.constraints();
    // Bullet scales forces and impulses by these factors, so 0 keeps them from acting along or
    // about a frozen axis.
    auto free = [k](std::uint32_t bit) { return (k & bit) != 0 ? 0.f : 1.f; };
    body->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                    free(RigidbodyConstraints::FreezePositionY),
                                    free(RigidbodyConstraints::FreezePositionZ)));
    body->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                     free(RigidbodyConstraints::FreezeRotationY),
                                     free(RigidbodyConstraints::FreezeRotationZ)));
    // The flag stops Bullet from putting the world's gravity on this body when it joins the world
    // or when that gravity changes.
    body->setFlags((body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY) |
                   (e.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY));
}

// Goes to Bullet at once instead of through the queue: WriteBack copies Bullet's velocity over the
// Rigidbody's after each substep, so a value left waiting would be lost. Waking the body makes it
// act on the new velocity.
void PhysicsScene::PushVelocity(Rigidbody& rb) {
    const auto it = bodies_.find(&rb);
    if (it == bodies_.end() || it->second->kinematic) {
        return;
    }
    auto* body = static_cast<btRigidBody*>(it->second->co.get());
    body->setLinearVelocity(ToBt(rb.velocity_));
    body->setAngularVelocity(ToBt(rb.angularVelocity_));
    body->activate(true);
    changed_ = true;
}

// A changed setting does not show in the transform's change count, so the flag is what makes
// FindTouched keep the entry. The rest is dropped because a kept move does not record the
// capsule's shape.
void PhysicsScene::Queue(Entry* e) {
    e->queued = true;
    List(*e);
    e->rest.reset();
    changed_ = true;
}

void PhysicsScene::ColliderChanged(const Collider& c) {
    if (const auto it = volumes_.find(&c); it != volumes_.end()) {
        Queue(it->second);
    } else if (const auto member = memberOf_.find(&c); member != memberOf_.end()) {
        Queue(member->second);
    }
}

void PhysicsScene::BodyChanged(const Rigidbody& rb) {
    if (const auto it = bodies_.find(&rb); it != bodies_.end()) {
        Queue(it->second);
    }
}

void PhysicsScene::MoverChanged(const CharacterController& cc) {
    if (const auto it = movers_.find(&cc); it != movers_.end()) {
        Queue(it->second);
    }
}

void PhysicsScene::SetGravity(glm::vec3 g) {
    gravity_ = g;
    bt_.setGravity(ToBt(g));
    // Bullet passes new gravity to active bodies only, so sleeping ones are set here as well, and
    // woken so that they react to it.
    for (auto& e : entries_) {
        if (e->kind == Kind::Body) {
            auto* body = static_cast<btRigidBody*>(e->co.get());
            body->setGravity(e->useGravity ? ToBt(g) : btVector3(0, 0, 0));
            body->activate(true);
        }
    }
}

void PhysicsScene::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Also returns when the pair is already in the wanted state, which spares all the volumes of
    // both layers from rejoining.
    if (a < 0 || a > 31 || b < 0 || b > 31 || LayersCollide(a, b) != ignore) {
        return;
    }
    const auto ua = static_cast<std::size_t>(a);
    const auto ub = static_cast<std::size_t>(b);
    if (ignore) {
        matrix_[ua] &= ~(1u << b);
        matrix_[ub] &= ~(1u << a);
    } else {
        matrix_[ua] |= 1u << b;
        matrix_[ub] |= 1u << a;
    }
    // Tracked pairs were filtered with the old matrix (and movers swept with it: joining again
    // marks the volumes changed for them).
    for (auto& e : entries_) {
        if (e->layer == a || e->layer == b) {
            RemoveFromWorld(*e);
            AddToWorld(*e);
        }
    }
}

// --- stepping ---

void PhysicsScene::FindTouched() {
    touched_.clear();
    // An entry found with nothing to apply leaves the list until its transform moves again.
    std::erase_if(listed_, [this](Entry* e) {
        if (e->queued || e->transform->changeCount() != e->seen) {
            touched_.push_back(e);
            return false;
        }
        e->listed = false;
        return true;
    });
    // Ids give an order that does not depend on which transform happened to change first.
    std::sort(touched_.begin(), touched_.end(),
              [](const Entry* a, const Entry* b) { return a->id < b->id; });
}

// Works in two passes: shapes, settings and filters first, still at the old pose, then the poses,
// which need the offsets the first pass may have changed.
void PhysicsScene::ApplyChanges() {
    FindTouched();
    if (touched_.empty()) {
        return;
    }
    replace_.clear();
    for (Entry* e : touched_) {
        e->queued = false;
        PollEntry(*e);
    }
    if (!replace_.empty()) {
        // Replacing is put off until the polling loop is done, because it frees entries that
        // touched_ still points to.
        for (Collider* c : replace_) {
            RemoveCollider(*c);
            AddCollider(*c);
        }
        FindTouched();  // entries were replaced
    }
    for (Entry* e : touched_) {
        if (e->transform->changeCount() != e->seen) {
            PlaceEntry(*e, false);
        }
    }
}

void PhysicsScene::PollEntry(Entry& e) {
    GameObject& o = *e.object;
    const glm::vec3 scale = e.transform->lossyScale();
    // Layer and parent decide which pairs PairFilter lets through, so a change of either means
    // leaving and rejoining even when the shape is the same. The new values are stored before that
    // happens.
    const bool regroup = o.layer() != e.layer || e.transform->parent() != e.parent;
    e.layer = o.layer();
    e.parent = e.transform->parent();
    e.scale = scale;
    switch (e.kind) {
        case Kind::Volume: {
            Collider& c = *e.collider;
            // The collider has turned solid on an object with a body and has to become a member of
            // it.
            if (!c.isTrigger() && bodyOfObject_.count(&o) != 0) {
                replace_.push_back(&c);
                break;
            }
            const ColliderShape shape = c.ScaledShape(scale);
            if (shape == e.built && c.isTrigger() == e.trigger && !regroup) {
                break;
            }
            RemoveFromWorld(e);
            if (!(shape == e.built)) {
                e.built = shape;
                e.offset = shape.center;
                e.shape = MakeShape(shape);
                e.co->setCollisionShape(e.shape.get());
            }
            e.trigger = c.isTrigger();
            e.movable = e.trigger && bodyOfObject_.count(&o) != 0;
            e.co->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                    (e.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
            e.co->setWorldTransform(PoseOf(e));
            AddToWorld(e);
            break;
        }
        case Kind::Body: {
            bool reshape = false;
            for (const Member& m : e.members) {
                // The reverse case: a member that became a trigger must leave the body and stand
                // alone.
                if (m.collider->isTrigger()) {
                    replace_.push_back(m.collider);
                } else if (!(m.collider->ScaledShape(scale) == m.shape)) {
                    reshape = true;
                }
            }
            const Rigidbody& rb = *e.body;
            const bool settings =
                rb.mass() != e.mass || rb.drag() != e.drag || rb.angularDrag() != e.angularDrag ||
                rb.isKinematic() != e.kinematic || rb.useGravity() != e.useGravity ||
                rb.constraints() != e.constraints;
            // RebuildBody also applies the settings and rejoins the world, so one call covers all
            // three kinds of change.
            if (reshape) {
                RebuildBody(e);
            } else if (settings || regroup) {
                RemoveFromWorld(e);
                ApplyBodySettings(e);
                AddToWorld(e);
            }
            break;
        }
        case Kind::Mover: {
            const ColliderShape shape = e.mover->ScaledShape(scale);
            // PrepareMover rejoins the world when the shape differs, which takes care of a new
            // layer or parent as well.
            if (!(shape == e.built)) {
                PrepareMover(*e.mover);
            } else if (regroup) {
                RemoveFromWorld(e);
                AddToWorld(e);
            }
            break;
        }
    }
}

void PhysicsScene::PlaceEntry(Entry& e, bool force) {
    const Transform& t = *e.transform;
    const glm::vec3 p = t.position();
    const glm::quat r = t.rotation();
    // Taken even when the pose turns out the same, so that the entry can leave the list.
    e.seen = t.changeCount();
    const bool moved = !(p == e.pos && r == e.rot);
    if (!force && !moved) {
        return;
    }
    e.pos = p;
    e.rot = r;
    const btTransform pose = PoseOf(e);
    // Compares the sphere's own centre, so one that sits off its object's origin still counts as
    // moved when the object turns.
    if (!force && e.kind == Kind::Volume && e.built.kind == ShapeKind::Sphere &&
        pose.getOrigin() == e.co->getWorldTransform().getOrigin()) {
        return;  // a sphere that only turned touches what it touched
    }
    // A forced call without movement puts the pose back but raises no stamp, so movers resting
    // against this entry stay at rest.
    if (moved) {
        Changed(e);
    }
    switch (e.kind) {
        case Kind::Body: {
            auto* body = static_cast<btRigidBody*>(e.co.get());
            // Bullet reads a kinematic body's pose from its motion state at each step, so setting
            // only the body would be undone.
            e.motion->setWorldTransform(pose);
            body->setWorldTransform(pose);
            if (!e.kinematic) {
                // Game code moved a simulated body: teleport it.
                body->setInterpolationWorldTransform(pose);
                body->activate(true);
            }
            break;
        }
        case Kind::Volume:
        case Kind::Mover:
            e.co->setWorldTransform(pose);
            if (e.inWorld && moved) {
                // Awake for one substep so that what it now touches is found and woken.
                Wake(e);
            }
            break;
    }
    // Bullet does not refresh the bounds of sleeping objects here, and queries made before the
    // next step search by bounds.
    if (e.inWorld) {
        bt_.updateSingleAabb(e.co.get());
    }
}

// Lets a scene at rest skip the simulation. A pending force counts because it has yet to wake its
// body. Kinematic bodies are passed over: they are kept active all the time and would never let
// the scene rest.
bool PhysicsScene::NeedsStep() const {
    if (changed_ || !awake_.empty()) {
        return true;
    }
    for (const Entry* e : bodyEntries_) {
        if (e->dynamic && (e->co->isActive() || e->body->pendingForce_ != glm::vec3(0.f) ||
                           e->body->pendingAcceleration_ != glm::vec3(0.f))) {
            return true;
        }
    }
    return false;
}

void PhysicsScene::WriteBack() {
    for (Entry* e : awake_) {
        e->awake = false;
        e->co->forceActivationState(ISLAND_SLEEPING);
    }
    awake_.clear();
    for (Entry* ep : bodyEntries_) {
        Entry& e = *ep;
        if (e.kinematic) {
            continue;
        }
        auto* body = static_cast<btRigidBody*>(e.co.get());
        // Copied before the activity check, so a body that has just fallen asleep does not keep
        // reporting an old velocity.
        e.body->velocity_ = ToGlm(body->getLinearVelocity());
        e.body->angularVelocity_ = ToGlm(body->getAngularVelocity());
        if (!body->isActive()) {
            continue;
        }
        const btTransform& pose = body->getWorldTransform();
        const glm::quat r = glm::normalize(ToGlm(pose.getRotation()));
        Transform& t = e.object->transform();
        t.SetPositionAndRotation(ToGlm(pose.getOrigin()) - r * e.offset, r);
        // Pose and change count are read back from the transform after writing, so ApplyChanges
        // does not mistake the simulation's own move for a teleport by game code.
        e.pos = t.position();
        e.rot = t.rotation();
        e.seen = t.changeCount();
        e.stamp = ++stamp_;  // it moved under the movers' sweeps
    }
}

void PhysicsScene::Substep(float h, std::vector<Event>& events) {
    for (Entry* e : bodyEntries_) {
        auto* body = static_cast<btRigidBody*>(e->co.get());
        // Taken before the step because the solver changes velocities on impact; contact events
        // should tell how fast the objects met.
        e->stepVelocity = ToGlm(body->getLinearVelocity());
        if (!e->kinematic) {
            const Rigidbody& rb = *e->body;
            const glm::vec3 f =
                rb.pendingForce_ + rb.pendingAcceleration_ * std::max(e->mass, 1e-4f);
            if (f != glm::vec3(0.f)) {
                body->activate(true);
                body->applyCentralForce(ToBt(f));
            }
        }
    }
    for (Entry* e : moverEntries_) {
        e->stepVelocity = e->mover->velocity();
    }
    // With zero as the substep limit Bullet takes exactly one step of length h and does no time
    // keeping of its own; Step has already divided the frame.
    bt_.stepSimulation(h, 0);
    ++stamp_;  // a step re-sorts the broadphase: bounds a search meets may be tightened
    WriteBack();
    CollectContacts(events);
}

void PhysicsScene::CollectContacts(std::vector<Event>& events) {
    scratch_.clear();
    const int n = dispatcher_.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) {
            continue;
        }
        Entry* a = EntryOf(m->getBody0());
        Entry* b = EntryOf(m->getBody1());
        if (a == nullptr || b == nullptr) {
            continue;
        }
        const bool trigger = a->trigger || b->trigger;
        int deepest = 0;
        // Distance is negative where shapes overlap, so the smallest is the deepest.
        for (int k = 1; k < m->getNumContacts(); ++k) {
            if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance()) {
                deepest = k;
            }
        }
        const btManifoldPoint& pt = m->getContactPoint(deepest);
        // At a gap of 0.005 two solids count as touching, while a trigger needs a real overlap.
        if (pt.getDistance() >= (trigger ? 0.f : kTouchGap)) {
            continue;
        }
        // Bullet's normal points from body 1 towards body 0.
        glm::vec3 normal = ToGlm(pt.m_normalWorldOnB);
        // The lower id goes first, so a pair has the same key whichever way round Bullet reports
        // it. The normal turns with the swap and so points from hi towards lo.
        if (a->id > b->id) {
            std::swap(a, b);
            normal = -normal;
        }
        Contact c;
        c.key = PairKey{a->id, b->id, trigger};
        c.lo = a->object->handle();
        c.hi = b->object->handle();
        c.point = 0.5f * (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB()));
        c.normal = normal;
        c.velocity = b->stepVelocity - a->stepVelocity;
        c.distance = pt.getDistance();
        scratch_.push_back(std::move(c));
    }
    // A compound body touching something has one manifold per child; keep the deepest.
    std::sort(scratch_.begin(), scratch_.end(), [](const Contact& x, const Contact& y) {
        return std::tie(x.key, x.distance) < std::tie(y.key, y.distance);
    });
    scratch_.erase(std::unique(scratch_.begin(), scratch_.end(),
                               [](const Contact& x, const Contact& y) { return x.key == y.key; }),
                   scratch_.end());

    // Walks the old and new lists side by side in key order. Old pairs 1 and 2 against new pairs 2
    // and 3 give an exit for 1, an enter for 3 and nothing for 2, which still touches. Solid pairs
    // end without an event.
    std::size_t i = 0;
    std::size_t j = 0;
    std::vector<Event> enters;
    while (i < contacts_.size() || j < scratch_.size()) {
        if (j == scratch_.size() || (i < contacts_.size() && contacts_[i].key < scratch_[j].key)) {
            if (contacts_[i].key.trigger) {
                events.push_back(Event{EventType::TriggerExit, contacts_[i]});
            }
            ++i;
        } else if (i == contacts_.size() || scratch_[j].key < contacts_[i].key) {
            enters.push_back(
                Event{scratch_[j].key.trigger ? EventType::TriggerEnter : EventType::CollisionEnter,
                      scratch_[j]});
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    // Enters are held back so that the exits of a substep are delivered before them.
    events.insert(events.end(), enters.begin(), enters.end());
    // The new contacts, already sorted, become the list to compare with next time.
    contacts_.swap(scratch_);
}

// Tells both sides of each pair, lo first. Events hold copies and handles, not entries, so
// handlers may add or remove physics objects meanwhile.
void PhysicsScene::Deliver(const std::vector<Event>& events) {
    std::vector<Handle<Component>> targets;
    for (const Event& ev : events) {
        for (int side = 0; side < 2; ++side) {
            const Handle<GameObject>& self = side == 0 ? ev.contact.lo : ev.contact.hi;
            const Handle<GameObject>& other = side == 0 ? ev.contact.hi : ev.contact.lo;
            // Neither side hears more of the event once one of them is out of play, and that goes
            // for exit events too.
            if (!InPlay(self.get()) || !InPlay(other.get())) {
                break;
            }
            targets.clear();
            // Handles are collected first because a handler may change the component list;
            // components it adds are not told of this event.
            for (const auto& c : self->components()) {
                targets.push_back(c->handle());
            }
            Collision collision;
            collision.point = ev.contact.point;
            // Each side gets a normal that points towards itself and the other's velocity relative
            // to its own.
            collision.normal = side == 0 ? ev.contact.normal : -ev.contact.normal;
            collision.relativeVelocity = side == 0 ? ev.contact.velocity : -ev.contact.velocity;
            for (const auto& h : targets) {
                // A handler may hide or destroy either object, or this component.
                if (!InPlay(self.get()) || !InPlay(other.get())) {
                    break;
                }
                Component* c = h.get();
                if (c == nullptr || c->destroyed() || !c->isActiveAndEnabled()) {
                    continue;
                }
                switch (ev.type) {
                    case EventType::TriggerEnter:
                        c->OnTriggerEnter(*other.get());
                        break;
                    case EventType::TriggerExit:
                        c->OnTriggerExit(*other.get());
                        break;
                    case EventType::CollisionEnter:
                        collision.other = other.get();
                        c->OnCollisionEnter(collision);
                        break;
                }
            }
        }
    }
}

void PhysicsScene::Step(float deltaTime) {
    // Written this way round so that a NaN is turned away too.
    if (!(deltaTime > 0.f)) {
        return;
    }
    // The small allowance keeps a frame a hair over a whole number of steps from getting one more:
    // 2.0005 steps give 2, 2.3 give 3. Beyond kMaxSubsteps the substeps grow longer, and no time
    // is dropped.
    const int n =
        std::clamp(static_cast<int>(std::ceil(deltaTime / PhysicsWorld::kFixedStep - 1e-3f)), 1,
                   PhysicsWorld::kMaxSubsteps);
    const float h = deltaTime / static_cast<float>(n);
    // Must come before NeedsStep, since applying a change is one of the things that make a step
    // necessary.
    ApplyChanges();
    if (!NeedsStep()) {
        return;
    }
    events_.clear();
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            ApplyChanges();  // bodies moved their transforms, and what hangs on them
        }
        Substep(h, events_);
    }
    // The flag and the pending forces are cleared before Deliver, so whatever the handlers change
    // or push takes effect in the next step.
    changed_ = false;
    for (Entry* e : bodyEntries_) {
        e->body->pendingForce_ = glm::vec3(0.f);
        e->body->pendingAcceleration_ = glm::vec3(0.f);
    }
    Deliver(events_);
}

// --- queries ---

// Filters query candidates by layer mask and trigger flag.
class PhysicsScene::VolumeFilter {
  public:
    VolumeFilter(LayerMask mask, bool includeTriggers)
        : mask_(mask), includeTriggers_(includeTriggers) {}
    // A layer outside 0 to 31 has no bit and so matches no mask, not even kAllLayers. Bodies
    // without colliders are skipped.
    bool Accepts(const btBroadphaseProxy* proxy) const {
        const Entry* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return e != nullptr && (mask_ & LayerBit(e->layer)) != 0 &&
               (includeTriggers_ || !e->trigger) && !(e->kind == Kind::Body && e->members.empty());
    }

  private:
    LayerMask mask_;
    bool includeTriggers_;
};

std::vector<GameObject*> PhysicsScene::OverlapSphere(glm::vec3 center, float radius, LayerMask mask,
                                                     bool includeTriggers) const {
    struct Callback final : btCollisionWorld::ContactResultCallback {
        Callback(const btCollisionObject* p, VolumeFilter f) : probe(p), filter(f) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return filter.Accepts(proxy);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                                 int i0, const btCollisionObjectWrapper* w1, int, int i1) override {
            if (cp.getDistance() <= 0.f) {
                // Bullet may pass the probe as either of the two objects.
                const bool first = w0->getCollisionObject() != probe;
                const Entry* e =
                    EntryOf(first ? w0->getCollisionObject() : w1->getCollisionObject());
                // Keyed by entry id and child index, which sorts the results and drops repeated
                // contact points. An object with several colliders in the sphere is still returned
                // once for each.
                found.emplace(e->id, first ? i0 : i1, e->object);
            }
            return 0;
        }
        const btCollisionObject* probe;
        VolumeFilter filter;
        std::set<std::tuple<std::uint64_t, int, GameObject*>> found;
    };
    // A negative or NaN radius finds nothing; zero is raised to the smallest radius and acts as a
    // point.
    if (!(radius >= 0.f)) {
        return {};
    }
    btSphereShape sphere(std::max(radius, kMinExtent));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    Callback cb(&probe, VolumeFilter(mask, includeTriggers));
    // contactTest only reads the world; Bullet just does not mark it const.
    const_cast<btDiscreteDynamicsWorld&>(bt_).contactTest(&probe, cb);
    std::vector<GameObject*> out;
    out.reserve(cb.found.size());
    for (const auto& f : cb.found) {
        out.push_back(std::get<2>(f));
    }
    return out;
}

std::optional<RaycastHit> PhysicsScene::Raycast(glm::vec3 origin, glm::vec3 direction,
                                                float maxDistance, LayerMask mask,
                                                bool includeTriggers) const {
    struct Callback final : btCollisionWorld::RayResultCallback {
        explicit Callback(VolumeFilter f) : filter(f) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return filter.Accepts(proxy);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool worldNormal) override {
            if (r.m_hitFraction < m_closestHitFraction) {
                m_closestHitFraction = r.m_hitFraction;
                m_collisionObject = r.m_collisionObject;
                // Bullet may give the normal in the object's own space, in which case it is turned
                // into world space here.
                normal = worldNormal ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() *
                                           r.m_hitNormalLocal;
            }
            return m_closestHitFraction;
        }
        VolumeFilter filter;
        btVector3 normal{0, 0, 0};
    };
    const float len = glm::length(direction);
    // Turns away a direction without length, a distance of zero or less, and NaN in either.
    if (!(len > 1e-6f) || !(maxDistance > 0.f)) {
        return std::nullopt;
    }
    const glm::vec3 dir = direction / len;
    const float reach = std::min(maxDistance, kRayLimit);
    Callback cb{VolumeFilter(mask, includeTriggers)};
    bt_.rayTest(ToBt(origin), ToBt(origin + dir * reach), cb);
    if (!cb.hasHit()) {
        return std::nullopt;
    }
    RaycastHit hit;
    // The hit fraction counts along the shortened ray, so it is scaled by reach: 0.25 of a reach
    // of 100 is 25.
    hit.distance = cb.m_closestHitFraction * reach;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(ToGlm(cb.normal));
    // The filter lets through only objects with an entry, so there is one to read here.
    hit.object = EntryOf(cb.m_collisionObject)->object;
    return hit;
}

// --- movers ---

ColliderShape PhysicsScene::PrepareMover(CharacterController& cc) {
    Entry& e = *movers_.at(&cc);
    e.scale = e.object->transform().lossyScale();
    const ColliderShape shape = cc.ScaledShape(e.scale);
    if (!(shape == e.built)) {
        RemoveFromWorld(e);
        e.built = shape;
        e.offset = shape.center;
        e.shape = MakeShape(shape);
        e.co->setCollisionShape(e.shape.get());
        e.co->setWorldTransform(PoseOf(e));
        AddToWorld(e);
    }
    return shape;
}

// Fills obstacles_, which SweepMover, MoverPenetration and MarkObstacles then read, so a move
// searches the broadphase once instead of once per sweep. A capsule of radius 0.5 and height 2 at
// the origin with a reach of 1 searches from (-1.5, -2, -1.5) to (1.5, 2, 1.5).
void PhysicsScene::GatherMoverObstacles(const CharacterController& cc, glm::vec3 center,
                                        float reach) {
    struct Callback final : btBroadphaseAabbCallback {
        Callback(const PhysicsScene& s, const GameObject& o, std::vector<btCollisionObject*>& v)
            : scene(s), self(o), out(v) {}
        bool process(const btBroadphaseProxy* proxy) override {
            auto* co = static_cast<btCollisionObject*>(proxy->m_clientObject);
            const Entry* e = EntryOf(co);
            if (e != nullptr && scene.BlocksMover(*e, self, self.layer())) {
                out.push_back(co);
            }
            return true;
        }
        const PhysicsScene& scene;
        const GameObject& self;
        std::vector<btCollisionObject*>& out;
    };
    const Entry& e = *movers_.at(&cc);
    btVector3 lo;
    btVector3 hi;
    e.shape->getAabb(btTransform(btQuaternion::getIdentity(), ToBt(center)), lo, hi);
    const btVector3 pad(reach, reach, reach);
    obstacles_.clear();
    Callback cb(*this, *e.object, obstacles_);
    broadphase_.aabbTest(lo - pad, hi + pad, cb);
}

// Sums up the gathered obstacles as their number and newest stamp. Stamps only grow, so one that
// changed raises the newest, and one that left lowers the number.
PhysicsScene::ObstacleMark PhysicsScene::MarkObstacles() const {
    ObstacleMark mark{obstacles_.size(), 0};
    for (const btCollisionObject* co : obstacles_) {
        mark.newest = std::max(mark.newest, EntryOf(co)->stamp);
    }
    return mark;
}

std::optional<PhysicsScene::SweepHit> PhysicsScene::SweepMover(const CharacterController& cc,
                                                               glm::vec3 from, glm::vec3 to) const {
    struct Callback final : btCollisionWorld::ConvexResultCallback {
        explicit Callback(glm::vec3 d) : dir(d) {}
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                                 bool worldNormal) override {
            const btVector3 n =
                worldNormal
                    ? r.m_hitNormalLocal
                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // Grazing or separating contacts do not stop the capsule.
            if (glm::dot(ToGlm(n), dir) > -1e-4f || r.m_hitFraction >= m_closestHitFraction) {
                // The earlier closest hit stays in force. For a capsule walking along x, a floor
                // with its normal straight up gives a dot product of 0, so it does not block the
                // way.
                return m_closestHitFraction;
            }
            m_closestHitFraction = r.m_hitFraction;
            normal = ToGlm(n);
            point = ToGlm(r.m_hitPointLocal);
            object = EntryOf(r.m_hitCollisionObject)->object;
            return m_closestHitFraction;
        }
        glm::vec3 dir;
        glm::vec3 normal{0.f};
        glm::vec3 point{0.f};
        GameObject* object = nullptr;
    };
    const Entry& e = *movers_.at(&cc);
    const float len = glm::length(to - from);
    if (!(len > 1e-6f)) {
        return std::nullopt;
    }
    const auto* shape = static_cast<const btConvexShape*>(e.shape.get());
    const btTransform start(btQuaternion::getIdentity(), ToBt(from));
    const btTransform end(btQuaternion::getIdentity(), ToBt(to));
    btVector3 sweptLo;
    btVector3 sweptHi;
    btVector3 lo;
    btVector3 hi;
    // Joins the bounds at both ends into one box around the whole sweep.
    shape->getAabb(start, sweptLo, sweptHi);
    shape->getAabb(end, lo, hi);
    sweptLo.setMin(lo);
    sweptHi.setMax(hi);
    Callback cb((to - from) / len);
    for (btCollisionObject* co : obstacles_) {
        // Exact bounds first: the floor under a walking capsule is ruled out cheaply.
        co->getCollisionShape()->getAabb(co->getWorldTransform(), lo, hi);
        if (TestAabbAgainstAabb2(lo, hi, sweptLo, sweptHi)) {
            btCollisionWorld::objectQuerySingle(shape, start, end, co, co->getCollisionShape(),
                                                co->getWorldTransform(), cb, 0.f);
        }
    }
    if (cb.object == nullptr) {
        return std::nullopt;
    }
    const float nl = glm::length(cb.normal);
    // The distance is measured from the start to where the capsule touches; keeping the skin is
    // left to the caller. A normal without length is replaced by straight up.
    return SweepHit{cb.m_closestHitFraction * len, cb.point,
                    nl > 0.f ? cb.normal / nl : glm::vec3(0.f, 1.f, 0.f), cb.object};
}

// Gives the push out of the deepest overlap only, or zero when none is deeper than 1e-4;
// ControllerMover calls it repeatedly to get out of several.
glm::vec3 PhysicsScene::MoverPenetration(const CharacterController& cc, glm::vec3 at) {
    struct Callback final : btCollisionWorld::ContactResultCallback {
        explicit Callback(const btCollisionObject* m) : me(m) {}
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            const float d = cp.getDistance();
            if (d < depth) {
                depth = d;
                // The normal points from the second object towards the first.
                const glm::vec3 n = ToGlm(cp.m_normalWorldOnB);
                // The normal is turned to point from the obstacle to the mover, and d is negative:
                // a depth of -0.2 along (1, 0, 0) gives a push of (0.2, 0, 0).
                push = (w0->getCollisionObject() == me ? n : -n) * -d;
            }
            return 0;
        }
        const btCollisionObject* me;
        float depth = -1e-4f;
        glm::vec3 push{0.f};
    };
    Entry& e = *movers_.at(&cc);
    // This moves the mover's real collision object and leaves it there, so a move has to end with
    // PlaceMover.
    e.co->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(at)));
    btVector3 meLo;
    btVector3 meHi;
    e.shape->getAabb(e.co->getWorldTransform(), meLo, meHi);
    Callback cb(e.co.get());
    for (btCollisionObject* co : obstacles_) {
        btVector3 lo;
        btVector3 hi;
        co->getCollisionShape()->getAabb(co->getWorldTransform(), lo, hi);
        if (TestAabbAgainstAabb2(lo, hi, meLo, meHi)) {
            bt_.contactPairTest(e.co.get(), co, cb);
        }
    }
    return cb.push;
}

void PhysicsScene::PlaceMover(const CharacterController& cc) {
    PlaceEntry(*movers_.at(&cc), true);
}

const PhysicsScene::MoverRest* PhysicsScene::RestOf(const CharacterController& cc) const {
    const Entry& e = *movers_.at(&cc);
    return e.rest ? &*e.rest : nullptr;
}

// Needs a kept rest. If neither the scene's stamp nor the parenting count has changed, nothing can
// stand differently. Otherwise it searches again at the place of the original search, with the
// same reach, and compares marks. Parenting is counted separately because it decides what blocks a
// mover but raises no stamp.
bool PhysicsScene::RestObstaclesHold(const CharacterController& cc) {
    MoverRest& rest = *movers_.at(&cc)->rest;
    const std::uint64_t parenting = cc.world().parentingCount();
    if (rest.sceneStamp == stamp_ && rest.parenting == parenting) {
        return true;
    }
    GatherMoverObstacles(cc, rest.center, rest.reach);
    if (!(MarkObstacles() == rest.obstacles)) {
        return false;
    }
    // Noted so that the next call can take the short way until something changes again.
    rest.sceneStamp = stamp_;
    rest.parenting = parenting;
    return true;
}

// Fills in the scene stamp and parenting count itself, so callers need not set them.
void PhysicsScene::KeepRest(const CharacterController& cc, MoverRest rest) {
    rest.sceneStamp = stamp_;
    rest.parenting = cc.world().parentingCount();
    movers_.at(&cc)->rest = std::move(rest);
}

void PhysicsScene::ForgetRest(const CharacterController& cc) {
    movers_.at(&cc)->rest.reset();
}

}  // namespace ff
