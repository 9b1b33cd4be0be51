#pragma once

#include "engine/core/Handle.h"
#include "engine/navigation/NavMesh.h"
#include "game/level/LevelData.h"

#include <memory>
#include <vector>

namespace ff {
class NavigationSystem;
class GameObject;
class World;
}  // namespace ff

namespace game {

// Physics layers of the gym; the numbers are the game's (pickups on 3, the player's pieces on
// 7, everyone else's on 8, the layer the dash passes through on 9).
namespace layers {
inline constexpr int kEnergy = 3;
inline constexpr int kPlayer = 7;
inline constexpr int kCharacter = 8;
inline constexpr int kDash = 9;
inline constexpr int kGround = 10;
}  // namespace layers

void NameLayers(ff::World& world);

// The gym's navigation mesh, from its floors and walls. Made once with the content, through the
// navigation system when there is one (which keeps it in memory and on disk): a level whose
// floors give no walkable mesh fails with an error naming the level.
ff::NavMeshBuildResult BuildGymNavMesh(const LevelData& level,
                                       ff::NavigationSystem* navigation = nullptr);

// The static gym: floors, walls and their colliders; `navMesh` (from BuildGymNavMesh) becomes
// the world's navigation mesh. Returns the root of the environment.
ff::GameObject* BuildGymEnvironment(ff::World& world, const LevelData& level,
                                    std::shared_ptr<ff::NavMesh> navMesh);

}  // namespace game
