/*
 * Drives the battle arena end to end: the draw of the spawn table, the bots' start and return,
 * duels, boosters, revival and the way out. A test sets the player's level with StartGame, fills
 * the arena with EnterBattle, and lifts the pause with ChooseBoosterStart when bots should walk.
 * Duels are not left to chance meetings: both fighters are linked by hand and their blows are
 * struck by direct calls, so results can be checked before any time passes. Timed effects are
 * checked after stepping the game with Seconds, often just before and just after the moment they
 * are due.
 */
#include "tests/game/battle/BattleFixture.h"

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/InfoBG.h"
#include "game/core/CurrencyManager.h"
#include "game/player/PlayerMove.h"
#include "game/world/EffectManager.h"
#include "game/world/ParticleMoveTarget.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace fftest {
namespace {

using game::StatusAction;

class BattleGround : public BattleFixture {};

// Live effects streaming to the player's body.
int AbsorbStreams() {
    int n = 0;
    for (auto* pull :
         game::EffectManager::instance->world().FindObjectsOfType<game::ParticleMoveTarget>()) {
        // Requires both a target and an active object, so an effect that still exists but is
        // switched off or has no target is not counted.
        n += pull->TargetMove && pull->gameObject().activeInHierarchy() ? 1 : 0;
    }
    return n;
}

TEST_F(BattleGround, SpawnTableDrawsTwoStrongerRowsAndEighteenWeakerOnesAroundTheStoredLevel) {
    StartGame(1);
    struct Case {
        int level;
        int strongLo, strongHi, weakLo, weakHi;  // bot levels, both ends included
    };
    // The first two rows span the stored level to 19 above it, the other eighteen the 20 levels
    // below it, never under 1. Level 100 gives 100 to 119 and 80 to 99; level 15 would reach down
    // to -5 and is cut to 1 to 14; level 1 has nothing below it, so its weak rows are all 1.
    for (const Case c :
         {Case{1, 1, 20, 1, 1}, Case{100, 100, 119, 80, 99}, Case{15, 15, 34, 1, 14}}) {
        game::PlayerprefSave::SetLevelPower(c.level);
        // The levels are random, so one draw could stay in range by luck; twenty draws check 400
        // rows for each stored level.
        for (int draw = 0; draw < 20; ++draw) {
            arena()->AssignDataBot(2);
            ASSERT_EQ(arena()->DataMapSpawn.size(), 20u);
            for (std::size_t i = 0; i < 20; ++i) {
                const game::DataIO& row = arena()->DataMapSpawn[i];
                // A row holds power, which is one more than the level: a bot of level 99 has
                // EnemyPower 100, and by the formula below an Energy of 2 * 100^1.6, about 3170.
                const int botLevel = static_cast<int>(row.EnemyPower) - 1;
                const bool strong = i < 2;
                EXPECT_GE(botLevel, strong ? c.strongLo : c.weakLo) << c.level;
                EXPECT_LE(botLevel, strong ? c.strongHi : c.weakHi) << c.level;
                EXPECT_EQ(row.IdMap, 2);
                EXPECT_FLOAT_EQ(row.Energy, 2.f * std::pow(row.EnemyPower, 1.6f));
            }
        }
    }
}

TEST_F(BattleGround, BotsSpawnPausedOnTheMeshAndWalkOnlyOnceTheStartChoiceIsMade) {
    StartGame(60);
    EnterBattle();
    const auto bots = Bots();
    ASSERT_EQ(bots.size(), 20u);
    EXPECT_TRUE(arena()->isPauseIO);
    std::vector<glm::vec3> at;
    for (auto* b : bots) {
        EXPECT_TRUE(b->agent->isOnNavMesh());
        EXPECT_FALSE(b->info->flagName.empty()) << "every name of the table has its flag";
        at.push_back(b->transform().position());
    }
    Seconds(2.f);
    for (std::size_t i = 0; i < bots.size(); ++i) {
        // Exact comparison is intended: a paused bot must not drift even slightly during the two
        // seconds.
        EXPECT_EQ(bots[i]->transform().position(), at[i]) << "paused bots stand still";
        EXPECT_EQ(bots[i]->anim->GetFloat("speedMove"), 0.f);
    }
    EXPECT_TRUE(fighter().stats->gameObject().activeSelf()) << "the player's tag is shown";
    EXPECT_EQ(fighter().stats->level->text, "60");

    const ff::Transform& view = ff::Camera::Main(world())->transform();
    for (auto* b : bots) {
        const glm::vec3 facing = b->info->transform().forward();
        // For unit vectors a dot product above 0.999 means less than about 2.6 degrees between the
        // two directions.
        EXPECT_GT(glm::dot(facing, view.forward()), 0.999f)
            << "a tag faces the way the camera does";
    }

    // This call is what lifts the pause; without it the bots would stay at the positions stored
    // above.
    screen()->ChooseBoosterStart(2);
    EXPECT_FALSE(arena()->isPauseIO);
    Seconds(2.f);
    int moved = 0;
    for (std::size_t i = 0; i < bots.size(); ++i) {
        moved += bots[i]->transform().position() != at[i] ? 1 : 0;
        EXPECT_GE(bots[i]->anim->GetFloat("speedMove"), 1.f);
        EXPECT_LE(bots[i]->anim->GetFloat("speedMove"), 1.3f);
    }
    // At least 16 of the 20 must have left their place, so up to four may be found where they
    // began. The walking animation, in contrast, is required of each bot.
    EXPECT_GT(moved, 15);
}

TEST_F(BattleGround, ASpawnPointOffTheMeshDropsItsBot) {
    StartGame(10);
    // RandomPoint reports a miss as an empty optional, which is what makes the spawn below come to
    // nothing.
    EXPECT_FALSE(arena()->RandomPoint({1000.f, 0.f, 1000.f}, 5.f).has_value());
    ff::GameObject* far = world().CreateObject("FarAway");
    far->transform().SetPosition({1000.f, 0.f, 1000.f});
    // EnterBattle is not called here, so any bot found afterwards could only come from this spawn
    // point.
    arena()->GetDataBots(1, *far, 5.f, {});
    Seconds(0.1f);
    EXPECT_TRUE(Bots().empty());
    EXPECT_EQ(arena()->DataMapSpawn.size(), 20u) << "the table is drawn in full";
}

// A bot and the player engaged with each other, both levels set.
struct Duel {
    // Plain pointers that own nothing. A beaten bot returns as the same object, so the pointer can
    // still be used after its reappearance.
    game::BotRandomRun* bot;
    game::MainCharInMiniGameIO* player;
};

class BattleDuel : public BattleFixture {
  protected:
    // Links both sides, since each fighter strikes through its own reference to the other. The
    // drawn level is overwritten to make the outcome certain, while energyClaim is left alone, so
    // the reward is still the bot's own.
    Duel Engage(int playerLevel, int botLevel) {
        auto* bot = Bots().front();
        bot->levelPower = botLevel;
        game::MainCharInMiniGameIO& p = fighter();
        p.levelPower = playerLevel;
        p.SetEnemy(*bot);
        bot->player = p.handle<game::MainCharInMiniGameIO>();
        return {bot, &p};
    }
};

TEST_F(BattleDuel, TheHigherLevelWinsAtItsDecisiveBlowAndEqualLevelsGoToThePlayer) {
    StartGame(40);
    EnterBattle();
    screen()->ChooseBoosterStart(2);
    struct Case {
        int playerLevel, botLevel;
        bool playerWins;
    };
    for (const Case c : {Case{40, 40, true}, Case{40, 39, true}, Case{40, 41, false}}) {
        for (auto* b : Bots()) {
            // With false the bot goes down without adding to enemyKill; the next test relies on
            // this when it still expects a single kill at its end.
            b->ForceDead(false);  // nobody else joins in
        }
        Seconds(9.f);  // every bot back
        fighter().Revive();
        // Energy and kills are read after the wait and just before the duel, so the differences
        // below belong to this duel alone.
        const float energy = game::PlayerprefSave::Energy();
        const int kills = arena()->enemyKill;
        const Duel d = Engage(c.playerLevel, c.botLevel);
        // Both blows land in the same frame, the bot's first: only one side can fall.
        d.bot->Attack(0);
        d.player->Attack(0);
        // At 40 against 40 the bot's blow comes first yet does nothing, and the player's then
        // wins. At 40 against 41 the bot's blow fells the player, whose own blow afterwards leaves
        // the bot standing.
        EXPECT_EQ(d.bot->isDead, c.playerWins) << c.playerLevel << " vs " << c.botLevel;
        EXPECT_EQ(d.player->isDead, !c.playerWins);
        EXPECT_EQ(arena()->enemyKill, kills + (c.playerWins ? 1 : 0));
        EXPECT_FLOAT_EQ(game::PlayerprefSave::Energy(),
                        energy + (c.playerWins ? d.bot->energyClaim : 0.f));
        EXPECT_FALSE(d.player->target) << "each side lets go at its own blow";
        EXPECT_FALSE(d.bot->player);
    }
}

TEST_F(BattleDuel, BlowsLandingAfterTheLeaveButtonDecideNothing) {
    StartGame(30);
    EnterBattle();
    screen()->ChooseBoosterStart(2);
    Duel d = Engage(30, 10);
    d.player->Attack(0);  // one kill, so leaving shows the result
    Seconds(1.f);
    for (auto* b : Bots()) {
        b->ForceDead(false);  // nobody else joins in
    }
    Seconds(9.f);
    // The bot is one level higher, so its blow would fell the player if the battle were still
    // being decided.
    d = Engage(30, 31);
    screen()->EndIO();
    ASSERT_TRUE(screen()->popupResult->activeSelf());
    d.bot->Attack(0);
    d.player->Attack(0);
    EXPECT_FALSE(d.player->isDead);
    EXPECT_FALSE(d.bot->isDead);
    EXPECT_EQ(arena()->enemyKill, 1);
    // A blow that decides nothing still releases its target, so no link outlives the battle.
    EXPECT_FALSE(d.player->target);
}

TEST_F(BattleDuel, ABeatenBotCountsOnceAndComesBackWithItsLevelUnderANewDraw) {
    StartGame(30);
    EnterBattle();
    screen()->ChooseBoosterStart(2);
    const Duel d = Engage(30, 12);
    // Read before the blow, to be compared with the same bot's reward once it is back.
    const float reward = d.bot->energyClaim;
    d.player->Attack(0);
    d.bot->ForceDead(true);  // a second blow while it lies there
    EXPECT_EQ(AbsorbStreams(), 1) << "the beaten bot's power streams to the player once";
    EXPECT_EQ(arena()->enemyKill, 1);
    EXPECT_EQ(screen()->txtEnemyKill->text, "1");
    EXPECT_FALSE(d.bot->info->gameObject().activeSelf());
    EXPECT_FALSE(d.bot->agent->enabled());
    Seconds(0.6f);
    EXPECT_FALSE(fighter().player->playerMove->lockMove) << "free again 0.5 s after the kill";
    Seconds(5.f);
    EXPECT_FALSE(d.bot->body->activeSelf()) << "waiting to reappear";
    // The bot is still dead here, so the blow neither counts nor restarts the wait. The whole
    // absence lasts over 5.6 s, so a restarted one would not be over 3 s later.
    d.bot->ForceDead(true);  // a blow during the wait changes nothing
    // Brings the time since the kill to 8.6 s; the tests that wait 9 s for every bot to be back
    // depend on this limit.
    Seconds(3.f);
    EXPECT_FALSE(d.bot->isDead);
    EXPECT_TRUE(d.bot->body->activeSelf());
    EXPECT_TRUE(d.bot->agent->isOnNavMesh());
    EXPECT_TRUE(d.bot->info->gameObject().activeSelf());
    EXPECT_EQ(d.bot->levelPower, 12);
    EXPECT_FLOAT_EQ(d.bot->energyClaim, reward);
    EXPECT_EQ(arena()->enemyKill, 1);
}

TEST_F(BattleDuel, BotsOfEqualLevelFallToTheFirstBlowAndPayThePlayerNothing) {
    StartGame(30);
    EnterBattle();
    screen()->ChooseBoosterStart(2);
    auto bots = Bots();
    game::BotRandomRun& a = *bots[0];
    game::BotRandomRun& b = *bots[1];
    a.levelPower = b.levelPower = 20;
    a.targetAI = b.handle<game::BotRandomRun>();
    b.targetAI = a.handle<game::BotRandomRun>();
    const float energy = game::PlayerprefSave::Energy();
    // Between bots a tie goes to whoever strikes first: a fells b, and b's blow in the same frame
    // no longer has any effect. Against the player the order would not matter, as a tie is the
    // player's.
    a.Attack(0);
    b.Attack(0);
    EXPECT_TRUE(b.isDead);
    EXPECT_FALSE(a.isDead);
    EXPECT_EQ(arena()->enemyKill, 0);
    EXPECT_FLOAT_EQ(game::PlayerprefSave::Energy(), energy);
}

TEST_F(BattleDuel, ContactStartsNoDuelWithABusyOrBeatenFighter) {
    StartGame(30);
    EnterBattle();
    auto bots = Bots();
    game::BotRandomRun& a = *bots[0];
    game::BotRandomRun& b = *bots[1];
    game::BotRandomRun& c = *bots[2];
    // The start choice has not been made, so the bots stand still and only these direct calls form
    // pairs. One call must link both sides.
    a.OnTriggerEnter(b.gameObject());
    EXPECT_EQ(a.targetAI.get(), &b);
    EXPECT_EQ(b.targetAI.get(), &a);
    c.OnTriggerEnter(a.gameObject());
    EXPECT_FALSE(c.targetAI) << "a is fighting already";
    // The refusal above left c without an opponent, so it is free to engage the player now.
    c.OnTriggerEnter(player().gameObject());
    EXPECT_EQ(fighter().target.get(), &c);
    bots[3]->OnTriggerEnter(player().gameObject());
    EXPECT_FALSE(bots[3]->player) << "one bot at a time on the player";
    bots[4]->ForceDead(false);
    // A fresh bot is used, so its refusal can only come from the beaten one it touches.
    bots[5]->OnTriggerEnter(bots[4]->gameObject());
    EXPECT_FALSE(bots[5]->targetAI);
}

TEST_F(BattleGround, ThePowerBoosterDoublesTheFightingLevelForThirtySeconds) {
    StartGame(41);
    EnterBattle();
    screen()->ChooseBoosterStart(2);
    // An assertion that stops the test, because without a booster in stock the checks below would
    // mean nothing.
    ASSERT_EQ(game::PlayerprefSave::BoosterPowerIO(), 1);
    screen()->ButtonX2Power();
    EXPECT_EQ(fighter().levelPower, 82);
    EXPECT_EQ(fighter().stats->level->text, "82");
    EXPECT_EQ(game::PlayerprefSave::BoosterPowerIO(), 0);
    EXPECT_EQ(screen()->txtTimeBooster[0]->text, game::CurrencyManager::ConvertTime(30));
    EXPECT_FALSE(screen()->btnBooster[0]->interactable);
    // A second doubling would show as 164.
    screen()->ButtonX2Power();  // locked while it runs
    EXPECT_EQ(fighter().levelPower, 82);
    // The extra 0.02 s puts each check just past a full second: 1.02 s shows 29 left, 29.02 s is
    // still doubled, and 30.02 s is over.
    Seconds(1.02f);
    EXPECT_EQ(screen()->txtTimeBooster[0]->text, game::CurrencyManager::ConvertTime(29));
    Seconds(28.f);
    EXPECT_EQ(fighter().levelPower, 82);
    Seconds(1.f);
    EXPECT_EQ(fighter().levelPower, 41) << "halved with integer division: 82 / 2";
    EXPECT_TRUE(screen()->btnBooster[0]->interactable);
    EXPECT_TRUE(screen()->objIconAdsBooster[0]->activeSelf()) << "the stock is spent";
}

TEST_F(BattleGround, TheSpeedBoosterEndsWithTheBattleAndIsNotRefunded) {
    StartGame(20);
    EnterBattle();
    screen()->ChooseBoosterStart(2);
    screen()->ButtonX2Speed();
    EXPECT_EQ(arena()->speedAds, 2.f);
    EXPECT_TRUE(fighter().fxSpeed->activeSelf());
    Seconds(3.f);
    screen()->EndIO();  // no kill: straight out
    EXPECT_EQ(status(), StatusAction::Free);
    EXPECT_EQ(arena()->speedAds, 1.f);
    EXPECT_EQ(player().playerMove->speedFactorIO, 1.f);
    EXPECT_EQ(game::PlayerprefSave::BoosterSpeedIO(), 0);
    // Status and speed are back at once, whereas the removal of the bots is given a moment before
    // it is checked.
    Seconds(0.1f);
    EXPECT_TRUE(Bots().empty()) << "the arena is cleared";
    EXPECT_FALSE(fighter().stats->gameObject().activeSelf());
}

TEST_F(BattleGround, TheFirstDeathOffersARevivalAndTheSecondGoesStraightToTheResult) {
    StartGame(20);
    EnterBattle();
    screen()->ChooseBoosterStart(2);
    fighter().ForceDead();
    EXPECT_TRUE(fighter().isDead);
    EXPECT_TRUE(player().playerMove->lockMove);
    Seconds(2.1f);
    EXPECT_TRUE(screen()->popupRevive->activeSelf());
    EXPECT_TRUE(fighter().isShowrevive);
    fighter().Revive();  // as the watched advert does
    // Revive is called directly here, so the popup is closed by hand; otherwise the later check
    // that no second offer appears would find this one still open.
    screen()->popupRevive->SetActive(false);
    EXPECT_FALSE(fighter().isDead);
    fighter().ForceDead();
    Seconds(2.1f);
    // isShowrevive stays set after the first offer, and Revive does not clear it, so the second
    // death skips the offer.
    EXPECT_FALSE(screen()->popupRevive->activeSelf());
    EXPECT_TRUE(screen()->popupResult->activeSelf());
    EXPECT_EQ(screen()->txtKill->text, "YOU KILLED: 0");
    EXPECT_EQ(screen()->txtGemReward->text, "0");
}

TEST_F(BattleGround, AReviveOfferLeftToRunOutWithNoKillTakesThePlayerHome) {
    StartGame(20);
    EnterBattle();
    screen()->ChooseBoosterStart(2);
    fighter().ForceDead();
    Seconds(2.1f);
    EXPECT_EQ(screen()->txtTimeRevive->text, game::CurrencyManager::ConvertTime(4));
    Seconds(5.f);
    EXPECT_EQ(status(), StatusAction::Free);
    EXPECT_FALSE(fighter().isDead) << "nothing of the battle is left on the player";
    const int gems = game::PlayerprefSave::Gem();
    // Rewards could arrive with a delay, so the gems are compared again after three seconds rather
    // than at once.
    Seconds(3.f);
    EXPECT_EQ(game::PlayerprefSave::Gem(), gems) << "no kill pays nothing";
}

TEST_F(BattleDuel, AWatchedReviveAdvertRevivesOnlyWhileItsOfferIsOpen) {
    StartGame(20);
    Seconds(8.f);  // the start's app-open advert has closed
    EnterBattle();
    screen()->ChooseBoosterStart(2);
    const Duel d = Engage(20, 5);
    d.player->Attack(0);  // one kill, so declining leads to the result
    Seconds(1.f);
    fighter().ForceDead();
    Seconds(2.1f);
    ASSERT_TRUE(screen()->popupRevive->activeSelf());
    screen()->btnRevive();
    EXPECT_EQ(screen()->txtTimeRevive->text, game::CurrencyManager::ConvertTime(4));
    // Longer than an untouched offer lasts: in the test before, it had run out 5 s after this
    // point. Reviving here shows that the countdown is held while the advert plays.
    Seconds(7.f);  // the advert plays to its end while the offer waits
    EXPECT_FALSE(fighter().isDead) << "revived by the watched advert";
    EXPECT_FALSE(screen()->popupRevive->activeSelf());

    // The flag allows one offer per battle, so it is cleared by hand to get a second.
    fighter().isShowrevive = false;  // offer it once more to answer it late
    fighter().ForceDead();
    Seconds(2.1f);
    ASSERT_TRUE(screen()->popupRevive->activeSelf());
    screen()->btnRevive();
    screen()->NoRevive();  // declined while the advert loads
    EXPECT_TRUE(screen()->popupResult->activeSelf());
    // Gives the advert time to finish after the refusal; its reward must find the offer closed and
    // leave the result popup in place.
    Seconds(5.f);
    EXPECT_TRUE(fighter().isDead) << "the late advert revives nobody";
    EXPECT_TRUE(screen()->popupResult->activeSelf());
}

}  // namespace
}  // namespace fftest
