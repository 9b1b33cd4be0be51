/*
 * Builds the boxing side of the scene: the screen, the match, the player's boxer and a ring with
 * an opponent for each boxing area. The work is mostly wiring: a helper creates objects, then
 * stores handles to them in the component that will use them, so a field must exist before the
 * code that reads it runs. BuildBoxing makes the single match first and then loops over the areas,
 * while BuildBoxingHud stands apart and only needs the UI root. The `drawn` flag decides on art
 * such as gloves and ring looks; colliders and components are built without it too.
 * CheckBoxingAnimations creates nothing and can run on a loaded library before any of this.
 */
#include "game/level/BoxingSetup.h"

#include "engine/animation/Animator.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/art/BodyModel.h"
#include "game/art/BodyPose.h"
#include "game/art/BoxingRing.h"
#include "game/boxing/AnimationEventBoxing.h"
#include "game/boxing/BoxingAnimations.h"
#include "game/boxing/BoxingController.h"
#include "game/boxing/EnemyCharacterBoxing.h"
#include "game/boxing/PlayerCharacterBoxing.h"
#include "game/boxing/UIControllerBoxing.h"
#include "game/data/ContentError.h"
#include "game/level/DuelHud.h"
#include "game/level/GymBuilder.h"
#include "game/level/LevelData.h"
#include "game/level/MainScene.h"
#include "game/level/UiKit.h"
#include "game/level/WorldSetup.h"
#include "game/player/BodyBuilder.h"
#include "game/player/BodyConfig.h"
#include "game/player/ControlMuscle.h"
#include "game/player/ControlSkin.h"
#include "game/player/PlayerAvatar.h"
#include "game/player/PlayerController.h"
#include "game/screens/UIController.h"
#include "game/world/AreaController.h"

#include <cmath>
#include <utility>

namespace game {

using namespace uikit;

namespace {

constexpr glm::vec3 kPlayerGloves{0.88f, 0.16f, 0.18f};
constexpr glm::vec3 kOpponentGloves{0.16f, 0.36f, 0.9f};
// Opponents have a skin of their own, so they do not look like the player.
constexpr BodyStyle kBoxerStyle{.skin = kSkinTones[3], .briefs = {0.55f, 0.12f, 0.14f}};
// The ropes stop walkers up to this height.
constexpr float kRopeWallHeight = 1.6f;

// Fills in the screen's fields as it goes, so `s` must already sit on the canvas `c`. The bars and
// the special button go into objMain as separate entries, while the hint and the countdown are
// left to their own helpers.
void BuildFightPanel(ff::World& w, ff::GameObject* c, UIControllerBoxing& s) {
    ff::GameObject* panel = Node(w, c, "PanelMainFight", Fill());
    s.PanelMainFight = H(panel);
    ff::GameObject* bars = Node(w, panel, "FightBars", Fill());
    BuildFighterBars(w, bars, s);
    s.objMain.push_back(H(bars));

    // The special attack: the button's second child is its gauge.
    ff::ui::Button* skill = ButtonWith(
        w, panel, "BtnSkill", BottomCenter({0.f, 200.f}, {250.f, 250.f}), kPower, "power", "");
    // Starts locked, so a tap on the button has no effect until interactable is set again.
    skill->interactable = false;
    Bar gauge = MakeBar(w, &skill->gameObject(), "SkillGauge",
                        BottomCenter({0.f, -50.f}, {250.f, 34.f}), kEnergy, 24.f);
    gauge.label->text = "SPECIAL";
    // The listener holds a raw pointer, so the screen must live at least as long as this button.
    // It does so by sitting on the canvas above it.
    skill->AddListener([screen = &s] { screen->BtnSkill(); });
    s.btnSkill = H(skill);
    s.imgSkill = H(gauge.fill);
    s.objMain.push_back(H(&skill->gameObject()));

    BuildDuelHint(w, panel, s, "Tap anywhere to punch!\nFill the gauge for a special attack");
    BuildDuelCountdown(w, panel, s);
    panel->SetActive(false);
}

// Gloves on both fists of every body model of a body.
std::vector<ff::Handle<ff::GameObject>> Gloves(ff::World& w, const ControlMuscle& muscle,
                                               glm::vec3 colour) {
    // One glove is made per fist and per body model, not per body: three models with two fists
    // each give six handles. Each glove takes the shape of its own model's pose, so models of
    // different build get gloves to match.
    std::vector<ff::Handle<ff::GameObject>> gloves;
    for (const auto& model : muscle.listModelMuscle) {
        const BodyConfig* config = model ? model->GetComponent<BodyConfig>() : nullptr;
        const BodyPose* pose = model ? model->GetComponent<BodyPose>() : nullptr;
        // A model that lacks either component gets no gloves, and the others still get theirs.
        if (config == nullptr || pose == nullptr) {
            continue;
        }
        for (const auto& fist : config->posEff) {
            // The glove hangs from the fist marker's parent, not from the marker, so a marker
            // without a parent has nothing to carry one.
            if (fist && fist->transform().parent() != nullptr) {
                gloves.push_back(H(BuildBoxingGlove(w, &fist->transform().parent()->gameObject(),
                                                    pose->shape, colour)));
            }
        }
    }
    return gloves;
}

// Solid boxes along the three roped sides, in the ring's own frame.
void RopeWalls(ff::GameObject* ring) {
    // Walls stand at +Z, -X and +X, half a side from the centre; there is none at -Z, which leaves
    // the way in. With a height of 1.6 the boxes are centred at 0.8, so they reach from the ring's
    // origin up to 1.6.
    const float h = kBoxingRingSide * 0.5f;
    const glm::vec3 across{kBoxingRingSide, kRopeWallHeight, 0.2f};
    const glm::vec3 along{0.2f, kRopeWallHeight, kBoxingRingSide};
    const float y = kRopeWallHeight * 0.5f;
    ring->AddComponent<ff::BoxCollider>(across, glm::vec3(0.f, y, h));
    ring->AddComponent<ff::BoxCollider>(along, glm::vec3(-h, y, 0.f));
    ring->AddComponent<ff::BoxCollider>(along, glm::vec3(h, y, 0.f));
}

}  // namespace

// The screen component is added before the panels are built because both panel builders write into
// its fields. The canvas is switched off only at the end, once everything hangs from it.
UIControllerBoxing* BuildBoxingHud(ff::World& w, UIController& root) {
    ff::ui::Canvas* canvas = ff::ui::CreateCanvas(w, "CanvasBoxing");
    canvas->sortOrder = 10;
    ff::GameObject* c = &canvas->gameObject();
    auto* screen = c->AddComponent<UIControllerBoxing>();
    root.CanvasBoxing = c->handle();
    BuildFightPanel(w, c, *screen);
    BuildDuelPopups(w, c, *screen);
    c->SetActive(false);
    return screen;
}

// The boxer is added to the existing avatar rather than to a new body, so the avatar's root, body
// and controller must be built by now. Calling this twice would put a second boxer on the same
// avatar.
BoxingController* BuildBoxingMatch(ff::World& w, const PlayerAvatar& avatar, bool drawn) {
    BoxingController* match = nullptr;
    w.Build([&] {
        match = w.CreateObject("BoxingController")->AddComponent<BoxingController>();
        auto* boxer = avatar.root->AddComponent<PlayerCharacterBoxing>();
        boxer->anim = H(avatar.body.animator);
        boxer->controller = H(avatar.controller);
        // The event receiver sits on the body node, not on the avatar's root, and reaches the
        // boxer through a base class handle. The opponent's receiver is wired the same way, so one
        // component serves both sides.
        avatar.body.node->AddComponent<AnimationEventBoxing>()->baseCharacter =
            boxer->handle<BaseCharacterBoxing>();
        if (drawn) {
            boxer->gloves = Gloves(w, *avatar.body.muscle, kPlayerGloves);
            // The player's gloves start hidden, and the boxer keeps their handles so that they can
            // be switched on later. Without `drawn` the list stays empty.
            for (const auto& glove : boxer->gloves) {
                glove->SetActive(false);
            }
        }
        match->player = H(boxer);
    });
    // This relies on Build running the function before it returns, since `match` is set in there.
    return match;
}

// The walls are children of nothing: they are colliders on the ring object itself, so the ring's
// position and yaw carry them along. The opponent is a separate root object, and its yaw does not
// depend on the ring's.
EnemyCharacterBoxing* BuildBoxingRing(ff::World& w, const LevelArea& level, AreaController& area,
                                      const BodyModelFactory& bodies,
                                      std::shared_ptr<const ff::AnimatorController> boxer,
                                      bool drawn) {
    EnemyCharacterBoxing* enemy = nullptr;
    w.Build([&] {
        // The open side, along the ring's -Z, faces the way out.
        ff::GameObject* ring = w.CreateObject(level.name + "Ring");
        ring->transform().SetPosition(level.position);
        // The direction runs from the exit to the ring, so +Z points away from the exit and the
        // open -Z side towards it. With the ring at the origin and the exit at (0, 0, -5), the
        // direction is (0, 0, 5) and the gap looks down -Z.
        ring->transform().SetEulerAngles({0.f, ff::YawTowards(level.position - level.posOut), 0.f});
        ring->SetLayer(layers::kGround);
        RopeWalls(ring);
        if (drawn) {
            BuildBoxingRing(w, ring);
        }

        ff::GameObject* opponent = w.CreateObject(level.name + "Opponent");
        opponent->transform().SetPosition(level.opponent);
        opponent->transform().SetEulerAngles(
            {0.f, ff::YawTowards(level.posIn - level.opponent), 0.f});
        opponent->SetLayer(layers::kCharacter);
        // The body is the opponent's first child: punches jolt it.
        const BodyParts body = BuildBody(w, opponent, bodies, std::move(boxer));
        // The root got its layer before the body was added, so the body node is given its own.
        body.node->SetLayer(layers::kCharacter);
        enemy = opponent->AddComponent<EnemyCharacterBoxing>();
        enemy->anim = H(body.animator);
        enemy->controlMuscle = H(body.muscle);
        enemy->controlSkin = H(body.skin);
        body.node->AddComponent<AnimationEventBoxing>()->baseCharacter =
            enemy->handle<BaseCharacterBoxing>();
        // The returned handles are dropped, so unlike the player's gloves these stay visible from
        // the start.
        if (drawn) {
            Gloves(w, *body.muscle, kOpponentGloves);
        }
        // The area keeps the opponent's game object, not the EnemyCharacterBoxing component on it.
        area.enemyBoxing = H(opponent);
    });
    return enemy;
}

void BuildBoxing(ff::World& w, const WorldSpots& spots, const PlayerAvatar& avatar,
                 const SceneContent& content) {
    BuildBoxingMatch(w, avatar, content.drawn);
    // The entry has to exist here. CheckBoxingAnimations looks for the same name and reports a
    // missing one with its file.
    const auto boxer = content.animations->at("boxer");
    // The factory is made once and shared by all the rings. The opponents' own style matters only
    // when bodies are drawn; otherwise the scene's common factory will do.
    const BodyModelFactory bodies =
        content.drawn ? MakeBodyModelFactory(kBoxerStyle) : content.bodies;
    for (const AreaSpot& spot : spots.boxing) {
        // A spot without an area has nowhere to store its opponent, so it gets no ring.
        if (spot.area) {
            BuildBoxingRing(w, *spot.level, *spot.area, bodies, boxer, content.drawn);
        }
    }
}

// Stops at the first problem, with the player checked before the opponent. For a folder "anim" the
// first file named would be "anim/player.json".
void CheckBoxingAnimations(const ff::AnimatorControllerLibrary& library,
                           const std::string& folder) {
    for (const auto& [name, side] :
         {std::pair{"player", BoxerSide::Player}, std::pair{"boxer", BoxerSide::Opponent}}) {
        const auto it = library.find(std::string_view(name));
        const std::string file = folder + "/" + name + ".json";
        if (it == library.end()) {
            throw ContentError(file + ": missing, the boxing match needs it");
        }
        // An empty string means that nothing is missing; otherwise it holds text that goes
        // straight into the message.
        if (const std::string missing = MissingBoxingAnimation(*it->second, side);
            !missing.empty()) {
            throw ContentError(file + ": " + missing + ", which the boxing match plays");
        }
    }
}

}  // namespace game
