/*
 * Keeps an object's transform and its agent in the navigation crowd in step, in both directions.
 * Before a crowd step, PullTransform turns an outside move of the object into a warp; after it,
 * PushTransform copies the agent's position back and turns the object by a limited angle. Setters
 * and queries reach the crowd through Crowd(), and without one the queries answer with neutral
 * values. Position, rotation and heading are remembered together with the local value and parent
 * state they belong to, so an agent that stands or walks straight skips repeated transform work.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace ff {

namespace {

// A move of the object by less than this is rounding in the transform, not a warp.
constexpr float kMovedEpsilon = 1e-3f;

// Keeps the fresh value and the one before it.
template <typename T>
const T& Remember(std::array<std::optional<T>, 2>& last, const T& fresh) {
    // Shifting first drops the older entry. The returned reference points into the array, so it is
    // good only until the next call on the same array.
    last[1] = last[0];
    last[0] = fresh;
    return *last[0];
}

}  // namespace

template <typename T>
NavMeshAgent::Seen<T> NavMeshAgent::Seen<T>::Of(const Transform& t, const T& local) {
    const Transform* parent = t.parent();
    return {parent, parent != nullptr ? parent->changeCount() : 0u, local};
}

template <typename T>
inline bool NavMeshAgent::Seen<T>::Holds(const Transform& t, const T& now) const {
    // The parent is compared first, so the stored pointer is dereferenced only when it equals the
    // transform's current parent.
    return t.parent() == parent && SameBits(now, local) &&
           (parent == nullptr || parent->changeCount() == parentChanges);
}

NavCrowd* NavMeshAgent::Crowd() const {
    // Testing the id here lets callers use *id_ whenever the result is not null.
    return id_ && system_ != nullptr ? system_->crowd() : nullptr;
}

void NavMeshAgent::SetParams(const NavAgentParams& params) {
    // Stored even without an agent, because Place hands these to the next one it adds.
    params_ = params;
    if (NavCrowd* c = Crowd()) {
        c->SetParams(*id_, params_);
    }
}

void NavMeshAgent::SetSpeed(float speed) {
    NavAgentParams p = params_;
    p.speed = speed;
    SetParams(p);
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    NavAgentParams p = params_;
    p.acceleration = acceleration;
    SetParams(p);
}

void NavMeshAgent::SetStoppingDistance(float distance) {
    NavAgentParams p = params_;
    p.stoppingDistance = distance;
    SetParams(p);
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
    // Retries a placement that failed earlier, for instance because there was no crowd yet. While
    // disabled, Place does nothing.
    if (!id_) {
        Place();
    }
    NavCrowd* c = Crowd();
    if (c == nullptr || !c->SetDestination(*id_, target)) {
        Log::Error("NavMeshAgent on \"" + gameObject().name() + "\": not on a navigation mesh");
        return false;
    }
    return true;
}

void NavMeshAgent::ResetPath() {
    if (NavCrowd* c = Crowd()) {
        c->ResetPath(*id_);
    }
}

void NavMeshAgent::SetStopped(bool stopped) {
    stopped_ = stopped;
    if (NavCrowd* c = Crowd()) {
        c->SetStopped(*id_, stopped);
    }
}

bool NavMeshAgent::Warp(glm::vec3 position) {
    if (NavCrowd* c = Crowd()) {
        if (!c->Warp(*id_, position)) {
            return false;
        }
        // The object takes the position the crowd reports, which need not be the one asked for.
        WriteTransform();
        return true;
    }
    transform().SetPosition(position);
    written_ = transform().position();
    put_.reset();
    if (system_ != nullptr) {
        Place();
        return id_.has_value();
    }
    // A disabled component has no agent, so the answer is only whether the mesh has a point within
    // placement distance.
    const NavigationSystem* nav = world().GetService<NavigationSystem>();
    return nav != nullptr && nav->mesh() != nullptr &&
           nav->mesh()->SamplePosition(position, NavCrowd::kPlacementDistance).has_value();
}

bool NavMeshAgent::isOnNavMesh() const {
    const NavCrowd* c = Crowd();
    return c != nullptr && c->IsOnMesh(*id_);
}

glm::vec3 NavMeshAgent::velocity() const {
    const NavCrowd* c = Crowd();
    return c != nullptr ? c->Velocity(*id_) : glm::vec3(0.f);
}

std::optional<glm::vec3> NavMeshAgent::destination() const {
    const NavCrowd* c = Crowd();
    return c != nullptr ? c->Destination(*id_) : std::nullopt;
}

float NavMeshAgent::remainingDistance() const {
    const NavCrowd* c = Crowd();
    return c != nullptr ? c->RemainingDistance(*id_) : 0.f;
}

bool NavMeshAgent::hasPath() const {
    const NavCrowd* c = Crowd();
    return c != nullptr && c->HasPath(*id_);
}

bool NavMeshAgent::pathPending() const {
    const NavCrowd* c = Crowd();
    return c != nullptr && c->PathPending(*id_);
}

NavPathStatus NavMeshAgent::pathStatus() const {
    const NavCrowd* c = Crowd();
    return c != nullptr ? c->PathStatus(*id_) : NavPathStatus::None;
}

void NavMeshAgent::OnEnable() {
    system_ = world().GetService<NavigationSystem>();
    if (system_ != nullptr) {
        system_->Attach(*this);
        Place();
    }
}

void NavMeshAgent::OnDisable() {
    // Removal comes before the id and system are cleared, since Crowd() needs both.
    if (NavCrowd* c = Crowd()) {
        c->RemoveAgent(*id_);
    }
    id_.reset();
    if (system_ != nullptr) {
        system_->Detach(*this);
        system_ = nullptr;
    }
}

void NavMeshAgent::Place() {
    NavCrowd* crowd = system_ != nullptr ? system_->crowd() : nullptr;
    if (crowd == nullptr) {
        return;
    }
    id_ = crowd->AddAgent(transform().position(), params_);
    if (id_) {
        // A fresh agent knows nothing of an earlier SetStopped, so the flag is applied again.
        crowd->SetStopped(*id_, stopped_);
        WriteTransform();
    }
}

void NavMeshAgent::PullTransform() {
    NavCrowd* c = Crowd();
    if (c == nullptr) {
        return;
    }
    const Transform& t = transform();
    // Still where it was put: nothing else moved it.
    if (put_ && put_->kept.Holds(t, t.localPosition())) {
        return;
    }
    const glm::vec3 p = t.position();
    // World positions are compared, so a moved parent counts too. If the warp fails, the object
    // stays put until the next PushTransform returns it to the agent.
    if (glm::distance(p, written_) > kMovedEpsilon && c->Warp(*id_, p)) {
        WriteTransform();
    }
}

void NavMeshAgent::PushTransform(float dt) {
    NavCrowd* c = Crowd();
    if (c == nullptr) {
        return;
    }
    const glm::vec3 v = c->Velocity(*id_);
    // Below 0.01 units per second horizontally (squared, 1e-4) the direction means little, so only
    // the position is written. The guard also keeps the clamp bounds below in order.
    if (angularSpeed_ <= 0.f || dt <= 0.f || v.x * v.x + v.z * v.z < 1e-4f) {
        WriteTransform();
        return;
    }
    const float current = Heading();
    const float wanted = glm::degrees(std::atan2(v.x, v.z));
    // Takes the short way round: from 170 to -170 the difference of -340 becomes 20. At 120
    // degrees per second and dt 0.05 the step is then cut to 6, giving 176.
    const float turn = std::remainder(wanted - current, 360.f);
    const float step = std::clamp(turn, -angularSpeed_ * dt, angularSpeed_ * dt);
    const glm::quat rotation = Facing(current + step);
    WriteTransform(&rotation);
}

float NavMeshAgent::Heading() {
    const Transform& t = transform();
    const glm::quat local = t.localRotation();
    for (const std::optional<HeadingRead>& h : headings_) {
        if (h && h->rotation.Holds(t, local)) {
            return h->degrees;
        }
    }
    const glm::vec3 f = t.rotation() * kForward;
    return Remember(headings_,
                    HeadingRead{Seen<glm::quat>::Of(t, local), glm::degrees(std::atan2(f.x, f.z))})
        .degrees;
}

glm::quat NavMeshAgent::Facing(float degrees) {
    for (const std::optional<Turn>& f : facings_) {
        if (f && SameBits(degrees, f->degrees)) {
            return f->rotation;
        }
    }
    // Only the vertical angle is set, so pitch and roll are not carried over from the object's old
    // rotation.
    return Remember(facings_, Turn{QuatFromEuler(glm::vec3(0.f, degrees, 0.f)), degrees}).rotation;
}

void NavMeshAgent::WriteTransform(const glm::quat* rotation) {
    Transform& t = transform();
    // Callers must hold a placed agent, as the crowd and id are used unchecked.
    PutAt(t, Crowd()->Position(*id_));
    if (rotation != nullptr) {
        TurnTo(t, *rotation);
    }
}

void NavMeshAgent::PutAt(Transform& t, glm::vec3 p) {
    if (put_ && SameBits(p, put_->value) && put_->kept.Holds(t, t.localPosition())) {
        return;
    }
    t.SetPosition(p);
    // A root object is where it was put; under a parent the round trip may round.
    written_ = t.parent() == nullptr ? p : t.position();
    // The local position is read back after the write, so the record holds what the transform
    // really kept.
    put_ = Given<glm::vec3>{p, Seen<glm::vec3>::Of(t, t.localPosition())};
}

void NavMeshAgent::TurnTo(Transform& t, glm::quat r) {
    if (turned_ && SameBits(r, turned_->value) && turned_->kept.Holds(t, t.localRotation())) {
        return;
    }
    t.SetRotation(r);
    turned_ = Given<glm::quat>{r, Seen<glm::quat>::Of(t, t.localRotation())};
}

}  // namespace ff
