#pragma once

namespace ff {
class World;
}

namespace game {

struct LevelData;
class GameManager;

// The level's activity spots, map barriers, the effect manager and the pickup field (its
// pickups drawn or bare).
void BuildWorldSpots(ff::World& world, const LevelData& level, GameManager& game, bool drawn);

}  // namespace game
