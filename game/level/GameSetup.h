#pragma once

#include "engine/animation/AnimatorControllerLoader.h"

#include <memory>
#include <string>

namespace ff {
class Device;
class KeyValueStore;
class NavMesh;
class World;
}  // namespace ff

namespace game {

class Datamanager;
struct LevelData;
struct SettingsContent;
struct DailyTaskContent;

// What the programs hand the game: the save store and the device facts. Both outlive the world.
struct GameContext {
    ff::KeyValueStore* store = nullptr;
    ff::Device* device = nullptr;
    // Whether anyone will see the world: the simulator builds bodies as bare skeletons (same
    // bones, points and logic, no shapes to pose) and pickups without their look.
    bool drawn = true;
    // Whether the navigation mesh is left for MakeNavigation, so a start that shows its loading
    // scene first need not wait for it.
    bool navigationLater = false;
};

// The installed game: its scenes are registered with the world and its tables are loaded.
class GameInstall {
  public:
    GameInstall();
    ~GameInstall();
    GameInstall(const GameInstall&) = delete;
    GameInstall& operator=(const GameInstall&) = delete;

    // Reads every content file once (the tables, the level with its navigation mesh, the
    // settings, the daily tasks, the animation controllers), binds the store and registers the
    // scenes, which are then built from what was read. Returns the name of the start scene. A bad
    // file throws a ContentError naming it, before anything is bound or registered. With
    // `navigationLater` the mesh is left out.
    std::string Install(ff::World& world, const GameContext& context);
    // Makes the level's navigation mesh unless it is made; a bad level throws a ContentError.
    // The gym needs it: it is made before the main scene is built.
    void MakeNavigation(ff::World& world);

  private:
    void LoadContent(ff::World& world, bool navigation);

    std::unique_ptr<Datamanager> data_;
    std::unique_ptr<LevelData> level_;
    std::shared_ptr<ff::NavMesh> navMesh_;
    std::unique_ptr<SettingsContent> settings_;
    std::unique_ptr<DailyTaskContent> dailyTasks_;
    ff::AnimatorControllerLibrary animations_;
};

}  // namespace game
