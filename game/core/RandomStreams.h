#pragma once

#include <cstdint>

namespace game {

// The salts of the systems that draw from random sources of their own
// (ff::World::RandomStream): one per system and never reused, so that a system added later
// leaves the draws of the world's shared source, and of every other system, as they were.
enum class RandomStream : std::uint64_t {
    DailyTaskDraw = 1,
    DecorPlayers = 2,
    PunchBag = 3,
    FreeForAll = 4,             // the brawl's bots, drops and targets
    FreeForAllPlayerCombo = 5,  // the player's combo variants in the brawl
};

}  // namespace game
