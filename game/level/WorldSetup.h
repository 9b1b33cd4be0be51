#pragma once

#include "engine/core/Handle.h"

namespace ff {
class GameObject;
class World;
}  // namespace ff

namespace game {

struct LevelData;
class GameManager;

// What later builders link to.
struct WorldSpots {
    ff::Handle<ff::GameObject> gateMap1;  // the battle-ground gate of map 1
};

// The level's activity spots, map barriers, the effect manager and the pickup field (its
// pickups drawn or bare).
WorldSpots BuildWorldSpots(ff::World& world, const LevelData& level, GameManager& game, bool drawn);
// The tutorial's arrows and the guiding line on the floor that leads the player.
void BuildGuides(ff::World& world, const LevelData& level, const WorldSpots& spots,
                 ff::GameObject& player, bool drawn);

}  // namespace game
