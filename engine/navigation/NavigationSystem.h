#pragma once

#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshCache.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ff {

class NavMeshAgent;
class World;

// The scene's navigation: its mesh, the crowd walking it and the step that moves the
// NavMeshAgent objects. For its lifetime it is the world's NavigationSystem service and runs
// in the navigation phase of every frame. Make it after its world and end it before.
class NavigationSystem final : public System {
  public:
    // The crowd's capacity: the game has at most 34 agents at once (the battle ground's 20
    // bots, the brawl's 8 and the 6 gym-goers), and the crowd's step passes over every slot.
    explicit NavigationSystem(World& world, int crowdCapacity = 64);
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    // Makes the scene's mesh (at scene load). On success the mesh and a fresh crowd replace
    // the old ones and every enabled agent is placed again; on failure nothing changes and the
    // result carries the error, which is also logged. The mesh is built only when it is not
    // at hand: the last one is kept for a scene that loads the same level again, and with a
    // cache folder each built mesh is kept there for the next run (rebuilt, with a log line,
    // when its file is damaged or the level changed).
    NavMeshBuildResult Load(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                            std::string_view source);
    void SetMesh(std::shared_ptr<NavMesh> mesh);
    void SetCacheFolder(const std::string& folder);

    const NavMesh* mesh() const { return mesh_.get(); }
    NavCrowd* crowd() { return crowd_.get(); }
    std::size_t agentCount() const { return agents_.size(); }

    void Step(World& world, float deltaTime) override;

  private:
    friend class NavMeshAgent;
    void Attach(NavMeshAgent& agent);
    void Detach(NavMeshAgent& agent);

    World& world_;
    int capacity_;
    std::shared_ptr<NavMesh> mesh_;
    std::optional<std::uint64_t> meshKey_;  // what mesh_ was built from, when Load made it
    std::optional<NavMeshCache> cache_;
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<Handle<NavMeshAgent>> agents_;
};

}  // namespace ff
