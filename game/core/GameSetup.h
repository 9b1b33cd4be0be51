#pragma once

#include "engine/animation/AnimatorControllerLoader.h"

#include <memory>
#include <string>

namespace ff {
class Device;
class KeyValueStore;
class World;
}  // namespace ff

namespace game {

class Datamanager;
struct LevelData;

// What the programs hand the game: the save store and the device facts. Both outlive the world.
struct GameContext {
    ff::KeyValueStore* store = nullptr;
    ff::Device* device = nullptr;
    // Whether anyone will see the world: the simulator builds bodies as bare skeletons (same
    // bones, points and logic, no shapes to pose) and pickups without their look.
    bool drawn = true;
};

// The installed game: its scenes are registered with the world and its tables are loaded.
class GameInstall {
  public:
    GameInstall();
    ~GameInstall();
    GameInstall(const GameInstall&) = delete;
    GameInstall& operator=(const GameInstall&) = delete;

    // Loads the tables, the level and the animation controllers (a bad file ends the program
    // with status 2 and a line naming it),
    // binds the store and registers the scenes. Returns the name of the start scene.
    std::string Install(ff::World& world, const GameContext& context);

  private:
    std::unique_ptr<Datamanager> data_;
    std::unique_ptr<LevelData> level_;
    ff::AnimatorControllerLibrary animations_;
};

}  // namespace game
