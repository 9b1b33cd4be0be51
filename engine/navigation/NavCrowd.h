#pragma once

#include "engine/navigation/NavMesh.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ff {

// How hard an agent works to steer around the others.
enum class NavAvoidance : std::uint8_t { None, Low, Medium, High };

struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.f;
    float speed = 3.5f;        // top speed, units per second
    float acceleration = 8.f;  // units per second squared, also used to brake
    float stoppingDistance = 0.f;
    // Slows down ahead of the destination so the agent comes to rest at the stopping distance.
    bool autoBraking = true;
    NavAvoidance avoidance = NavAvoidance::Medium;
    // Follows its route alone instead of walking in the crowd: it does not steer around the
    // others, and costs a small share of a crowd agent (decor that only has to get somewhere).
    // Two walking alone that overlap are moved apart along the mesh. Fixed when the agent is
    // added.
    bool walksAlone = false;
};

// Names an agent of one crowd; reads as gone once the agent is removed, even if its slot is
// reused.
struct NavAgentId {
    int slot = -1;
    std::uint32_t generation = 0;
    bool valid() const { return slot >= 0; }
    bool operator==(const NavAgentId&) const = default;
};

// Agents walking a navigation mesh together, avoiding each other. Stepped by Update; main
// thread only.
class NavCrowd {
  public:
    // Agents are placed on the mesh within this distance of the asked-for position.
    static constexpr float kPlacementDistance = 2.f;
    // An agent this close to the end of its path counts as arrived, whatever its stopping
    // distance.
    static constexpr float kArrivalDistance = 0.05f;

    // The mesh must not be null; the crowd keeps it alive.
    explicit NavCrowd(std::shared_ptr<NavMesh> mesh, int capacity = 256);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Places a new agent at the nearest mesh point; none when the crowd is full (agents that
    // walk alone take no room in it) or no mesh point lies within kPlacementDistance.
    std::optional<NavAgentId> AddAgent(glm::vec3 position, const NavAgentParams& params);
    void RemoveAgent(NavAgentId id);
    bool Contains(NavAgentId id) const;
    int agentCount() const { return agentCount_; }
    // How many agents it holds that walk in the crowd.
    int capacity() const;

    const NavAgentParams* Params(NavAgentId id) const;
    void SetParams(NavAgentId id, const NavAgentParams& params);
    void SetSpeed(NavAgentId id, float speed);

    // Heads for the mesh point nearest the target (a partial path when it cannot be
    // reached). False for an unknown agent. A crowd agent's path is searched in its next
    // step; an agent walking alone has its path at once.
    bool SetDestination(NavAgentId id, glm::vec3 target);
    // Drops the destination; the agent slows to a halt.
    void ResetPath(NavAgentId id);
    // A stopped agent stands still at once and keeps its path; resuming walks on.
    void SetStopped(NavAgentId id, bool stopped);
    bool IsStopped(NavAgentId id) const;
    // Moves the agent to the nearest mesh point at once, dropping its path. False (and no
    // move) when no mesh point lies within kPlacementDistance.
    bool Warp(NavAgentId id, glm::vec3 position);

    glm::vec3 Position(NavAgentId id) const;
    glm::vec3 Velocity(NavAgentId id) const;
    std::optional<glm::vec3> Destination(NavAgentId id) const;
    // Length of the path still to walk; 0 with no path (or a path that failed), the straight
    // distance while the path is being searched.
    float RemainingDistance(NavAgentId id) const;
    bool HasPath(NavAgentId id) const;
    bool PathPending(NavAgentId id) const;
    NavPathStatus PathStatus(NavAgentId id) const;
    bool IsOnMesh(NavAgentId id) const;

    // Moves every agent by dt seconds.
    void Update(float dt);

    const NavMesh& mesh() const { return *mesh_; }

  private:
    struct Impl;
    int AddToCrowd(glm::vec3 position, const NavAgentParams& params);
    void StepCrowd(float dt);
    void StepWalkers(float dt);
    void MakeRoom(float dt);
    std::shared_ptr<NavMesh> mesh_;
    std::unique_ptr<Impl> impl_;
    int agentCount_ = 0;
};

}  // namespace ff
