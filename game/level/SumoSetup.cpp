/*
 * Builds the sumo bout: its screen, the player's wrestler, and a ring with a bot for the sumo
 * areas. BuildSumoHud makes the canvas and its screen component, fills that component's handles
 * and leaves the canvas hidden. BuildSumo then adds the wrestler to the avatar through
 * BuildSumoBout and calls BuildSumoWrestler once per spot that has an area. The HUD has to come
 * first if the wrestler is to get the tap hint, because BuildSumoBout copies that handle from the
 * screen it is given.
 */
#include "game/level/SumoSetup.h"

#include "engine/animation/Animator.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/BodyModel.h"
#include "game/art/SumoRing.h"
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
#include "game/sumo/Sumo.h"
#include "game/sumo/SumoRing.h"
#include "game/sumo/UIControllerSumo.h"
#include "game/world/AreaController.h"

#include <cmath>
#include <utility>

namespace game {

using namespace uikit;

namespace {

// Opponents have a skin of their own, so they do not look like the player.
constexpr BodyStyle kSumoWrestlerStyle{.skin = kSkinTones[4], .briefs = {0.12f, 0.12f, 0.14f}};

void BuildBoutPanel(ff::World& w, ff::GameObject* c, UIControllerSumo& s) {
    ff::GameObject* panel = Node(w, c, "PanelMainFight", Fill());
    s.PanelMainFight = H(panel);
    ff::GameObject* top = Node(w, panel, "BoutBar", TopCenter({0.f, -70.f}, {1000.f, 200.f}));
    // The two name labels are 480 wide and pinned to opposite ends of the 1000-wide bar, which
    // leaves 40 units between them.
    s.txtNamePlayer = H(Label(w, top, "TxtNamePlayer", TopLeft({0.f, 0.f}, {480.f, 70.f}), "", 50.f,
                              kWhite, true, ff::ui::TextAlignment::MiddleLeft));
    s.txtNameEnemy = H(Label(w, top, "TxtNameEnemy", TopRight({0.f, 0.f}, {480.f, 70.f}), "", 50.f,
                             kWhite, true, ff::ui::TextAlignment::MiddleRight));
    // The player's share of the pool fills from the left; the bot's red shows behind it.
    Panel(w, top, "BalanceBack", TopCenter({0.f, -90.f}, {1000.f, 60.f}), kEnemyRed, "", 30.f);
    // It has the same place as the red panel behind it, so whatever the fill leaves uncovered
    // shows as the bot's share. At the starting 0.5, 500 units are green and 500 red.
    ff::ui::Image* balance =
        Panel(w, top, "Fill", TopCenter({0.f, -90.f}, {1000.f, 60.f}), kGreen, "", 30.f);
    balance->fillMethod = ff::ui::FillMethod::Horizontal;
    balance->fillOrigin = ff::ui::FillOrigin::Left;
    balance->SetFillAmount(0.5f);
    s.fill = H(balance);
    // Only the names and balance bar go into objMain; the push button, hint and countdown are
    // outside this group.
    s.objMain.push_back(H(top));

    // The push button stays up through the countdown: pushes then count already.
    ff::ui::Button* push =
        ButtonWith(w, panel, "BtnPush", BottomCenter({0.f, 170.f}, {460.f, 200.f}), kPower, "power",
                   "PUSH!", 72.f);
    // The callback keeps a plain pointer to the screen, which lives on the canvas above this
    // button.
    push->AddListener([screen = &s] { screen->Push(); });
    ff::ui::Image* hint =
        Panel(w, panel, "Tut", Center({0.f, -330.f}, {900.f, 130.f}), kPanel, "", 36.f);
    Label(w, &hint->gameObject(), "TutText", Fill(), "Tap PUSH as fast as you can!", 50.f);
    // BuildSumoBout later copies this handle into the player's wrestler, so it must be set by
    // then.
    s.tut = H(&hint->gameObject());
    BuildDuelCountdown(w, panel, s);
    panel->SetActive(false);
}

}  // namespace

UIControllerSumo* BuildSumoHud(ff::World& w, UIController& root) {
    ff::ui::Canvas* canvas = ff::ui::CreateCanvas(w, "CanvasSumo");
    canvas->sortOrder = 10;
    ff::GameObject* c = &canvas->gameObject();
    // The component has to exist before the panels, which write their handles into it.
    auto* screen = c->AddComponent<UIControllerSumo>();
    root.CanvasSumo = c->handle();
    BuildBoutPanel(w, c, *screen);
    BuildDuelPopups(w, c, *screen, false);
    c->SetActive(false);
    return screen;
}

SumoRing* BuildSumoBout(ff::World& w, const PlayerAvatar& avatar, UIControllerSumo* screen) {
    SumoRing* ring = nullptr;
    // The ring pointer is filled through a captured reference, so the callback must have run
    // before it is returned.
    w.Build([&] {
        ring = w.CreateObject("SumoRing")->AddComponent<SumoRing>();
        auto* wrestler = avatar.root->AddComponent<PlayerSumo>();
        wrestler->anim = H(avatar.body.animator);
        // The screen may be null; the wrestler's hint handle then keeps its default.
        if (screen != nullptr) {
            wrestler->tut = screen->tut;
        }
        ring->sumo1 = H(wrestler);
    });
    return ring;
}

BotSumo* BuildSumoWrestler(ff::World& w, const LevelArea& level, AreaController& area,
                           const BodyModelFactory& bodies,
                           std::shared_ptr<const ff::AnimatorController> sumo, bool drawn) {
    BotSumo* bot = nullptr;
    w.Build([&] {
        if (drawn) {
            ff::GameObject* art = BuildSumoRingArt(w);
            // The ring art is centred on the level's own position, unlike the slap stage, which
            // takes the midpoint between the fighters. It is turned along the line from posIn to
            // the opponent.
            art->transform().SetPosition(level.position);
            art->transform().SetEulerAngles(
                {0.f, ff::YawTowards(level.opponent - level.posIn), 0.f});
        }
        // The start point is a separate object and not a child of the bot, so it stays where it is
        // when the bot is moved. Both begin at level.opponent.
        ff::GameObject* start = w.CreateObject(level.name + "PosEnemy");
        start->transform().SetPosition(level.opponent);
        area.posEnemySumo = H(start);
        ff::GameObject* opponent = w.CreateObject(level.name + "Opponent");
        opponent->transform().SetPosition(level.opponent);
        // The bot looks from its own place towards posIn, the opposite way from the ring art.
        opponent->transform().SetEulerAngles(
            {0.f, ff::YawTowards(level.posIn - level.opponent), 0.f});
        opponent->SetLayer(layers::kCharacter);
        // The bot's animated model is its first child.
        const BodyParts body = BuildBody(w, opponent, bodies, sumo);
        // The layer is given to the body's node as well as to the opponent above it.
        body.node->SetLayer(layers::kCharacter);
        bot = opponent->AddComponent<BotSumo>();
        bot->anim = H(body.animator);
        bot->controlMuscle = H(body.muscle);
        bot->controlSkin = H(body.skin);
        // The area holds the bot's object, while the caller gets the component. The animation set
        // is shared with the bot's body, not duplicated.
        area.botSumo = H(opponent);
        area.animatorControllerSumo = sumo;
    });
    return bot;
}

void BuildSumo(ff::World& w, const WorldSpots& spots, const PlayerAvatar& avatar,
               UIControllerSumo* screen, const SceneContent& content) {
    BuildSumoBout(w, avatar, screen);
    const auto sumo = content.animations->at("sumo");
    // One factory serves the bots of every area: the styled model when content is drawn, otherwise
    // the bodies the content supplies.
    const BodyModelFactory bodies =
        content.drawn ? MakeBodyModelFactory(kSumoWrestlerStyle) : content.bodies;
    for (const AreaSpot& spot : spots.sumo) {
        // A spot with no area gets no ring or bot; one with an area must also have its level set.
        if (spot.area) {
            BuildSumoWrestler(w, *spot.level, *spot.area, bodies, sumo, content.drawn);
        }
    }
}

}  // namespace game
