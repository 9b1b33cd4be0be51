#pragma once

#include "engine/animation/AnimatorControllerLoader.h"
#include "game/player/BodyModelFactory.h"

#include <memory>

namespace ff {
class NavMesh;
class World;
}  // namespace ff

namespace game {

struct LevelData;
struct SettingsContent;
struct DailyTaskContent;

// Everything the main scene is built from, loaded once at start: a scene load reads no file.
struct SceneContent {
    const LevelData* level = nullptr;
    std::shared_ptr<ff::NavMesh> navMesh;  // the gym's, built from the level
    const SettingsContent* settings = nullptr;
    const DailyTaskContent* dailyTasks = nullptr;
    const ff::AnimatorControllerLibrary* animations = nullptr;
    BodyModelFactory bodies;
    bool drawn = true;  // false in the simulator: nothing is looked at
};

// The main scene: game state first (its first-run defaults must be in the store before anyone
// reads it), then the bus, the gym, the UI, the services, the player and the cameras.
void BuildMainScene(ff::World& world, const SceneContent& content);

}  // namespace game
