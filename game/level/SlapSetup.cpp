/*
 * Builds the slap duel: its screen, the player's fighter, and an opponent for the slap areas.
 * BuildSlapHud makes the canvas and its screen component first, lets the panel builders fill that
 * component's handles, and leaves the canvas hidden. BuildSlap drives the world side: it adds the
 * fighter to the avatar through BuildSlapDuel, then calls BuildSlapOpponent once per spot that has
 * an area. Screen and world side do not refer to each other here; the opponent and the slap
 * animation set are handed on through the area's own fields.
 */
#include "game/level/SlapSetup.h"

#include "engine/animation/Animator.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "game/art/BodyModel.h"
#include "game/art/SlapStage.h"
#include "game/level/DuelHud.h"
#include "game/level/GymBuilder.h"
#include "game/level/LevelData.h"
#include "game/level/MainScene.h"
#include "game/level/UiKit.h"
#include "game/level/WorldSetup.h"
#include "game/player/BodyBuilder.h"
#include "game/player/ControlMuscle.h"
#include "game/player/ControlSkin.h"
#include "game/player/PlayerAvatar.h"
#include "game/player/PlayerController.h"
#include "game/screens/UIController.h"
#include "game/slap/BaseCharacterSlap.h"
#include "game/slap/SlapController.h"
#include "game/slap/UIControllerSlap.h"
#include "game/world/AreaController.h"

#include <cmath>
#include <utility>

namespace game {

using namespace uikit;

namespace {

constexpr glm::vec4 kRed{0.9f, 0.22f, 0.2f, 1.f};
constexpr glm::vec4 kYellow{0.98f, 0.82f, 0.2f, 1.f};
constexpr glm::vec4 kBarGreen{0.3f, 0.82f, 0.3f, 1.f};
// Opponents have a skin of their own, so they do not look like the player.
constexpr BodyStyle kSlapperStyle{.skin = kSkinTones[1], .briefs = {0.2f, 0.3f, 0.62f}};

// The coloured bar in its own units: red ends, yellow, and green in the middle, lined up with
// the sections the arrow's x gives.
ff::GameObject* ColourBar(ff::World& w, ff::GameObject* parent) {
    // Centred at kArrowY, the same height BuildTimingBar gives the arrow, so the sections' x and
    // the arrow's x are measured from one origin.
    ff::GameObject* bar = Node(w, parent, "ObjColorBar", Center({0.f, kArrowY}, {430.f, 56.f}));
    struct Section {
        float from, to;
        glm::vec4 colour;
    };
    // Neighbouring sections share a limit, so changing one constant leaves no gap or overlap as
    // long as the limits stay in ascending order.
    for (const Section& s : {Section{kArrowLeft, -kYellowHalfWidth, kRed},
                             Section{-kYellowHalfWidth, -kGreenHalfWidth, kYellow},
                             Section{-kGreenHalfWidth, kGreenHalfWidth, kBarGreen},
                             Section{kGreenHalfWidth, kYellowHalfWidth, kYellow},
                             Section{kYellowHalfWidth, kArrowRight, kRed}}) {
        // A section is placed by its midpoint and width: limits of 20 and 60 would give a centre
        // of 40 and a width of 40. The corner radius of 0 keeps the joins between colours
        // straight.
        Panel(w, bar, "Section", Center({(s.from + s.to) * 0.5f, 0.f}, {s.to - s.from, 56.f}),
              s.colour, "", 0.f);
    }
    return bar;
}

void BuildTimingBar(ff::World& w, ff::GameObject* panel, UIControllerSlap& s) {
    // Twice the bar's own units on screen.
    ff::GameObject* timing =
        Node(w, panel, "TimingBar", BottomCenter({0.f, 560.f}, {430.f, 200.f}));
    // At scale 2 the 430 units cover 860 of the canvas's 1080. The scale sits on the parent, so
    // the sections, arrow and damage label keep their unscaled coordinates.
    timing->transform().SetLocalScale(glm::vec3(2.f, 2.f, 1.f));
    s.objColorBar = H(ColourBar(w, timing));
    ff::ui::Image* arrow =
        Panel(w, timing, "Arrow", Center({kArrowLeft, kArrowY}, {10.f, 84.f}), kWhite, "", 4.f);
    // The screen gets the arrow's UIElement and not its Image, because the element is what carries
    // the anchored position.
    s.arrow = H(arrow->gameObject().GetComponent<ff::ui::UIElement>());
    s.txtDamageBarDynamic =
        H(Label(w, timing, "TxtDamageBarDynamic", Center({0.f, 20.f}, {400.f, 50.f}), "", 34.f));
    ff::ui::Button* slap =
        ButtonWith(w, panel, "BtnSlap", BottomCenter({0.f, 170.f}, {420.f, 170.f}), kPower, "power",
                   "SLAP!", 64.f);
    // The callback holds a plain pointer, so the screen must outlive the button; both live under
    // the same canvas.
    slap->AddListener([screen = &s] { screen->BtnSlap(); });
    s.objButtonSlap = H(&slap->gameObject());
    // These parts are switched off one by one, apart from the panel, so showing the panel does not
    // bring them up by itself.
    for (ff::GameObject* o : {s.objColorBar.get(), &arrow->gameObject(),
                              &s.txtDamageBarDynamic->gameObject(), &slap->gameObject()}) {
        o->SetActive(false);
    }
}

void BuildDuelPanel(ff::World& w, ff::GameObject* c, UIControllerSlap& s) {
    ff::GameObject* panel = Node(w, c, "PanelMainFight", Fill());
    s.PanelMainFight = H(panel);
    BuildFighterBars(w, Node(w, panel, "FightBars", Fill()), s);
    BuildTimingBar(w, panel, s);
    BuildDuelHint(w, panel, s, "Stop the arrow in the green\nfor a mega slap!");
    panel->SetActive(false);
}

}  // namespace

UIControllerSlap* BuildSlapHud(ff::World& w, UIController& root) {
    ff::ui::Canvas* canvas = ff::ui::CreateCanvas(w, "CanvasSlap");
    canvas->sortOrder = 10;
    ff::GameObject* c = &canvas->gameObject();
    // Added before the panels are built, since their builders store handles in it and bind buttons
    // to it.
    auto* screen = c->AddComponent<UIControllerSlap>();
    root.CanvasSlap = c->handle();
    BuildDuelPanel(w, c, *screen);
    BuildDuelPopups(w, c, *screen);
    c->SetActive(false);
    return screen;
}

SlapController* BuildSlapDuel(ff::World& w, const PlayerAvatar& avatar) {
    SlapController* duel = nullptr;
    // The result comes out through a captured reference, so the return below relies on the
    // callback having run by the time Build returns.
    w.Build([&] {
        duel = w.CreateObject("SlapController")->AddComponent<SlapController>();
        auto* fighter = avatar.root->AddComponent<PlayerSlap>();
        fighter->anim = H(avatar.body.animator);
        fighter->controller = H(avatar.controller);
        // The event component sits on the body's node while the fighter is on the avatar's root,
        // so it needs this handle to reach the fighter. The base class type lets the same
        // component serve the opponent too.
        avatar.body.node->AddComponent<AnimationEventSlap>()->character =
            fighter->handle<BaseCharacterSlap>();
        duel->player = H(fighter);
    });
    return duel;
}

EnemySlap* BuildSlapOpponent(ff::World& w, const LevelArea& level, AreaController& area,
                             const BodyModelFactory& bodies,
                             std::shared_ptr<const ff::AnimatorController> slap, bool drawn) {
    EnemySlap* enemy = nullptr;
    w.Build([&] {
        if (drawn) {
            ff::GameObject* stage = BuildSlapStage(w);
            // The stage stands halfway between the two places: with posIn at z 0 and the opponent
            // at z 4 it lands at z 2. Its yaw runs from posIn to the opponent, the reverse of the
            // opponent's own.
            stage->transform().SetPosition((level.posIn + level.opponent) * 0.5f);
            stage->transform().SetEulerAngles(
                {0.f, ff::YawTowards(level.opponent - level.posIn), 0.f});
        }
        ff::GameObject* opponent = w.CreateObject(level.name + "Opponent");
        opponent->transform().SetPosition(level.opponent);
        opponent->transform().SetEulerAngles(
            {0.f, ff::YawTowards(level.posIn - level.opponent), 0.f});
        opponent->SetLayer(layers::kCharacter);
        const BodyParts body = BuildBody(w, opponent, bodies, slap);
        // The body is an object of its own under the opponent, so it is given the layer as well.
        body.node->SetLayer(layers::kCharacter);
        enemy = opponent->AddComponent<EnemySlap>();
        enemy->anim = H(body.animator);
        enemy->controlMuscle = H(body.muscle);
        enemy->controlSkin = H(body.skin);
        body.node->AddComponent<AnimationEventSlap>()->character =
            enemy->handle<BaseCharacterSlap>();
        // The area keeps the opponent's object, not the EnemySlap component that is returned.
        area.enemySlap = H(opponent);
        area.animatorControllerSlap = slap;
    });
    return enemy;
}

void BuildSlap(ff::World& w, const WorldSpots& spots, const PlayerAvatar& avatar,
               const SceneContent& content) {
    BuildSlapDuel(w, avatar);
    const auto slap = content.animations->at("slap");
    // Chosen once, so the opponents of every area share one look; undrawn content brings its own
    // bodies.
    const BodyModelFactory bodies =
        content.drawn ? MakeBodyModelFactory(kSlapperStyle) : content.bodies;
    for (const AreaSpot& spot : spots.slap) {
        // Spots without an area are skipped. Where there is one, the spot's level must be set too,
        // as it is dereferenced without a check.
        if (spot.area) {
            BuildSlapOpponent(w, *spot.level, *spot.area, bodies, slap, content.drawn);
        }
    }
}

}  // namespace game
