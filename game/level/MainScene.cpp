/*
 * Assembles the playable scene in a single pass, where the results of earlier builders feed later
 * ones. The gym yields the activity spots and booster pickups, the UI yields the HUD parts and the
 * screens, and the player is built from these. The activities come after that, since they need the
 * avatar, and most also take the spots or the UI root. The camera and the canvas scalers close the
 * sequence. Moving a call means checking which earlier results it uses.
 */
#include "game/level/MainScene.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/FollowRig.h"
#include "engine/core/World.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/level/AdsSetup.h"
#include "game/level/BattleGroundSetup.h"
#include "game/level/BoxingSetup.h"
#include "game/level/BrawlSetup.h"
#include "game/level/DailyTaskPopup.h"
#include "game/level/DecorSetup.h"
#include "game/level/GymBuilder.h"
#include "game/level/LevelData.h"
#include "game/level/MainHud.h"
#include "game/level/NetworkNotice.h"
#include "game/level/NpcSetup.h"
#include "game/level/OfferPopups.h"
#include "game/level/PlayerSetup.h"
#include "game/level/PunchBagSetup.h"
#include "game/level/SettingsPopup.h"
#include "game/level/ShopPopup.h"
#include "game/level/SlapSetup.h"
#include "game/level/SumoSetup.h"
#include "game/level/TrainingHud.h"
#include "game/level/WorldSetup.h"
#include "game/meta/ShopController.h"
#include "game/player/PlayerController.h"
#include "game/screens/CanvasReferenceScaler.h"
#include "game/screens/UIController.h"
#include "game/services/AnalyticManager.h"
#include "game/services/AudioManager.h"

namespace game {

// The level, settings, dailyTasks and animations pointers are null by default in SceneContent and
// are dereferenced here, so the caller must set all four. The animation library must also hold the
// entries "decor" and "player".
void BuildMainScene(ff::World& world, const SceneContent& content) {
    const LevelData& level = *content.level;
    auto* game = world.CreateObject("GameManager")->AddComponent<GameManager>();
    world.CreateObject("Singleton - EventDispatcher")->AddComponent<EventDispatcher>();
    NameLayers(world);
    BuildGymEnvironment(world, level, content.navMesh);
    const WorldSpots spots = BuildWorldSpots(world, level, *game, content.drawn);
    // The pickups are made with their stands, before there is a player to own them, so the handles
    // wait here until the controller exists.
    const BoosterPickups boosterPickups = BuildNpcs(world, level);
    BuildDecorPlayers(world, level, content.bodies, content.animations->at("decor"));

    auto* ui = world.CreateObject("UIController")->AddComponent<UIController>();
    // Has to precede the other UI builders: it creates the main canvas and stores it in the UI
    // root, where BuildOfferPopups looks for it.
    const MainHudParts hud = BuildMainHud(world, *ui);
    BuildOfferPopups(world, *ui);
    ShopController* shop = BuildShopPopup(world, *ui);
    BuildTrainingHud(world, *ui);
    BuildBoxingHud(world, *ui);
    BuildSlapHud(world, *ui);
    // Kept because BuildSumo needs this screen together with the avatar, which does not exist yet.
    UIControllerSumo* sumo = BuildSumoHud(world, *ui);
    BuildSettingsPopup(world, *content.settings, hud.setting);
    BuildDailyTaskPopup(world, *content.dailyTasks, *ui);
    BuildNetworkNotice(world);
    world.CreateObject("AudioManager")->AddComponent<AudioManager>();
    BuildAdManager(world);
    BuildInputLock(world, *ui);
    world.CreateObject("AnalyticManager")->AddComponent<AnalyticManager>();
    BuildInterAdsManager(world, ui->CanvasMain.get());

    const PlayerAvatar avatar =
        BuildPlayer(world, level, *ui, hud, content.bodies, content.animations->at("player"));
    // GameManager was created before everything else, so its link to the player can only be filled
    // in now.
    game->playerController = avatar.controller->handle<PlayerController>();
    avatar.controller->objSkateOnMap = boosterPickups.skateOnMap;
    avatar.controller->objMagnetOnmap = boosterPickups.magnetOnMap;
    BuildBoxing(world, spots, avatar, content);
    BuildBattleGround(world, content, *ui, avatar);
    BuildSlap(world, spots, avatar, content);
    BuildSumo(world, spots, avatar, sumo, content);
    BuildBrawl(world, content, *ui, avatar);
    BuildPets(world, *avatar.controller);
    BuildShopPreview(world, *shop, *avatar.controller);
    BuildPunchBags(world, level, *ui, avatar, *content.animations);
    BuildGuides(world, level, spots, avatar.controller->gameObject(), content.drawn);

    ff::GameObject* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<ff::Camera>();
    cam->AddComponent<ff::CameraBrain>();
    // The starting view is 6 above and 9 behind the player along z, aimed 1.5 above the start
    // point. For a start at the origin the camera stands at (0, 6, -9) and looks down by about 27
    // degrees.
    cam->transform().SetPosition(level.playerStart + glm::vec3(0.f, 6.f, -9.f));
    cam->transform().LookAt(level.playerStart + glm::vec3(0.f, 1.5f, 0.f));
    // Stays at the end so that the canvases made by all the builders above are already in the
    // world.
    AddCanvasReferenceScalers(world);
}

}  // namespace game
