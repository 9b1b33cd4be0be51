/*
 * Loads and checks the game's content, then registers the loading and main scenes with the world.
 * Install runs LoadContent first, so a bad file throws before the save store is bound or a scene
 * registered. The main scene's builder keeps pointers into the GameInstall, which must therefore
 * outlive any building or use of that scene. The navigation mesh is made at one of three moments:
 * during loading, by a call to MakeNavigation, or at the latest when the main scene is built.
 */
#include "game/level/GameSetup.h"

#include "engine/navigation/NavigationSystem.h"

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "game/art/BodyModel.h"
#include "game/core/ContentPaths.h"
#include "game/core/PlayerprefSave.h"
#include "game/data/ContentError.h"
#include "game/data/Datamanager.h"
#include "game/data/TableLoader.h"
#include "game/duel/DuelAnimations.h"
#include "game/level/BoxingSetup.h"
#include "game/level/DailyTaskPopup.h"
#include "game/level/GymBuilder.h"
#include "game/level/LevelData.h"
#include "game/level/LoadingScene.h"
#include "game/level/MainScene.h"
#include "game/level/SettingsPopup.h"
#include "game/slap/SlapDuel.h"
#include "game/sumo/SumoDuel.h"

namespace game {

namespace {
constexpr int kLoadingScene = 0;
constexpr const char* kLoadingSceneName = "Loading";
constexpr int kMainScene = 1;
constexpr const char* kMainSceneName = "Main";

// A duel's animation set (`name` in `library`, read from `folder`) carries every name its
// fighters set and wait for; else a ContentError naming the file and the missing name.
void CheckDuelAnimations(const ff::AnimatorControllerLibrary& library, const std::string& folder,
                         const std::string& name, const DuelAnimationNeeds& needs,
                         const std::string& duel) {
    // Used only in the error messages; the animations themselves were already read into `library`.
    const std::string file = folder + "/" + name + ".json";
    const auto it = library.find(std::string_view(name));
    if (it == library.end()) {
        throw ContentError(file + ": missing, " + duel + " needs it");
    }
    if (const std::string missing = MissingDuelAnimation(*it->second, needs); !missing.empty()) {
        throw ContentError(file + ": " + missing + ", which " + duel + " plays");
    }
}
}  // namespace

// Defined here and not in the header, which only forward-declares the content types: destroying a
// unique_ptr needs the complete type.
GameInstall::GameInstall() = default;

GameInstall::~GameInstall() = default;

// Does nothing once the mesh exists or while no level is loaded, so it may be called repeatedly. A
// failed build leaves `navMesh_` null.
void GameInstall::MakeNavigation(ff::World& world) {
    if (navMesh_ != nullptr || level_ == nullptr) {
        return;
    }
    ff::NavMeshBuildResult gym = BuildGymNavMesh(*level_, world.GetService<ff::NavigationSystem>());
    if (!gym.ok()) {
        throw ContentError(gym.error);
    }
    navMesh_ = std::move(gym.mesh);
}

void GameInstall::LoadContent(ff::World& world, bool navigation) {
    data_ = std::make_unique<Datamanager>(LoadGameTables(ContentPath("tables")));
    level_ = std::make_unique<LevelData>(LoadLevel(ContentPath("level/gym.json")));
    if (navigation) {
        MakeNavigation(world);
    }
    settings_ =
        std::make_unique<SettingsContent>(LoadSettingsContent(ContentPath("ui/settings.json")));
    dailyTasks_ =
        std::make_unique<DailyTaskContent>(LoadDailyTaskContent(ContentPath("ui/dailytasks.json")));
    // The loader's own exception is turned into a ContentError, so callers have one type to catch
    // for bad content.
    try {
        animations_ = ff::LoadAnimatorControllers(ContentPath("animation"));
    } catch (const ff::AnimationContentError& e) {
        throw ContentError(e.what());
    }
    // Sets required by name. Checking them here makes a missing one fail at the start and not
    // later in a scene.
    for (const char* needed : {"player", "battleground", "decor", "punchbag"}) {
        if (!animations_.contains(needed)) {
            throw ContentError(ContentPath("animation") + ": no " + needed + ".json");
        }
    }
    CheckBoxingAnimations(animations_, ContentPath("animation"));
    CheckDuelAnimations(animations_, ContentPath("animation"), "slap", kSlapAnimations,
                        "the slap duel");
    CheckDuelAnimations(animations_, ContentPath("animation"), "sumo", kSumoAnimations,
                        "the sumo bout");
}

std::string GameInstall::Install(ff::World& world, const GameContext& context) {
    LoadContent(world, !context.navigationLater);
    PlayerprefSave::Bind(context.store);
    PlayerprefSave::SetLevelRowCount(static_cast<int>(data_->Tables().dataGame.Exercise.size()));
    if (context.device != nullptr) {
        world.SetService<ff::Device>(context.device);
    }
    // Raw pointers to what this object owns. The mesh stays null here because it may not be made
    // yet.
    SceneContent content{
        level_.get(),
        nullptr,
        settings_.get(),
        dailyTasks_.get(),
        &animations_,
        context.drawn ? BodyModelFactory(BuildBodyModel) : BodyModelFactory(BuildSkeletonModel),
        context.drawn};
    world.RegisterScene(kLoadingScene, kLoadingSceneName, BuildLoadingScene);
    // The mesh is read when the gym is built, as a start showing the loading scene makes it
    // after its first frame.
    world.RegisterScene(kMainScene, kMainSceneName, [this, content](ff::World& w) mutable {
        MakeNavigation(w);
        content.navMesh = navMesh_;
        BuildMainScene(w, content);
    });
    return kLoadingSceneName;
}

}  // namespace game
