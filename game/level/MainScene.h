#pragma once

#include "engine/animation/AnimatorControllerLoader.h"
#include "game/player/BodyModelFactory.h"

namespace ff {
class World;
}

namespace game {

struct LevelData;

// Everything the main scene is built from, loaded once at start.
struct SceneContent {
    const LevelData* level = nullptr;
    const ff::AnimatorControllerLibrary* animations = nullptr;
    BodyModelFactory bodies;
    bool drawn = true;  // false in the simulator: nothing is looked at
};

// The main scene: game state first (its first-run defaults must be in the store before anyone
// reads it), then the bus, the gym, the UI, the services, the player and the cameras.
void BuildMainScene(ff::World& world, const SceneContent& content);

}  // namespace game
