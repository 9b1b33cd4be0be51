#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/audio/NullAudio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/ContentPaths.h"
#include "game/data/TableLoader.h"
#include "game/duel/DuelConfig.h"
#include "game/level/LevelData.h"
#include "game/level/SumoSetup.h"
#include "game/player/BodyModelFactory.h"
#include "game/player/PlayerAvatar.h"
#include "game/player/PlayerController.h"
#include "game/services/AudioManager.h"
#include "game/sumo/Sumo.h"
#include "game/sumo/SumoDuel.h"
#include "game/sumo/SumoRing.h"
#include "game/sumo/UIControllerSumo.h"

#include "tests/engine/core/FrameHelpers.h"
#include "tests/game/world/WorldFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

namespace {

using game::PlayerprefSave;
using game::StatusAction;
using Stage = game::DuelScreen::Stage;

TEST(SumoExchange, TheHeavierPushesWeighedByStrengthTakeOneToFivePoints) {
    const std::tuple<float, float, float, float, float> cases[] = {
        // strength and pushes of the player, then of the bot; the points to the player
        {1.f, 3.f, 1.f, 2.f, 1.f},      // equal weights: a point an exchange
        {1.f, 2.f, 1.f, 2.f, 0.f},      // a tie moves nothing
        {1.f, 0.f, 1.f, 0.f, 0.f},      // nobody pushed
        {4.f, 1.f, 0.25f, 15.f, 5.f},   // 16 times stronger: more than a sixteenth wins, 5
        {4.f, 1.f, 0.25f, 17.f, -1.f},  // the weaker bot's win still takes the least, 1
        {0.5f, 10.f, 2.f, 1.f, 1.f},    // the weaker player's win takes 1
        {0.5f, 1.f, 2.f, 1.f, -4.f},    // the stronger bot's win takes 4
    };
    for (const auto& [ps, pp, bs, bp, moved] : cases) {
        EXPECT_FLOAT_EQ(game::SumoExchange(ps, pp, bs, bp), moved) << ps << " " << pp << " " << bp;
    }
}

TEST(SumoRewards, AWinPaysFiveGemsUpToLevelFiftyAndFifteenAbove) {
    EXPECT_EQ(game::DuelWinReward(game::kSumoDuel, 50).gems, 5);
    EXPECT_EQ(game::DuelWinReward(game::kSumoDuel, 51).gems, 15);
}

// The sumo bout in the main scene's surroundings, built by the game's own builders: the avatar
// with its wrestler, the screen, the ring and a sumo area with its bot.
class SumoBout : public fftest::WorldFixture {
  protected:
    SumoBout()
        : WorldFixture(game::LoadGameTables(game::ContentPath("tables"))),
          playerSet(ff::LoadAnimatorController(game::ContentPath("animation/player.json"))),
          sumoSet(ff::LoadAnimatorController(game::ContentPath("animation/sumo.json"))) {
        world->SetService<ff::AudioDevice>(&audio);
        animation = std::make_unique<ff::AnimationSystem>(*world);
    }
    ~SumoBout() override { world->SetService<ff::AudioDevice>(nullptr); }

    void Build(int levelPower) {
        PlayerprefSave::SetLevelPower(levelPower);
        BuildScene([&] {
            world->CreateObject("Audio")->AddComponent<game::AudioManager>();
            avatar = game::BuildPlayerAvatar(*world, game::BuildSkeletonModel, playerSet);
            gm->playerController = avatar.controller->handle<game::PlayerController>();
            screen = game::BuildSumoHud(*world, *ui);
            ring = game::BuildSumoBout(*world, avatar, screen);
            area = world->CreateObject("RingSumo")->AddComponent<game::AreaController>();
            area->typeArea = game::TypeArea::Sumo;
            area->posInArea = world->CreateObject("PosIn", &area->gameObject())->handle();
            area->posInArea->transform().SetPosition({0.f, 0.f, -0.9f});
            area->posOutArea = world->CreateObject("PosOut", &area->gameObject())->handle();
            area->posOutArea->transform().SetPosition({0.f, 0.f, -6.f});
            game::LevelArea level;
            level.name = "RingSumo";
            level.type = "Sumo";
            level.posIn = {0.f, 0.f, -0.9f};
            level.posOut = {0.f, 0.f, -6.f};
            level.opponent = {0.f, 0.f, 1.5f};
            bot = game::BuildSumoWrestler(*world, level, *area, game::BuildSkeletonModel, sumoSet,
                                          false);
        });
        Frames(70);
    }
    void EnterAndFind() {
        area->OnTriggerEnter(*avatar.root);
        Frames(2);
        for (int i = 0; i < 300 && screen->stage() != Stage::Ready; ++i) {
            Frames(1);
        }
        ASSERT_EQ(screen->stage(), Stage::Ready);
    }
    game::PlayerSumo& Player() { return *avatar.root->GetComponent<game::PlayerSumo>(); }
    bool Press(const std::string& button) { return ff::ui::ClickButton(*world, button); }
    bool Shown(const ff::Handle<ff::GameObject>& o) const { return o && o->activeInHierarchy(); }

    ff::NullAudio audio;
    std::unique_ptr<ff::AnimationSystem> animation;
    std::shared_ptr<const ff::AnimatorController> playerSet;
    std::shared_ptr<const ff::AnimatorController> sumoSet;

    game::PlayerAvatar avatar;
    game::UIControllerSumo* screen = nullptr;
    game::SumoRing* ring = nullptr;
    game::BotSumo* bot = nullptr;
    game::AreaController* area = nullptr;
};

// Equal weights and a bot that never pushes: pushes made in the search and the countdown count
// in the first exchange, and fifteen won exchanges, 7.5 s, are the quickest win. The pool stays
// 30 throughout and the bar follows the player's share.
TEST_F(SumoBout, EqualWeightsTheQuickestWinTakesFifteenExchanges) {
    Build(400);
    ASSERT_NO_FATAL_FAILURE(EnterAndFind());
    screen->Push();  // a push in the search counts already
    ASSERT_TRUE(Press("BtnFight"));
    ASSERT_TRUE(Press("BtnPush")) << "and one in the countdown";
    bot->weight = Player().weight;
    ring->ChangeSizeFight();  // the strengths again, with the weights made equal
    bot->botClickCount = 0.f;
    EXPECT_FLOAT_EQ(Player().strength, 1.f);
    fftest::Advance(*world, game::DuelScreen::kCountdownSeconds);
    ASSERT_TRUE(ring->isFighting);
    EXPECT_EQ(Player().clickNumber, 3.f) << "the one left from before the bout and two pushes";
    int exchanges = 0;
    while (ring->isFighting && exchanges < 40) {
        EXPECT_FLOAT_EQ(Player().health + bot->health, game::kSumoPool);
        Press("BtnPush");
        fftest::Advance(*world, game::kSumoExchangeSeconds);
        ++exchanges;
    }
    EXPECT_EQ(ring->exchanges, 15);
    EXPECT_EQ(Player().health, 30.f);
    EXPECT_EQ(bot->health, 0.f);
    EXPECT_TRUE(ring->isWin);
    fftest::Advance(*world, game::SumoRing::kResultDelay);
    EXPECT_NEAR(screen->fill->fillAmount(), 1.f, 1e-4f) << "the bar is full";
    EXPECT_EQ(screen->stage(), Stage::Won);
    EXPECT_EQ(ring->wait.TimeWaitFight, 90.f);
}

// Without a push the stronger bot wins every exchange; its share can end below 0 on the player
// side, and a loss pays a tenth of the win's energy.
TEST_F(SumoBout, APlayerWhoDoesNotPushLosesEveryExchange) {
    Build(400);
    ASSERT_NO_FATAL_FAILURE(EnterAndFind());
    const float win = screen->rewardEnergyWin;
    Player().clickNumber = 0.f;
    ASSERT_TRUE(Press("BtnFight"));
    for (int i = 0; i < 60 * 40 && screen->stage() == Stage::Fighting; ++i) {
        Frames(1);
    }
    EXPECT_EQ(screen->stage(), Stage::Lost);
    EXPECT_LE(Player().health, 0.f);
    EXPECT_FLOAT_EQ(Player().health + bot->health, game::kSumoPool);
    EXPECT_FLOAT_EQ(screen->rewardEnergyWin, win / 10.f);
}

// Pushes outside the sumo activity do nothing; leaving during the search stops everything and
// frees the player.
TEST_F(SumoBout, PushesOutsideTheBoutAndLeavingTheSearchChangeNothing) {
    Build(400);
    screen->Push();
    EXPECT_EQ(Player().clickNumber, 1.f) << "walking in the gym: no push";
    ASSERT_NO_FATAL_FAILURE(EnterAndFind());
    ASSERT_TRUE(Press("BtnCloseSearch"));
    EXPECT_EQ(gm->Status(), StatusAction::Free);
    const float clicks = Player().clickNumber;
    screen->Push();
    ring->StartFight();
    fftest::Advance(*world, 3.f);
    EXPECT_EQ(Player().clickNumber, clicks);
    EXPECT_FALSE(ring->isFighting) << "a closed bout does not start";
    EXPECT_EQ(ring->exchanges, 0);
}

}  // namespace
