/*
 * Puts the battle ground into a scene: the arena manager with its bot template and overview
 * camera, the arena components on the player's avatar, and the HUD canvas handed to the UI root.
 * No bot is created here; the template carries a function that builds a complete one on demand.
 * Bots and the player get the same kind of name tag, and an AnimationEventIO on the body node that
 * points back to its owner. Links between components are handles, set once both ends exist.
 */
#include "game/level/BattleGroundSetup.h"

#include "engine/animation/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Canvas.h"
#include "game/art/FlagArt.h"
#include "game/battle/AnimationEventIO.h"
#include "game/battle/BattleGroundManager.h"
#include "game/battle/BotRandomRun.h"
#include "game/battle/InfoBG.h"
#include "game/battle/MainCharInMiniGameIO.h"
#include "game/battle/UIControllerIO.h"
#include "game/level/BattleGroundHud.h"
#include "game/level/GymBuilder.h"
#include "game/level/LevelData.h"
#include "game/level/MainScene.h"
#include "game/level/UiKit.h"
#include "game/player/ControlMuscle.h"
#include "game/player/ControlSkin.h"
#include "game/player/PlayerAvatar.h"
#include "game/player/PlayerController.h"
#include "game/screens/UIController.h"

#include <memory>

namespace game {

using namespace uikit;

namespace {

// A name tag is a world-space canvas this many canvas units wide and high, shown at
// kTagScale metres per unit.
constexpr glm::vec2 kTagSize{260.f, 90.f};
// A tag thus measures 260 * 0.005 = 1.3 m by 90 * 0.005 = 0.45 m.
constexpr float kTagScale = 0.005f;
// Centred 1 m above the bot's origin, this sphere still contains a ground point at the stopping
// distance of 0.5 m, which is sqrt(1 + 0.25), about 1.12 m, from its centre.
constexpr float kArenaBotContactRadius = 1.3f;
constexpr float kArenaBotStoppingDistance = 0.5f;
constexpr float kArenaBotAcceleration = 20.f;
// Looking down on the arena from the overview camera's spot.
constexpr int kRadarPriority = 5;

InfoBG* BuildNameTag(ff::World& w, ff::GameObject* parent) {
    ff::ui::Canvas* canvas = ff::ui::CreateCanvas(w, "InfoBG", parent);
    canvas->renderMode = ff::ui::RenderMode::WorldSpace;
    canvas->referenceResolution = kTagSize;
    ff::GameObject* c = &canvas->gameObject();
    c->transform().SetLocalScale(glm::vec3(kTagScale));
    auto* tag = c->AddComponent<InfoBG>();
    Panel(w, c, "Back", Fill(), {0.08f, 0.09f, 0.16f, 0.55f}, "", 20.f);
    // Positions are in canvas units from the centre. The flag spans -121 to -55 and the texts -49
    // to 121, inside the half width of 130, so a change to kTagSize means laying these out again.
    ff::ui::Image* flag = Panel(w, c, "Flag", Center({-88.f, 0.f}, {66.f, 44.f}), kWhite, "", 0.f);
    AddFlagShapes(w, *flag);
    tag->flag = flag->handle<ff::ui::Image>();
    tag->playerName = Label(w, c, "Name", Center({36.f, 18.f}, {170.f, 44.f}), "", 32.f, kWhite,
                            true, ff::ui::TextAlignment::MiddleLeft)
                          ->handle<ff::ui::Text>();
    tag->level = Label(w, c, "Level", Center({36.f, -22.f}, {170.f, 40.f}), "", 30.f, kPower, true,
                       ff::ui::TextAlignment::MiddleLeft)
                     ->handle<ff::ui::Text>();
    return tag;
}

// Returns the object rather than the emitter, so that callers can switch the whole effect on and
// off. `shown` is its state from the start; of the effects built here, the player's smoke alone
// begins active.
ff::GameObject* Effect(ff::World& w, ff::GameObject* parent, const char* name,
                       ff::ParticleStyle style, bool shown) {
    ff::GameObject* o = w.CreateObject(name, parent);
    o->AddComponent<ff::ParticleEmitter>(style);
    o->SetActive(shown);
    return o;
}

ff::GameObject* BuildBot(ff::World& w, const BodyModelFactory& factory,
                         const std::shared_ptr<const ff::AnimatorController>& controller) {
    ff::GameObject* root = w.CreateObject("AIBot");
    root->SetTag("botIO");
    root->SetLayer(layers::kCharacter);
    ff::NavAgentParams params;
    params.speed = 10.f;
    params.acceleration = kArenaBotAcceleration;
    params.stoppingDistance = kArenaBotStoppingDistance;
    auto* agent = root->AddComponent<ff::NavMeshAgent>(params);
    // The agent moves the bot. A kinematic body isn't pushed about by forces, so physics doesn't
    // compete with the agent for the position.
    root->AddComponent<ff::Rigidbody>()->SetKinematic(true);
    root->AddComponent<ff::SphereCollider>(kArenaBotContactRadius, glm::vec3(0.f, 1.f, 0.f), true);
    // Added before the body is built, since the event receiver on the body node needs a handle to
    // it.
    auto* bot = root->AddComponent<BotRandomRun>();
    bot->agent = agent->handle<ff::NavMeshAgent>();

    const BodyParts body = BuildBody(w, root, factory, controller);
    body.node->SetLayer(layers::kCharacter);
    body.skin->layer = kLayerOtherSkin;
    body.node->AddComponent<AnimationEventIO>()->bot = bot->handle<BotRandomRun>();
    bot->anim = body.animator->handle<ff::Animator>();
    bot->playerMuscle = body.muscle->handle<ControlMuscle>();
    bot->playerSkin = body.skin->handle<ControlSkin>();
    bot->body = body.node->handle();
    bot->info = BuildNameTag(w, root)->handle<InfoBG>();
    bot->fxSpawn = Effect(w, root, "FxSpawn", ff::ParticleStyle::Sparkles, false)->handle();
    return root;
}

void BuildArena(ff::World& w, const SceneContent& content) {
    auto* arena = w.CreateObject("BattleGroundManager")->AddComponent<BattleGroundManager>();
    arena->flags = CountryFlags();
    // The factory and the controller are copied into the template's function, because it runs
    // whenever a bot is made, possibly long after `content` is gone.
    const BodyModelFactory factory = content.bodies;
    const auto controller = content.animations->at("battleground");
    arena->AIBot = std::make_shared<const ff::Template>(ff::Template{
        "AIBot",
        [factory, controller](ff::World& world) { return BuildBot(world, factory, controller); }});
    // The overview camera looks straight down on the arena of the map the player entered.
    ff::GameObject* radar = w.CreateObject("RadarCamera");
    radar->AddComponent<ff::VirtualCamera>()->priority = kRadarPriority;
    radar->SetActive(false);
    arena->radarCam = radar->handle();
    for (const LevelArea& a : content.level->areas) {
        if (a.type != "IO") {
            continue;
        }
        // Map ids count from 1, so map 1 takes slot 0. An id below 1 must not occur, as the index
        // is unsigned.
        const auto index = static_cast<std::size_t>(a.idMap - 1);
        if (arena->camPos.size() <= index) {
            // Slots added by the resize all start with this area's spot until their own area
            // overwrites them. If map 3 comes first, slots 0 to 2 hold its spot, and a later map 1
            // then replaces slot 0.
            arena->camPos.resize(index + 1, a.radarCamera);
        }
        arena->camPos[index] = a.radarCamera;
        // The camera is first placed over map 1. The position must be set before LookAt, which
        // works out the direction from it.
        if (index == 0) {
            radar->transform().SetPosition(a.radarCamera);
            radar->transform().LookAt(a.center);
        }
    }
}

void BuildPlayerSide(ff::World& w, const PlayerAvatar& avatar) {
    ff::GameObject* root = avatar.root;
    auto* io = root->AddComponent<MainCharInMiniGameIO>();
    io->player = avatar.controller->handle<PlayerController>();
    InfoBG* tag = BuildNameTag(w, root);
    // The tag builder always adds a flag, so it is switched off here separately; showing the tag
    // later won't bring it back.
    tag->flag->gameObject().SetActive(false);  // the player fights under no flag
    tag->gameObject().SetActive(false);
    io->stats = tag->handle<InfoBG>();
    io->fxSmoke = Effect(w, root, "FxSmoke", ff::ParticleStyle::Smoke, true)->handle();
    io->fxSpeed = Effect(w, root, "FxSpeed", ff::ParticleStyle::Stream, false)->handle();
    io->fxDamage = Effect(w, root, "FxDamage", ff::ParticleStyle::Burst, false)->handle();
    // The avatar's body already exists, so it just gains the receiver, with `player` set where a
    // bot's has `bot`.
    avatar.body.node->AddComponent<AnimationEventIO>()->player = io->handle<MainCharInMiniGameIO>();
}

}  // namespace

void BuildBattleGround(ff::World& world, const SceneContent& content, UIController& ui,
                       const PlayerAvatar& avatar) {
    BuildArena(world, content);
    BuildPlayerSide(world, avatar);
    // The UI root receives a handle to a canvas that is still inactive, so entering the scene
    // doesn't show the HUD by itself.
    ui.CanvasIO = BuildBattleGroundHud(world)->handle();
}

}  // namespace game
