#pragma once

#include "engine/core/Handle.h"

#include <vector>

namespace ff {
class GameObject;
class World;
}  // namespace ff

namespace game {

struct LevelArea;
struct LevelData;
class AreaController;
class GameManager;

// An area of the level and the spot built for it.
struct AreaSpot {
    const LevelArea* level = nullptr;
    ff::Handle<AreaController> area;
};

// What later builders link to.
struct WorldSpots {
    ff::Handle<ff::GameObject> gateMap1;  // the battle-ground gate of map 1
    std::vector<AreaSpot> boxing;         // the rings still to get their props
    std::vector<AreaSpot> slap;           // the slap stages still to get their props
    std::vector<AreaSpot> sumo;           // the sumo rings still to get their props
};

// The level's activity spots, map barriers, the effect manager and the pickup field (its
// pickups drawn or bare).
WorldSpots BuildWorldSpots(ff::World& world, const LevelData& level, GameManager& game, bool drawn);
// The tutorial's arrows and the guiding line on the floor that leads the player.
void BuildGuides(ff::World& world, const LevelData& level, const WorldSpots& spots,
                 ff::GameObject& player, bool drawn);

}  // namespace game
