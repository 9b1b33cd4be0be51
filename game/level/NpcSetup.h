#pragma once

namespace ff {
class World;
}

namespace game {

struct LevelData;

// The NPCs and offer stands of the level's spots: each a trigger volume with its figure or
// stand, and a floor circle for the kinds that swell one. The punch-bag spot is built
// with the player (PunchBagSetup).
void BuildNpcs(ff::World& world, const LevelData& level);

}  // namespace game
