#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/audio/NullAudio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "game/core/ContentPaths.h"
#include "game/data/TableLoader.h"
#include "game/duel/DuelConfig.h"
#include "game/level/LevelData.h"
#include "game/level/SlapSetup.h"
#include "game/player/BodyModelFactory.h"
#include "game/player/PlayerAvatar.h"
#include "game/player/PlayerController.h"
#include "game/services/AudioManager.h"
#include "game/slap/BaseCharacterSlap.h"
#include "game/slap/SlapController.h"
#include "game/slap/UIControllerSlap.h"

#include "tests/engine/core/FrameHelpers.h"
#include "tests/game/world/WorldFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using game::PlayerprefSave;
using game::StatusAction;
using game::StatusSlap;
using Stage = game::DuelScreen::Stage;

// The slap duel in the main scene's surroundings, built by the game's own builders from the
// shipped tables and animation sets: the avatar with its fighter, the screen, the duel and a
// slap area with its opponent.
class SlapDuel : public fftest::WorldFixture {
  protected:
    static inline const ff::Template kSlapEffect{
        "SlapFx", [](ff::World& w) { return w.CreateObject("SlapFx"); }};

    SlapDuel()
        : WorldFixture(game::LoadGameTables(game::ContentPath("tables"))),
          playerSet(ff::LoadAnimatorController(game::ContentPath("animation/player.json"))),
          slapSet(ff::LoadAnimatorController(game::ContentPath("animation/slap.json"))) {
        world->SetService<ff::AudioDevice>(&audio);
        animation = std::make_unique<ff::AnimationSystem>(*world);
    }
    ~SlapDuel() override { world->SetService<ff::AudioDevice>(nullptr); }

    void Build(int levelPower) {
        PlayerprefSave::SetLevelPower(levelPower);
        BuildScene([&] {
            fx->listFx = {&kSlapEffect, &kSlapEffect};
            world->CreateObject("Audio")->AddComponent<game::AudioManager>();
            avatar = game::BuildPlayerAvatar(*world, game::BuildSkeletonModel, playerSet);
            gm->playerController = avatar.controller->handle<game::PlayerController>();
            screen = game::BuildSlapHud(*world, *ui);
            duel = game::BuildSlapDuel(*world, avatar);
            stage = world->CreateObject("TableSlap")->AddComponent<game::AreaController>();
            stage->typeArea = game::TypeArea::Slapking;
            stage->posInArea = world->CreateObject("PosIn", &stage->gameObject())->handle();
            stage->posOutArea = world->CreateObject("PosOut", &stage->gameObject())->handle();
            stage->posOutArea->transform().SetPosition({0.f, 0.f, -6.f});
            game::LevelArea level;
            level.name = "TableSlap";
            level.type = "Slapking";
            level.posIn = {0.f, 0.f, -0.75f};
            level.posOut = {0.f, 0.f, -6.f};
            level.opponent = {0.f, 0.f, 0.75f};
            enemy = game::BuildSlapOpponent(*world, level, *stage, game::BuildSkeletonModel,
                                            slapSet, false);
        });
        Frames(70);
    }

    // Walks up to the stage and waits until the opponent is "found".
    void EnterAndFind() {
        stage->OnTriggerEnter(*avatar.root);
        Frames(2);
        Until([&] { return screen->stage() == Stage::Ready; }, 5.f);
        ASSERT_EQ(screen->stage(), Stage::Ready);
    }
    // Into the first turn with both fighters as strong as the player and the opponent's odds.
    void Fight(std::vector<float> odds) {
        ASSERT_NO_FATAL_FAILURE(EnterAndFind());
        duel->skillLevels = std::move(odds);
        duel->originDamageEnemy = duel->originDamagePlayer;
        enemy->health = enemy->originHealth = duel->originHpPlayer;
        ASSERT_TRUE(Press("BtnFight"));
        ASSERT_EQ(duel->statusSlap, StatusSlap::PlayerReadySlap);
    }
    // Aims for `seconds` of the arrow's sweep, then slaps.
    bool SlapAfter(float seconds) {
        fftest::Advance(*world, seconds - world->time().deltaTime);
        return Press("BtnSlap");
    }
    // Runs until the player's next turn (or the result).
    void NextTurn() {
        Until([&] {
            return duel->statusSlap == StatusSlap::PlayerReadySlap ||
                   duel->statusSlap == StatusSlap::Result;
        });
    }
    template <typename F>
    void Until(F&& done, float seconds = 30.f) {
        for (int i = 0; !done() && i < static_cast<int>(seconds * 60.f); ++i) {
            Frames(1);
        }
    }
    bool Press(const std::string& button) { return ff::ui::ClickButton(*world, button); }
    bool Shown(const ff::Handle<ff::GameObject>& o) const { return o && o->activeInHierarchy(); }
    static std::string TextOf(const ff::Handle<ff::ui::Text>& t) { return t ? t->text : ""; }

    ff::NullAudio audio;
    std::unique_ptr<ff::AnimationSystem> animation;
    std::shared_ptr<const ff::AnimatorController> playerSet;
    std::shared_ptr<const ff::AnimatorController> slapSet;

    game::PlayerAvatar avatar;
    game::UIControllerSlap* screen = nullptr;
    game::SlapController* duel = nullptr;
    game::EnemySlap* enemy = nullptr;
    game::AreaController* stage = nullptr;
};

constexpr int kLevel = 400;

// With equal powers four mega slaps (4 x 1.2 x 15 against 65) win; the opponent's red slaps
// cannot. Each turn: the slap, 4 s, the opponent's 2.5 s pause, its slap, 4 s, the bar again.
TEST_F(SlapDuel, FourMegaSlapsWinAnEvenDuelInTurnsOfTheirOwnPace) {
    Build(kLevel);
    ASSERT_NO_FATAL_FAILURE(Fight({100.f, 0.f, 0.f}));
    const float hp = duel->originHpPlayer;
    EXPECT_TRUE(Shown(screen->objButtonSlap));
    EXPECT_FALSE(Shown(screen->TextTut)) << "the first turn hides the hint at once";
    for (int slap = 1; slap <= 4; ++slap) {
        ASSERT_TRUE(SlapAfter(1.f)) << slap;
        EXPECT_EQ(duel->tempColorPlayer, game::ColorSection::Green);
        EXPECT_FALSE(Shown(screen->objButtonSlap));
        EXPECT_FALSE(Shown(screen->objColorBar));
        if (slap < 4) {
            fftest::Advance(*world, game::BaseCharacterSlap::kTurnSeconds);
            EXPECT_EQ(duel->statusSlap, StatusSlap::EnemyReadySlap) << slap;
            EXPECT_FLOAT_EQ(enemy->health, hp - slap * 1.2f * duel->originDamagePlayer);
            NextTurn();
            EXPECT_FLOAT_EQ(avatar.root->GetComponent<game::PlayerSlap>()->health,
                            hp - slap * 0.5f * duel->originDamageEnemy);
        }
    }
    Until([&] { return duel->statusSlap == StatusSlap::Result; }, 4.f);
    EXPECT_EQ(enemy->health, 0.f) << "never below 0";
    EXPECT_EQ(TextOf(screen->txtHPEnemy), "0/" + std::to_string(static_cast<int>(hp)));
    EXPECT_EQ(screen->stage(), Stage::Fighting);
    fftest::Advance(*world, game::SlapController::kResultDelay);
    EXPECT_EQ(screen->stage(), Stage::Won);
    EXPECT_EQ(duel->statusSlap, StatusSlap::Result) << "no turn change after the fall";
    EXPECT_EQ(duel->wait.TimeWaitFight, 90.f);
    EXPECT_EQ(duel->wins, 1);
}

// A red slap by the player makes the opponent's next slap 1.5 times as strong; a yellow one
// after it takes the penalty away again.
TEST_F(SlapDuel, ARedSlapMakesTheOpponentsNextSlapHalfAsStrongAgain) {
    Build(kLevel);
    ASSERT_NO_FATAL_FAILURE(Fight({0.f, 100.f, 0.f}));
    const float base = duel->originDamageEnemy;
    ASSERT_TRUE(SlapAfter(0.1f));
    EXPECT_EQ(duel->tempColorPlayer, game::ColorSection::Red);
    EXPECT_FLOAT_EQ(duel->damagePlayer, 0.5f * duel->originDamagePlayer);
    NextTurn();
    EXPECT_FLOAT_EQ(duel->damageEnemy, 1.5f * base);
    ASSERT_TRUE(SlapAfter(0.5f));
    EXPECT_EQ(duel->tempColorPlayer, game::ColorSection::Yellow);
    NextTurn();
    EXPECT_FLOAT_EQ(duel->damageEnemy, base);
}

// The slap button works once per turn and only on the player's turn; the preview shows what
// the arrow's section would deal and keeps its last value once the arrow stops.
TEST_F(SlapDuel, TheSlapButtonSlapsOncePerTurnAndOnlyOnThePlayersTurn) {
    Build(kLevel);
    ASSERT_NO_FATAL_FAILURE(Fight({0.f, 100.f, 0.f}));
    fftest::Advance(*world, 1.f);
    const std::string mega = TextOf(screen->txtDamageBarDynamic);
    screen->BtnSlap();
    screen->BtnSlap();
    duel->Slap(game::ColorSection::Green);
    EXPECT_EQ(duel->statusSlap, StatusSlap::Slap);
    EXPECT_EQ(TextOf(screen->txtDamageBarDynamic), mega);
    fftest::Advance(*world, game::BaseCharacterSlap::kTurnSeconds + 0.05f);
    EXPECT_FLOAT_EQ(enemy->health, enemy->originHealth - 1.2f * duel->originDamagePlayer)
        << "one slap landed";
    ASSERT_EQ(duel->statusSlap, StatusSlap::EnemyReadySlap);
    screen->BtnSlap();
    EXPECT_EQ(duel->statusSlap, StatusSlap::EnemyReadySlap) << "not the player's turn";
}

// Leaving during the search, or the screen closing mid-duel, leaves no duel running and the
// player free.
TEST_F(SlapDuel, LeavingTheSearchOrClosingMidTurnLeavesNoDuelRunning) {
    Build(kLevel);
    ASSERT_NO_FATAL_FAILURE(EnterAndFind());
    ASSERT_TRUE(Press("BtnCloseSearch"));
    EXPECT_EQ(gm->Status(), StatusAction::Free);
    EXPECT_EQ(duel->statusSlap, StatusSlap::None);

    Frames(120);
    ASSERT_NO_FATAL_FAILURE(Fight({0.f, 100.f, 0.f}));
    ASSERT_TRUE(SlapAfter(1.f));
    gm->ChangeStatus(StatusAction::Free, {});
    const float health = enemy->health;
    fftest::Advance(*world, 12.f);
    EXPECT_EQ(duel->statusSlap, StatusSlap::None);
    EXPECT_EQ(duel->wins + duel->losses, 0);
    EXPECT_EQ(enemy->health, health) << "no slap after the screen closed";
}

TEST(SlapRewards, AWinPaysTenGemsUpToLevelFiftyAndFifteenAbove) {
    EXPECT_EQ(game::DuelWinReward(game::kSlapDuel, 50).gems, 10);
    EXPECT_EQ(game::DuelWinReward(game::kSlapDuel, 51).gems, 15);
}

}  // namespace
