#pragma once

#include "engine/core/Handle.h"

#include <vector>

namespace ff {
class GameObject;
class World;
}  // namespace ff

namespace game {

struct LevelData;

// The boosters' pickups at their stands, which the player hides while its booster runs.
struct BoosterPickups {
    std::vector<ff::Handle<ff::GameObject>> skateOnMap;
    std::vector<ff::Handle<ff::GameObject>> magnetOnMap;
};

// The NPCs and offer stands of the level's spots: each a trigger volume with its figure or
// stand, and a floor circle for the kinds that swell one; the skateboard and magnet stands
// show their booster's pickup in front. The punch-bag spot is built with the player
// (PunchBagSetup).
BoosterPickups BuildNpcs(ff::World& world, const LevelData& level);

}  // namespace game
