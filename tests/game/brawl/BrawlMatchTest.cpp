#include "tests/game/brawl/BrawlFixture.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/brawl/BotFreeForAll.h"
#include "game/brawl/UIControllerFreeForAll.h"
#include "game/player/PlayerAnim.h"
#include "game/player/PlayerMove.h"

#include <set>

namespace {

using fftest::BrawlFixture;
using game::StatusAction;

class BrawlMatch : public BrawlFixture {
  protected:
    void End() {
        ASSERT_NE(game::UIControllerFreeForAll::instance, nullptr);
        game::UIControllerFreeForAll::instance->EndFreeForAllGame();
    }
    const ff::AnimatorController* AvatarSet() {
        return player().playerAnim->anim->controller().get();
    }
    // Back in the gym as before the brawl: the avatar's own set, free to walk and look (once
    // no interstitial holds the game).
    void ExpectBackInTheGym(bool controlsBack = true) {
        EXPECT_EQ(status(), StatusAction::Free);
        EXPECT_EQ(AvatarSet(), player().animatorDefault.get());
        EXPECT_FALSE(you().isActiveAndEnabled());
        EXPECT_FALSE(you().isDie);
        EXPECT_EQ(player().playerMove->lockMove, !controlsBack);
        EXPECT_FALSE(player().playerMove->lockTouch);
        EXPECT_TRUE(match()->transform().children().empty()) << "bots and weapons cleared";
        EXPECT_EQ(WeaponsInWorld(), 0u) << "no weapon outlives the brawl";
    }
};

// A minute of brawl with the player standing by, through the world's seeded random source:
// eight bots arrive, a weapon drops every second up to fifty, the bots fight each other; with
// them all down the match goes on until the end button. Fifty weapons are the most a scene
// ever drops, also in a later match.
TEST_F(BrawlMatch, AMinuteOfBrawlThenTheEndButtonAndNoWeaponsInTheNextMatch) {
    StartGame();
    EnterBrawl();
    EXPECT_EQ(AvatarSet()->name, "freeforall");
    ASSERT_EQ(match()->listBot.size(), 8u);
    Seconds(60.f);
    EXPECT_EQ(match()->weaponsOnMap, 50);
    EXPECT_GT(match()->tally.hits, 0);
    EXPECT_GT(match()->tally.weaponsThrown, 0);
    for (std::size_t i = 0; i < 8; ++i) {
        Bot(i).TakeDamage(1e9f, nullptr);
    }
    Seconds(3.f);
    EXPECT_EQ(status(), StatusAction::FreeForAll) << "only the end button ends it";
    End();
    Seconds(1.5f);
    EXPECT_EQ(world().time().timeScale, 0.f) << "a minute on, the way back shows an interstitial";
    ExpectBackInTheGym(false);

    EnterBrawl();
    Seconds(3.f);
    EXPECT_EQ(match()->weaponsOnMap, 50);
    EXPECT_EQ(WeaponsInWorld(), 0u);
    End();
}

// Several candidates: the player and every bot, the bot itself included.
TEST_F(BrawlMatch, ABotPicksItsTargetAmongThePlayerAndEveryBot) {
    StartGame();
    EnterBrawl();
    auto* bot = match()->listBot[0]->GetComponent<game::BotFreeForAll>();
    std::set<ff::GameObject*> picked;
    for (int i = 0; i < 300; ++i) {
        bot->PickTarget();
        picked.insert(bot->targetEnemy.get());
    }
    std::set<ff::GameObject*> all{&player().gameObject()};
    for (const auto& b : match()->listBot) {
        all.insert(b.get());
    }
    EXPECT_EQ(picked, all);
    End();
}

class BrawlBots : public BrawlMatch {
  protected:
    // Bot a stands facing +z with bot b two metres ahead.
    void FaceToFace(game::BotFreeForAll& a, game::BotFreeForAll& b) {
        const glm::vec3 at = match()->tfcenter->transform().position();
        a.agent->Warp(at);
        b.agent->Warp(at + glm::vec3(0.f, 0.f, 2.f));
        Seconds(1.f / 60.f);
        a.transform().SetEulerAngles({0.f, 0.f, 0.f});
    }
    game::BotFreeForAll& BotAt(std::size_t i) {
        return *match()->listBot.at(i)->GetComponent<game::BotFreeForAll>();
    }
};

// A fighter in sight is attacked only when it is the one the bot heads for.
TEST_F(BrawlBots, ABotAttacksTheFighterItHeadsForWhenItSeesItAndNoOther) {
    StartGame();
    EnterBrawl();
    game::BotFreeForAll& a = BotAt(0);
    game::BotFreeForAll& b = BotAt(1);
    FaceToFace(a, b);
    a.targetEnemy = player().gameObject().handle();
    a.Look();
    EXPECT_EQ(a.fighter->noOfClicks, 0) << "b is seen but not headed for";
    a.targetEnemy = b.gameObject().handle();
    a.Look();
    EXPECT_EQ(a.fighter->noOfClicks, 1);
    End();
}

// The target is destroyed while the bot aims at it: its looks find nothing, its next pick finds
// another, and the drops skip the missing bot.
TEST_F(BrawlBots, ATargetDestroyedWhileABotAimsAtItLeavesNoBotStuck) {
    StartGame();
    EnterBrawl();
    game::BotFreeForAll& a = BotAt(0);
    a.targetEnemy = match()->listBot[1];
    world().Destroy(match()->listBot[1].get());
    Seconds(0.1f);
    EXPECT_FALSE(a.targetEnemy);
    a.Look();
    EXPECT_TRUE(StepUntil([&] { return static_cast<bool>(a.targetEnemy); }, 5.f));
    Seconds(3.f);
    EXPECT_EQ(match()->BotsStanding(), 7);
    End();
    Seconds(1.5f);
    ExpectBackInTheGym();
}

// A bot flinching from a blow ignores its presses until it stands again.
TEST_F(BrawlBots, APressDuringOuchIsIgnored) {
    StartGame();
    EnterBrawl();
    game::FighterFreeForAll& bot = Bot(0);
    bot.TakeDamage(1.f, nullptr);
    ASSERT_TRUE(StepUntil([&] { return bot.CurrentState() == "Ouch"; }, 1.f));
    bot.ActionAttack();
    EXPECT_EQ(bot.noOfClicks, 0);
    End();
}

// Ending mid-throw, while knocked out, or after the app was paused: nothing of the brawl stays
// with the player.
TEST_F(BrawlMatch, EndingMidThrowLeavesNoWeaponInTheHand) {
    StartGame();
    EnterBrawl();
    Seconds(2.5f);
    game::WeaponFreeForAll& w = WeaponAt(player().transform().position() + glm::vec3(0, 1, 0));
    ASSERT_TRUE(StepUntil([&] { return you().isOccupiedWeapon; }, 1.f));
    EXPECT_TRUE(w.IsHeld());
    game::UIControllerFreeForAll::instance->ButtonAttack();
    EXPECT_TRUE(you().animator->GetBool("Throw"));
    End();
    Seconds(1.5f);
    ExpectBackInTheGym();
}

TEST_F(BrawlMatch, EndingDuringAKnockOutGivesThePlayerBack) {
    StartGame();
    EnterBrawl();
    Seconds(2.5f);
    you().TakeDamage(you().hp, Bot(0).isActiveAndEnabled() ? &Bot(0) : nullptr);
    EXPECT_TRUE(you().isDie) << "damage that brings health exactly to 0 knocks out";
    EXPECT_EQ(you().hp, 0.f);
    Seconds(0.1f);
    EXPECT_TRUE(player().playerMove->lockMove);
    EXPECT_TRUE(player().playerMove->lockTouch);
    EXPECT_EQ(match()->tally.playerKnockOuts, 1);
    End();
    Seconds(1.5f);
    ExpectBackInTheGym();
}

TEST_F(BrawlMatch, AnAppPausedMidBrawlComesBackToTheSameBrawl) {
    StartGame();
    EnterBrawl();
    Seconds(3.f);
    const int dropped = match()->weaponsOnMap;
    world().SendApplicationPause(true);
    Seconds(0.5f);
    world().SendApplicationPause(false);
    Seconds(3.f);
    EXPECT_EQ(status(), StatusAction::FreeForAll);
    EXPECT_GT(match()->weaponsOnMap, dropped);
    End();
    Seconds(1.5f);
    ExpectBackInTheGym();
}

}  // namespace
