/*
 * Owns the current mesh and its crowd, and moves the attached agents in the navigation phase. Load
 * tries the mesh in memory, then the cache, and builds only when neither fits; SetMesh installs
 * the outcome with a new crowd and places the agents again. Step copies agent state in, updates
 * the crowd and copies the results out.
 */
#include "engine/navigation/NavigationSystem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>

namespace ff {

NavigationSystem::NavigationSystem(World& world, int crowdCapacity)
    : world_(world), capacity_(crowdCapacity) {
    world_.AddSystem(Phase::Navigation, this);
    world_.SetService<NavigationSystem>(this);
}

NavigationSystem::~NavigationSystem() {
    for (auto& h : agents_) {
        // A handle may outlive its agent, so each is resolved before use.
        if (NavMeshAgent* a = h.get()) {
            a->id_.reset();
            a->system_ = nullptr;
        }
    }
    world_.RemoveSystem(this);
    // Another system may have taken over the service since; its entry is then left alone.
    if (world_.GetService<NavigationSystem>() == this) {
        world_.SetService<NavigationSystem>(nullptr);
    }
}

NavMeshBuildResult NavigationSystem::Load(const NavGeometry& geometry,
                                          const NavMeshBuildSettings& settings,
                                          std::string_view source) {
    const std::uint64_t key = NavMeshKey(geometry, settings);
    std::shared_ptr<NavMesh> kept;
    if (mesh_ && meshKey_ == key && mesh_->source() == source) {
        kept = mesh_;
    } else if (cache_) {
        kept = cache_->Read(source, key, settings);
    }
    if (kept) {
        SetMesh(std::move(kept));
        // Set after SetMesh, which clears the key because a mesh handed in directly has none.
        meshKey_ = key;
        return NavMeshBuildResult{mesh_, {}, {}};
    }
    NavMeshBuildResult result = NavMesh::Build(geometry, settings, source);
    if (!result.ok()) {
        Log::Error(result.error);
        return result;
    }
    SetMesh(result.mesh);
    meshKey_ = key;
    if (cache_) {
        cache_->Write(source, key, result.tile);
    }
    return result;
}

void NavigationSystem::SetCacheFolder(const std::string& folder) {
    cache_.emplace(folder);
}

void NavigationSystem::SetMesh(std::shared_ptr<NavMesh> mesh) {
    meshKey_.reset();
    mesh_ = std::move(mesh);
    crowd_ = mesh_ ? std::make_unique<NavCrowd>(mesh_, capacity_) : nullptr;
    for (auto& h : agents_) {
        if (NavMeshAgent* a = h.get()) {
            // The old id belonged to the crowd just replaced, so it is dropped before the agent is
            // placed again.
            a->id_.reset();
            a->Place();
        }
    }
}

void NavigationSystem::Attach(NavMeshAgent& agent) {
    agents_.push_back(agent.handle<NavMeshAgent>());
}

void NavigationSystem::Detach(NavMeshAgent& agent) {
    std::erase_if(agents_, [&](const Handle<NavMeshAgent>& h) { return h.get() == &agent; });
}

void NavigationSystem::Step(World& /*world*/, float deltaTime) {
    // Dead handles go first, because the loops below dereference the rest without a check.
    std::erase_if(agents_, [](const Handle<NavMeshAgent>& h) { return !h; });
    if (!crowd_) {
        return;
    }
    // A separate pass, so the crowd has every agent's current state before it moves any of them.
    for (auto& h : agents_) {
        h->PullTransform();
    }
    crowd_->Update(deltaTime);
    for (auto& h : agents_) {
        h->PushTransform(deltaTime);
    }
}

}  // namespace ff
