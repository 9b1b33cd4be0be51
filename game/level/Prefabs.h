#pragma once

#include "engine/core/Template.h"

namespace game::prefabs {

// Pooled objects of the main scene; their addresses are the pool's keys.
// An energy pickup on the energy layer with its trigger, turned to the camera; `drawn` adds its
// bobbing look (the simulator leaves it out).
const ff::Template& EnergyPickup(bool drawn);
// Effects by id for the effect manager: 0 hit, 1 burst, 2 smoke, 3 sparkles (a repetition's
// power at the head), 4 a body-change burst.
const ff::Template& Effect(int id);
inline constexpr int kEffectCount = 5;
// Effects by id whose particles stream to a target node: 0 and 1 energy, 2 a beaten bot's power
// absorbed by the player.
const ff::Template& StreamEffect(int id);
inline constexpr int kStreamEffectCount = 3;
// A flying reward counter by kind (0 energy, 1 gems, 2 power): an icon with its amount.
const ff::Template& RewardCounter(int kind);
inline constexpr int kRewardKinds = 3;
// The tutorial's flying arrow; `drawn` adds its look.
const ff::Template& TutorialArrow(bool drawn);

}  // namespace game::prefabs
