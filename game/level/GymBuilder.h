#pragma once

#include "engine/core/Handle.h"
#include "game/level/LevelData.h"

#include <vector>

namespace ff {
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

// The static gym: floors, walls and their colliders, and the navigation mesh built from them.
// Returns the root of the environment. A level whose floors give no walkable mesh stops the
// program with a line naming the level (exit status 2).
ff::GameObject* BuildGymEnvironment(ff::World& world, const LevelData& level);

}  // namespace game
