#pragma once

#include "engine/animation/AnimatorControllerLoader.h"

namespace ff {
class World;
}

namespace game {

struct LevelData;
struct PlayerAvatar;
class UIController;

// The level's punch-bag spots: the zone with its ring, bag, stands and camera, the remaining
// time on the main screen, and the avatar's relay of its punches on the bag.
void BuildPunchBags(ff::World& world, const LevelData& level, UIController& ui,
                    const PlayerAvatar& avatar, const ff::AnimatorControllerLibrary& animations);

}  // namespace game
