#include "game/core/GameSetup.h"

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/data/Datamanager.h"
#include "game/data/TableLoader.h"

namespace game {

namespace {
constexpr int kMainScene = 1;
constexpr const char* kMainSceneName = "Main";

void BuildMainScene(ff::World& world) {
    // The game state comes first so its first-run defaults are in the store before any other
    // component of the scene reads it.
    world.CreateObject("GameManager")->AddComponent<GameManager>();
    world.CreateObject("Singleton - EventDispatcher")->AddComponent<EventDispatcher>();
}
}  // namespace

GameInstall::GameInstall() = default;

GameInstall::~GameInstall() = default;

std::string GameInstall::Install(ff::World& world, const GameContext& context) {
    data_ = std::make_unique<Datamanager>(LoadGameTablesOrExit());
    PlayerprefSave::Bind(context.store);
    PlayerprefSave::SetLevelRowCount(static_cast<int>(data_->Tables().dataGame.Exercise.size()));
    if (context.device != nullptr) {
        world.SetService<ff::Device>(context.device);
    }
    world.RegisterScene(kMainScene, kMainSceneName, BuildMainScene);
    return kMainSceneName;
}

}  // namespace game
