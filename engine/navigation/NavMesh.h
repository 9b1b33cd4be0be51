#pragma once

#include "engine/navigation/NavGeometry.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ff {

class Random;

// How finely the ground is sampled and which agent the mesh is cut for. Lengths in world
// units, the slope in degrees.
struct NavMeshBuildSettings {
    float cellSize = 0.2f;     // horizontal sample spacing
    float cellHeight = 0.1f;   // vertical sample spacing
    float agentRadius = 0.5f;  // the mesh keeps this far from walls and obstacles
    float agentHeight = 2.f;   // clearance needed under ceilings
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.f;
    float minRegionArea = 2.f;  // islands smaller than this (square units) are dropped
    float maxEdgeLength = 12.f;
};

enum class NavPathStatus { Complete, Partial, None };

// A walkable route as its corner points, from the start to the end (both on the mesh).
struct NavPath {
    NavPathStatus status = NavPathStatus::None;
    std::vector<glm::vec3> corners;
};

class NavMesh;

// The outcome of a build: a mesh, or a message naming the source and what was wrong.
struct NavMeshBuildResult {
    std::shared_ptr<NavMesh> mesh;
    std::string error;
    // The mesh's tile as built, for keeping it (empty for a mesh read back from one).
    std::vector<unsigned char> tile;
    bool ok() const { return mesh != nullptr; }
};

// A single-tile navigation mesh with its queries. Queries share one search state: main
// thread only.
class NavMesh {
  public:
    struct Impl;

    // `source` names the level or entry the geometry came from; it leads every error message.
    static NavMeshBuildResult Build(const NavGeometry& geometry,
                                    const NavMeshBuildSettings& settings, std::string_view source);
    // The mesh of a tile a build gave, built with these settings; an error when the tile is
    // not one.
    static NavMeshBuildResult FromTile(std::span<const unsigned char> tile,
                                       const NavMeshBuildSettings& settings,
                                       std::string_view source);

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The nearest mesh point within maxDistance (a sphere) of the point.
    std::optional<glm::vec3> SamplePosition(glm::vec3 point, float maxDistance) const;
    // The nearest mesh point at any distance; none only for an empty mesh.
    std::optional<glm::vec3> FindNearest(glm::vec3 point) const;
    // True when the point lies over the mesh and within tolerance of its surface height.
    bool IsOnMesh(glm::vec3 point, float tolerance) const;
    // Both ends are first moved to the mesh: the start must lie within snapDistance of it;
    // an end farther away than that is replaced by its nearest mesh point and the path is
    // partial. A path that cannot reach the end stops at the closest reachable point.
    NavPath CalculatePath(glm::vec3 from, glm::vec3 to, float snapDistance = 2.f) const;
    // The same into `path`, reusing its storage (for queries repeated every few frames).
    void CalculatePath(glm::vec3 from, glm::vec3 to, NavPath& path, float snapDistance = 2.f) const;
    // A point drawn uniformly over the mesh area.
    std::optional<glm::vec3> RandomPoint(Random& random) const;

    int polygonCount() const;
    const NavMeshBuildSettings& settings() const;
    const std::string& source() const;
    // No other mesh of the run has it, even one made where this one was: a mesh never changes,
    // so an answer kept with its serial holds while the serial is the same.
    std::uint64_t serial() const { return serial_; }

  private:
    friend class NavCrowd;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    // Takes the tile (allocated by Detour) whatever the outcome.
    static NavMeshBuildResult FromOwnedTile(unsigned char* data, int dataSize,
                                            const NavMeshBuildSettings& settings,
                                            std::string_view source);
    Impl& impl() const { return *impl_; }

    std::unique_ptr<Impl> impl_;
    std::uint64_t serial_;
};

}  // namespace ff
