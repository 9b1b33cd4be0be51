/*
 * Moves agents over a navigation mesh, either in Detour's crowd, where they steer round each
 * other, or alone, each with a NavWalker. Both kinds share one slot list: the first entries match
 * the crowd's agent indices, and those behind them belong to the walkers. Update sets each crowd
 * agent's top speed, lets Detour step, checks for arrival, then steps the walkers and parts those
 * that overlap. Destination and arrival are kept in the slot, because an arrived crowd agent no
 * longer has a target in Detour.
 */
#include "engine/navigation/NavCrowd.h"

#include "engine/navigation/NavMeshImpl.h"
#include "engine/navigation/NavWalker.h"

#include <DetourCrowd.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ff {

namespace {

// Reaches far enough for the largest characters when the crowd looks for neighbours.
constexpr float kMaxAgentRadius = 1.5f;
// Within this many radii of the end of its path an agent stops avoiding and walks straight in.
constexpr float kFinalStretchRadii = 4.f;
// How fast two agents walking alone that overlap are moved apart, in units per second.
constexpr float kMakeRoomSpeed = 3.f;

glm::vec3 Vec(const float* p) {
    return glm::vec3(p[0], p[1], p[2]);
}

void Zero(float* v) {
    v[0] = v[1] = v[2] = 0.f;
}

// The states between a move request and its answer, while the corridor does not yet lead to the
// new target.
bool Pending(const dtCrowdAgent& ag) {
    return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

dtCrowdAgentParams ToDetour(const NavAgentParams& p) {
    const float reach = std::max(p.radius, 0.1f);
    dtCrowdAgentParams d{};
    d.radius = std::max(p.radius, 0.f);
    d.height = std::max(p.height, 0.01f);
    d.maxAcceleration = std::max(p.acceleration, 0.f);
    d.maxSpeed = std::max(p.speed, 0.f);
    d.collisionQueryRange = reach * 12.f;
    d.pathOptimizationRange = reach * 30.f;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (p.avoidance != NavAvoidance::None) {
        d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        d.separationWeight = 2.f;
        // The enum's number less one is the index of a quality set installed by the constructor,
        // so 1 selects set 0.
        d.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(p.avoidance) - 1);
    }
    return d;
}

}  // namespace

struct NavCrowd::Impl {
    struct CrowdDeleter {
        void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
    };
    struct Slot {
        // AddAgent raises this each time the slot is taken, so an id from an earlier use stops
        // matching.
        std::uint32_t generation = 0;
        bool used = false;
        bool stopped = false;
        // Set on arrival and cleared by a new destination, a path reset or a warp. While it is
        // set, RemainingDistance answers with arrivedRemaining and asks neither Detour nor the
        // walker.
        bool arrived = false;
        float arrivedRemaining = 0.f;
        // As the caller gave them, not clamped, except that walksAlone always tells which group
        // the agent is in. StepCrowd derives Detour's top speed from these on every step.
        NavAgentParams params;
        // The point on the mesh, not the one asked for. It stays set after arrival.
        std::optional<glm::vec3> destination;
        // Length of the path beyond the last steering corner, kept while that corner and the
        // path's end stay the same.
        struct Tail {
            dtPolyRef ref = 0;
            glm::vec3 from{0.f};
            glm::vec3 to{0.f};
            dtPolyRef last = 0;
            // Negative while nothing has been measured, which forces the first calculation.
            float length = -1.f;
        };
        mutable Tail tail;
        // Set for an agent that walks alone, outside the library's crowd.
        std::optional<NavWalker> walker;
        // Status of the walker's last calculated path; None when it has been given no way to go.
        NavPathStatus walkerPath = NavPathStatus::None;
    };

    // The mesh is kept alive by the NavCrowd's shared mesh_.
    const NavMesh::Impl& nav;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    // The crowd's slots, then those of the agents that walk alone.
    std::vector<Slot> slots;
    // Counts only agents in Detour's crowd, so StepCrowd can return at once when all agents walk
    // alone.
    int inCrowd = 0;
    // Working storage for PathLength, reused to save allocations. Because const queries write to
    // it, two threads must not ask for remaining distances at the same time.
    mutable std::vector<glm::vec3> corners;
    NavPath route;

    explicit Impl(const NavMesh::Impl& n) : nav(n) {}

    Slot* Find(NavAgentId id) {
        return const_cast<Slot*>(static_cast<const Impl*>(this)->Find(id));
    }
    const Slot* Find(NavAgentId id) const {
        if (id.slot < 0 || id.slot >= static_cast<int>(slots.size())) {
            return nullptr;
        }
        const Slot& s = slots[static_cast<std::size_t>(id.slot)];
        // After slot 3 is freed and taken again its generation goes from 1 to 2, so an id holding
        // 3 and 1 finds nothing.
        return s.used && s.generation == id.generation ? &s : nullptr;
    }
    // Only for an id that Find has accepted and whose slot has no walker; a walker's slot number
    // lies beyond the crowd's agents.
    dtCrowdAgent& Agent(NavAgentId id) const { return *crowd->getEditableAgent(id.slot); }

    // Path length from the agent through its steering corners. Exact when those corners reach
    // the end of the path; otherwise a lower bound and `exact` is false.
    static float CornerDistance(const dtCrowdAgent& ag, bool& exact) {
        glm::vec3 at = Vec(ag.npos);
        // With no corners to steer by, the straight line to the corridor's target counts as the
        // whole way.
        if (ag.ncorners == 0) {
            exact = true;
            return glm::distance(at, Vec(ag.corridor.getTarget()));
        }
        float length = 0.f;
        // An agent at x = 0 with corners at 3 and 7 gets 3 + 4 = 7. Detour hands out only the next
        // few corners, so the last one may lie short of the goal; its end flag tells.
        for (int i = 0; i < ag.ncorners; ++i) {
            const glm::vec3 c = Vec(&ag.cornerVerts[3 * i]);
            length += glm::distance(at, c);
            at = c;
        }
        exact = (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
        return length;
    }

    // Adds the part beyond the last corner when the corners stop short. That part is measured once
    // and kept, because an agent walking toward the same corner changes only the near part: 7 to
    // the corner and a kept 20 give 27, and later 5 and 20 give 25.
    float PathLength(const dtCrowdAgent& ag, const Slot& s) const {
        bool exact = false;
        const float quick = CornerDistance(ag, exact);
        if (exact) {
            return quick;
        }
        const int k = ag.ncorners - 1;
        const glm::vec3 from = Vec(&ag.cornerVerts[3 * k]);
        const glm::vec3 to = Vec(ag.corridor.getTarget());
        const dtPolyRef ref = ag.cornerPolys[k];
        Slot::Tail& tail = s.tail;
        if (tail.length < 0.f || tail.ref != ref || tail.from != from || tail.to != to ||
            tail.last != ag.corridor.getLastPoly()) {
            // The rest of the path runs from that corner through the polygons it enters.
            const dtPolyRef* path = ag.corridor.getPath();
            const int count = ag.corridor.getPathCount();
            // The search gives the corner's place in the corridor, so only the polygons from there
            // on are measured. If the polygon is not in it, or no straight path comes out, the
            // caller gets the lower bound and the kept tail is left as it was.
            const int start = static_cast<int>(std::find(path, path + count, ref) - path);
            if (start == count ||
                !nav.StraightPath(from, to, path + start, count - start, corners)) {
                return quick;
            }
            tail = Slot::Tail{ref, from, to, ag.corridor.getLastPoly(), 0.f};
            // Adds up the legs between neighbouring corners; fewer than two corners leave the
            // length at 0.
            for (std::size_t i = 1; i < corners.size(); ++i) {
                tail.length += glm::distance(corners[i - 1], corners[i]);
            }
        }
        return quick + tail.length;
    }

    // Past the crowd's own slots: those of the agents that walk alone.
    std::vector<Slot>::iterator FirstWalker() { return slots.begin() + crowd->getAgentCount(); }

    // Within its stopping distance of the end (or the arrival distance, when that is less) an
    // agent has arrived: it stands, and reports what it had left.
    static bool ArrivesAt(Slot& s, float remaining) {
        if (remaining > std::max(s.params.stoppingDistance, kArrivalDistance)) {
            return false;
        }
        s.arrived = true;
        // Never more than the stopping distance, so a caller comparing the two sees the agent as
        // arrived. With a stopping distance of 2, stopping at 1.8 reports 1.8; with 0, anything
        // within kArrivalDistance reports 0.
        s.arrivedRemaining = std::min(remaining, s.params.stoppingDistance);
        return true;
    }

    // Reuses a freed slot before adding one, so walkers have no fixed limit. Growing the list can
    // move it, so no Slot reference may be held across this call.
    int FreeWalkerSlot() {
        const auto free =
            std::find_if(FirstWalker(), slots.end(), [](const Slot& s) { return !s.used; });
        if (free == slots.end()) {
            slots.emplace_back();
            return static_cast<int>(slots.size()) - 1;
        }
        return static_cast<int>(free - slots.begin());
    }

    // Two agents walking alone that overlap step apart, a little each frame, along the mesh;
    // one that is stopped stands its ground and the other makes all the room.
    void MakeRoom(Slot& a, Slot& b, float dt) const {
        glm::vec3 apart = b.walker->position() - a.walker->position();
        // Overlap is judged on the ground plane only; a difference in height does not count.
        apart.y = 0.f;
        const float reach = std::max(a.params.radius, 0.f) + std::max(b.params.radius, 0.f);
        const float gap = glm::length(apart);
        if (!(gap >= reach) && !(a.stopped && b.stopped)) {
            StepApart(a, b, apart, gap, reach, dt);
        }
    }

    // Out of the pairs' loop: most pairs stand apart.
    void StepApart(Slot& a, Slot& b, glm::vec3 apart, float gap, float reach, float dt) const {
        // Two in one spot part along x, the older one to the left.
        apart = gap > 1e-4f ? apart / gap : glm::vec3(1.f, 0.f, 0.f);
        // With a reach of 1, a gap of 0.8 and a dt of 0.02, the pair parts by 0.06, or 0.03 each.
        // With a dt of 0.1 the limit would be 0.3, so the missing 0.2 is used and they do not
        // overshoot.
        const float step = std::min(reach - gap, kMakeRoomSpeed * dt);
        const float shareA = a.stopped ? 0.f : (b.stopped ? 1.f : 0.5f);
        Shift(a, -apart * (step * shareA));
        Shift(b, apart * (step * (1.f - shareA)));
    }

    void Shift(Slot& s, glm::vec3 by) const {
        // The zero test spares a stopped agent the mesh query. MoveAlong supplies the end point,
        // so a push toward an edge is resolved on the mesh.
        if (by != glm::vec3(0.f)) {
            s.walker->Shift(nav.MoveAlong(s.walker->position(), s.walker->position() + by));
        }
    }

    // Clears the actual, the adjusted and the desired velocity together, so that Velocity reads
    // zero at once and the agent does not slow down over several steps.
    void Halt(dtCrowdAgent& ag) {
        Zero(ag.vel);
        Zero(ag.nvel);
        Zero(ag.dvel);
        ag.desiredSpeed = 0.f;
    }
};

NavCrowd::NavCrowd(std::shared_ptr<NavMesh> mesh, int capacity)
    : mesh_(std::move(mesh)), impl_(std::make_unique<Impl>(mesh_->impl())) {
    impl_->crowd.reset(dtAllocCrowd());
    // At least one agent is allocated even for a capacity of zero or less.
    impl_->crowd->init(std::max(capacity, 1), kMaxAgentRadius, mesh_->impl().mesh.get());
    // Low, medium and high quality sampling of the velocities around each agent.
    constexpr std::array<std::array<unsigned char, 3>, 3> kQuality = {{
        {5, 2, 1},
        {5, 2, 2},
        {7, 3, 3},
    }};
    for (std::size_t i = 0; i < kQuality.size(); ++i) {
        // Each set begins as a copy of set 0, so fields not named here keep the values found
        // there. The four that are set are overwritten every time, so changing set 0 first does
        // not leak into the others.
        dtObstacleAvoidanceParams p = *impl_->crowd->getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = kQuality[i][0];
        p.adaptiveRings = kQuality[i][1];
        p.adaptiveDepth = kQuality[i][2];
        impl_->crowd->setObstacleAvoidanceParams(static_cast<int>(i), &p);
    }
    // One slot for each crowd agent, so a slot's number is also Detour's index. Walkers are added
    // behind these.
    impl_->slots.resize(static_cast<std::size_t>(impl_->crowd->getAgentCount()));
}

NavCrowd::~NavCrowd() = default;

// The limit for agents in the crowd; those that walk alone do not count toward it.
int NavCrowd::capacity() const {
    return impl_->crowd->getAgentCount();
}

// Gives nothing when no mesh lies within kPlacementDistance of the position or the crowd is full.
// The agent starts at the nearest point on the mesh, not at the position given.
std::optional<NavAgentId> NavCrowd::AddAgent(glm::vec3 position, const NavAgentParams& params) {
    const auto hit = impl_->nav.Nearest(position, kPlacementDistance);
    if (!hit) {
        return std::nullopt;
    }
    const int index = params.walksAlone ? impl_->FreeWalkerSlot() : AddToCrowd(hit->point, params);
    if (index < 0) {
        return std::nullopt;
    }
    Impl::Slot& s = impl_->slots[static_cast<std::size_t>(index)];
    // Read before the slot is wiped. The wipe drops the former agent's destination, tail and
    // walker, but the generation has to carry on for old ids to stay invalid.
    const std::uint32_t generation = s.generation + 1;
    s = Impl::Slot{};
    s.generation = generation;
    s.used = true;
    s.params = params;
    if (params.walksAlone) {
        s.walker.emplace(hit->point);
    }
    ++agentCount_;
    return NavAgentId{index, generation};
}

int NavCrowd::AddToCrowd(glm::vec3 position, const NavAgentParams& params) {
    const dtCrowdAgentParams dp = ToDetour(params);
    const int index = impl_->crowd->addAgent(&position.x, &dp);
    // Detour answers -1 when it has no free agent, and that must not be counted.
    impl_->inCrowd += index >= 0 ? 1 : 0;
    return index;
}

void NavCrowd::RemoveAgent(NavAgentId id) {
    if (Impl::Slot* s = impl_->Find(id)) {
        if (!s->walker) {
            impl_->crowd->removeAgent(id.slot);
            --impl_->inCrowd;
        }
        // The rest of the slot stays until AddAgent wipes it, so loops over the slots have to test
        // used first.
        s->used = false;
        --agentCount_;
    }
}

bool NavCrowd::Contains(NavAgentId id) const {
    return impl_->Find(id) != nullptr;
}

const NavAgentParams* NavCrowd::Params(NavAgentId id) const {
    const Impl::Slot* s = impl_->Find(id);
    // Points into the slot list, so it must not be kept across an AddAgent, which can move the
    // list.
    return s != nullptr ? &s->params : nullptr;
}

void NavCrowd::SetParams(NavAgentId id, const NavAgentParams& params) {
    if (Impl::Slot* s = impl_->Find(id)) {
        s->params = params;
        // The group is settled when the agent is added, because its slot number depends on it; a
        // different value passed here is overruled.
        s->params.walksAlone = s->walker.has_value();
        if (!s->walker) {
            const dtCrowdAgentParams dp = ToDetour(s->params);
            impl_->crowd->updateAgentParameters(id.slot, &dp);
        }
    }
}

void NavCrowd::SetSpeed(NavAgentId id, float speed) {
    if (const NavAgentParams* p = Params(id)) {
        // Changed on a copy, since p points at the very params that SetParams writes.
        NavAgentParams changed = *p;
        changed.speed = speed;
        SetParams(id, changed);
    }
}

// The target may lie any distance from the mesh; the agent goes to the nearest point on it. A
// walker's path is calculated here at once, while Detour answers a crowd agent's request in later
// updates. When this returns false the earlier destination still stands.
bool NavCrowd::SetDestination(NavAgentId id, glm::vec3 target) {
    Impl::Slot* s = impl_->Find(id);
    if (s == nullptr) {
        return false;
    }
    const auto hit = impl_->nav.NearestUnbounded(target);
    if (!hit) {
        return false;
    }
    if (s->walker) {
        mesh_->CalculatePath(s->walker->position(), hit->point, impl_->route, kPlacementDistance);
        s->walkerPath = impl_->route.status;
        s->walker->Follow(impl_->route.corners);
    } else if (!impl_->crowd->requestMoveTarget(id.slot, hit->ref, &hit->point.x)) {
        return false;
    }
    s->destination = hit->point;
    // Without this an agent that had arrived would go on reporting its old remaining distance, and
    // its next arrival would not be looked for. A stopped agent takes the destination but stays
    // where it is until released.
    s->arrived = false;
    return true;
}

void NavCrowd::ResetPath(NavAgentId id) {
    if (Impl::Slot* s = impl_->Find(id)) {
        if (s->walker) {
            s->walker->Brake();
            s->walkerPath = NavPathStatus::None;
        } else {
            impl_->crowd->resetMoveTarget(id.slot);
        }
        // Only the order to go somewhere is dropped; a stopped agent stays stopped.
        s->destination.reset();
        s->arrived = false;
    }
}

// Stopping keeps the destination and path, so the agent goes on once released. Releasing only
// clears the flag: StepCrowd works out a top speed again at the next update.
void NavCrowd::SetStopped(NavAgentId id, bool stopped) {
    if (Impl::Slot* s = impl_->Find(id)) {
        s->stopped = stopped;
        if (stopped && s->walker) {
            s->walker->Halt();
        } else if (stopped) {
            dtCrowdAgent& ag = impl_->Agent(id);
            impl_->Halt(ag);
            ag.params.maxSpeed = 0.f;
        }
    }
}

bool NavCrowd::IsStopped(NavAgentId id) const {
    const Impl::Slot* s = impl_->Find(id);
    return s != nullptr && s->stopped;
}

// Fails, leaving the agent untouched, when no mesh lies within kPlacementDistance. On success the
// old destination is gone, but a stopped agent remains stopped.
bool NavCrowd::Warp(NavAgentId id, glm::vec3 position) {
    Impl::Slot* s = impl_->Find(id);
    if (s == nullptr) {
        return false;
    }
    const auto hit = impl_->nav.Nearest(position, kPlacementDistance);
    if (!hit) {
        return false;
    }
    s->destination.reset();
    s->arrived = false;
    if (s->walker) {
        s->walker->Place(hit->point);
        s->walkerPath = NavPathStatus::None;
        return true;
    }
    impl_->crowd->resetMoveTarget(id.slot);
    dtCrowdAgent& ag = impl_->Agent(id);
    // The same fresh start the crowd gives an agent it adds.
    ag.corridor.reset(hit->ref, &hit->point.x);
    // The nearby walls, neighbours and corners held by the agent belong to the place it left, so
    // they are emptied and gathered anew.
    ag.boundary.reset();
    ag.partial = false;
    ag.topologyOptTime = 0.f;
    ag.targetReplanTime = 0.f;
    ag.nneis = 0;
    ag.ncorners = 0;
    std::copy_n(&hit->point.x, 3, ag.npos);
    // Brings back an agent that Detour had marked invalid for having no polygon under it.
    ag.state = DT_CROWDAGENT_STATE_WALKING;
    impl_->Halt(ag);
    return true;
}

glm::vec3 NavCrowd::Position(NavAgentId id) const {
    const Impl::Slot* s = impl_->Find(id);
    if (s == nullptr) {
        // An unknown id gives the origin, which is also a possible position; Contains tells the
        // two apart.
        return glm::vec3(0.f);
    }
    return s->walker ? s->walker->position() : Vec(impl_->Agent(id).npos);
}

glm::vec3 NavCrowd::Velocity(NavAgentId id) const {
    const Impl::Slot* s = impl_->Find(id);
    if (s == nullptr) {
        return glm::vec3(0.f);
    }
    return s->walker ? s->walker->velocity() : Vec(impl_->Agent(id).vel);
}

std::optional<glm::vec3> NavCrowd::Destination(NavAgentId id) const {
    const Impl::Slot* s = impl_->Find(id);
    return s != nullptr ? s->destination : std::nullopt;
}

float NavCrowd::RemainingDistance(NavAgentId id) const {
    const Impl::Slot* s = impl_->Find(id);
    if (s == nullptr || !s->destination) {
        return 0.f;
    }
    // Comes ahead of the target states, because arrival resets Detour's target and the checks
    // below would then give 0.
    if (s->arrived) {
        return s->arrivedRemaining;
    }
    if (s->walker) {
        return s->walker->remaining();
    }
    const dtCrowdAgent& ag = impl_->Agent(id);
    if (Pending(ag)) {
        // No corridor to the new target exists yet, so the straight line stands in and may be
        // shorter than the way turns out to be.
        return glm::distance(Vec(ag.npos), *s->destination);
    }
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) {
        return 0.f;
    }
    return impl_->PathLength(ag, *s);
}

bool NavCrowd::HasPath(NavAgentId id) const {
    const Impl::Slot* s = impl_->Find(id);
    if (s == nullptr || !s->destination) {
        return false;
    }
    if (s->walker) {
        return s->walkerPath != NavPathStatus::None;
    }
    // An arrived crowd agent still counts as having a path, though its target has been reset. A
    // walker needs no such case, since arrival leaves walkerPath alone.
    return s->arrived || impl_->Agent(id).targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavCrowd::PathPending(NavAgentId id) const {
    const Impl::Slot* s = impl_->Find(id);
    // False for walkers in every state, since their path is ready when SetDestination returns.
    return s != nullptr && !s->walker && s->destination && !s->arrived && Pending(impl_->Agent(id));
}

NavPathStatus NavCrowd::PathStatus(NavAgentId id) const {
    if (!HasPath(id)) {
        return NavPathStatus::None;
    }
    // The slot needs no null test here, because HasPath has already turned away unknown ids.
    if (const Impl::Slot* s = impl_->Find(id); s->walker) {
        return s->walkerPath;
    }
    return impl_->Agent(id).partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

bool NavCrowd::IsOnMesh(NavAgentId id) const {
    const Impl::Slot* s = impl_->Find(id);
    return s != nullptr && (s->walker || impl_->Agent(id).state == DT_CROWDAGENT_STATE_WALKING);
}

void NavCrowd::Update(float dt) {
    // Written so that a dt that is not a number is turned away as well.
    if (!(dt > 0.f) || agentCount_ == 0) {
        return;
    }
    StepCrowd(dt);
    StepWalkers(dt);
}

void NavCrowd::StepCrowd(float dt) {
    if (impl_->inCrowd == 0) {
        return;
    }
    const int n = impl_->crowd->getAgentCount();
    // Top speed for this step: none while stopped; with braking, no faster than lets the
    // agent halt at its stopping distance.
    for (int i = 0; i < n; ++i) {
        const Impl::Slot& s = impl_->slots[static_cast<std::size_t>(i)];
        if (!s.used) {
            continue;
        }
        dtCrowdAgent& ag = *impl_->crowd->getEditableAgent(i);
        float speed = s.stopped ? 0.f : std::max(s.params.speed, 0.f);
        bool exact = false;
        // Corners mean something only with a valid target. Otherwise exact stays false and the
        // large value goes unused.
        const float d = ag.targetState == DT_CROWDAGENT_TARGET_VALID
                            ? Impl::CornerDistance(ag, exact)
                            : std::numeric_limits<float>::max();
        // Braking needs the exact distance; a lower bound would slow the agent at corners far from
        // its goal.
        if (exact && s.params.autoBraking) {
            // The speed from which the agent can stop within the room left, the root of 2 ×
            // acceleration × room: at 8 and 1 unit it is 4. Adding kArrivalDistance keeps the
            // speed above zero at the stopping distance itself, so the agent does cross the
            // arrival limit.
            const float room = std::max(d - s.params.stoppingDistance + kArrivalDistance, 0.f);
            speed = std::min(speed, std::sqrt(2.f * std::max(s.params.acceleration, 0.f) * room));
        }
        ag.params.maxSpeed = speed;
        // Avoidance keeps clear of the mesh's edges too, so on the last stretch it would hold
        // the agent off a destination on an edge; the others are still pushed apart.
        if (s.params.avoidance != NavAvoidance::None) {
            // A radius of 0.5 starts the last stretch 2 units from the end, and smaller radii
            // count as at least 0.25, which gives 1. The flag is put back outside it, since the
            // change would otherwise last into the next journey.
            const bool finalStretch =
                exact && d < kFinalStretchRadii * std::max(s.params.radius, 0.25f);
            ag.params.updateFlags = static_cast<unsigned char>(
                finalStretch ? ag.params.updateFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE
                             : ag.params.updateFlags | DT_CROWD_OBSTACLE_AVOIDANCE);
        }
    }
    impl_->crowd->update(dt, nullptr);

    for (int i = 0; i < n; ++i) {
        Impl::Slot& s = impl_->slots[static_cast<std::size_t>(i)];
        if (!s.used || s.stopped || s.arrived) {
            continue;
        }
        dtCrowdAgent& ag = *impl_->crowd->getEditableAgent(i);
        if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) {
            continue;
        }
        // Measured again, because Detour's update has moved the agent and its corners.
        bool exact = false;
        const float d = Impl::CornerDistance(ag, exact);
        if (exact && Impl::ArrivesAt(s, d)) {
            // Takes the target away so that Detour stops steering. The slot's destination stays,
            // and with arrived it answers the queries from now on.
            impl_->crowd->resetMoveTarget(i);
            impl_->Halt(ag);
        }
    }
}

void NavCrowd::StepWalkers(float dt) {
    for (auto it = impl_->FirstWalker(); it != impl_->slots.end(); ++it) {
        Impl::Slot& s = *it;
        if (!s.used || s.stopped) {
            continue;
        }
        NavWalker& w = *s.walker;
        const NavAgentParams& p = s.params;
        // Aims a little inside the stopping distance, by kArrivalDistance, so the walker does not
        // come to rest just short of being counted as arrived. The result is negative for a
        // stopping distance of 0.
        w.Step(dt, p.speed, std::max(p.acceleration, 0.f), p.autoBraking,
               p.stoppingDistance - kArrivalDistance);
        if (s.destination && !s.arrived && Impl::ArrivesAt(s, w.remaining())) {
            w.Place(w.position());
        }
    }
    // Follows the loop, so overlaps are judged once every walker has taken its step. Stopped
    // walkers were passed over above but can still be in a pair.
    MakeRoom(dt);
}

void NavCrowd::MakeRoom(float dt) {
    for (auto a = impl_->FirstWalker(); a != impl_->slots.end(); ++a) {
        if (!a->used) {
            continue;
        }
        // Starts behind a, so each pair is handled once and no walker meets itself. The work grows
        // with the square of the number of walker slots.
        for (auto b = a + 1; b != impl_->slots.end(); ++b) {
            if (b->used) {
                impl_->MakeRoom(*a, *b, dt);
            }
        }
    }
}

}  // namespace ff
