#include "game/services/SoundId.h"

#include "tests/game/boxing/BoxingFixture.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

using game::PlayerprefSave;
using game::StatusAction;
using ::testing::MatchesRegex;

// Level 400 is power 401: its opponents (391 to 426) need five punches to go down and give
// five, so a tapping player always wins and one who lets the automatic punches fight loses.
constexpr int kLevel = 400;

class BoxingMatch : public fftest::BoxingTest {
  protected:
    // Taps every other frame until a result popup shows.
    void TapToTheEnd() {
        Until([&] {
            if (Shown(screen->popupWin) || Shown(screen->popupLose)) {
                return true;
            }
            Tap();
            return false;
        });
    }
    void WaitForResult() {
        Until([&] { return Shown(screen->popupWin) || Shown(screen->popupLose); });
    }
    // A match lost at its first punch, its popup shown.
    void LoseAtOnce() {
        EnterAndFind();
        boxer->healthPoint = 1.f;
        ASSERT_TRUE(Press("BtnFight"));
        WaitForResult();
        ASSERT_TRUE(Shown(screen->popupLose));
    }
    std::int64_t Frame() const { return world->time().frameCount; }
    // The frames at which a boxer's health drops within the next `seconds`.
    std::vector<std::int64_t> HitFrames(const game::BaseCharacterBoxing& target, float seconds) {
        std::vector<std::int64_t> frames;
        float health = target.healthPoint;
        for (int f = 1; f <= static_cast<int>(seconds * 60.f); ++f) {
            Frames(1);
            if (target.healthPoint < health) {
                frames.push_back(Frame());
            }
            health = target.healthPoint;
        }
        return frames;
    }
};

TEST_F(BoxingMatch, TheSearchShowsBothCardsAndFindsTheOpponentInTwoToFourSeconds) {
    Build(60);  // power 61
    Enter();
    EXPECT_EQ(gm->Status(), StatusAction::Boxing);
    EXPECT_EQ(screen->stage(), Stage::Searching);
    EXPECT_TRUE(Shown(screen->popupSearchEnemy));
    EXPECT_FALSE(Shown(screen->EnemyFrame));
    EXPECT_FALSE(Press("BtnFight")) << "hidden until the opponent is found";
    screen->ButtonFight();
    EXPECT_EQ(screen->stage(), Stage::Searching) << "nor does a stray call start the fight";
    EXPECT_EQ(TextOf(screen->txtNamePlayerInfo), "You");
    EXPECT_EQ(TextOf(screen->txtDamagePlayerInfo), "915");
    EXPECT_EQ(TextOf(screen->txtHpPlayerInfo), "3965");
    const float q = match->PowerEnemy;
    EXPECT_GE(q, 51.f);
    EXPECT_LE(q, 86.f);
    EXPECT_EQ(TextOf(screen->txtDamageEnemyInfo), std::to_string(static_cast<int>(15.f * q)));
    EXPECT_EQ(TextOf(screen->txtHpEnemyInfo), std::to_string(static_cast<int>(65.f * q)));
    const auto& names = data->Tables().fakeName.fakeName;
    EXPECT_NE(TextOf(screen->txtNameEnemyInfo), names.back().Name) << "the last is never drawn";
    EXPECT_EQ(TextOf(screen->txtNameEnemy), TextOf(screen->txtNameEnemyInfo));
    ASSERT_TRUE(enemy->bodyCurrent);
    EXPECT_FALSE(enemy->bodyCurrent->gameObject().activeSelf()) << "hidden until the fight";

    const int frames = Until([&] { return screen->stage() == Stage::Ready; }, 5.f);
    EXPECT_GE(frames, 115);
    EXPECT_LE(frames, 240);
    EXPECT_TRUE(Shown(screen->btnFight));
    EXPECT_TRUE(Shown(screen->EnemyFrame));
    EXPECT_FALSE(Shown(screen->iconLoading));
    EXPECT_FALSE(Shown(screen->btnSearch));
}

TEST_F(BoxingMatch, TheCountdownCountsThreeTwoOneFightAndTheOpponentPunchesAsItEnds) {
    Build(60);
    EnterAndFind();
    ASSERT_TRUE(Press("BtnFight"));
    EXPECT_EQ(CountEvent("FightBoxing"), 1);
    EXPECT_TRUE(enemy->bodyCurrent->gameObject().activeSelf());
    const std::vector<std::string> numbers = {"3", "2", "1", "Fight!"};
    for (int s = 0; s < 4; ++s) {
        Frames(s == 0 ? 30 : 60);
        EXPECT_EQ(TextOf(screen->txtCountDown), numbers[static_cast<std::size_t>(s)]) << s;
        EXPECT_FALSE(Shown(screen->objMain[0])) << s;
        EXPECT_TRUE(Shown(screen->TextTut)) << s;
        EXPECT_FALSE(boxer->isFight) << s;
    }
    EXPECT_NEAR(screen->imgCircle->fillAmount(), 0.125f, 0.01f) << "it drains over 4 s";
    for (int id : {game::sound::kCountdown3, game::sound::kCountdown2, game::sound::kCountdown1,
                   game::sound::kFight}) {
        EXPECT_EQ(CountSound(id), 1) << id;
    }
    Until([&] { return boxer->isFight; }, 1.f);
    Frames(2);
    EXPECT_TRUE(Shown(screen->objMain[0]));
    EXPECT_FALSE(Shown(screen->TextTut));
    EXPECT_EQ(CountSound(game::sound::kBoxingStart), 1);
    EXPECT_EQ(boxer->healthPoint, boxer->TotalHealth - enemy->damage)
        << "the opponent's first punch lands as the fight starts";
    EXPECT_EQ(enemy->healthPoint, enemy->TotalHealth);
}

// Without taps the opponent punches every 1.1 s and the player's automatic punch comes every
// 1.2 s, whatever the stamina; each costs 10 stamina and never takes it below 0.
TEST_F(BoxingMatch, UntouchedTheOpponentPunchesEvery1_1sAndThePlayerEvery1_2s) {
    Build(kLevel);
    EnterAndFind();
    Fight();
    Endless();
    boxer->staminaRegen = 0.f;
    boxer->staminaCurrent = 15.f;
    std::vector<int> player;
    std::vector<int> opponent;
    float playerHealth = boxer->healthPoint;
    float opponentHealth = enemy->healthPoint;
    for (int f = 1; f <= 300; ++f) {
        Frames(1);
        if (boxer->healthPoint < playerHealth) {
            player.push_back(f);
        }
        if (enemy->healthPoint < opponentHealth) {
            opponent.push_back(f);
        }
        playerHealth = boxer->healthPoint;
        opponentHealth = enemy->healthPoint;
    }
    ASSERT_EQ(player.size(), 4u) << "the opponent's punches";
    ASSERT_EQ(opponent.size(), 4u) << "the player's";
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_NEAR(player[i] - player[i - 1], 66, 1) << i;
        EXPECT_NEAR(opponent[i] - opponent[i - 1], 72, 1) << i;
    }
    EXPECT_EQ(boxer->staminaCurrent, 0.f);
}

TEST_F(BoxingMatch, ATapPunchesOnlyWithStaminaAndOutOfTheCooldownAndRestartsTheAutomaticPunch) {
    Build(kLevel);
    EnterAndFind();
    Fight();
    Endless();
    const float start = enemy->healthPoint;
    Tap();
    const std::int64_t tapped = Frame() - 1;
    EXPECT_EQ(enemy->healthPoint, start - boxer->damage);
    EXPECT_EQ(boxer->staminaCurrent, 40.f);
    EXPECT_EQ(boxer->powCurrent, 15.f);
    Tap();
    EXPECT_EQ(enemy->healthPoint, start - boxer->damage) << "in the 0.5 s cooldown";
    EXPECT_EQ(boxer->staminaCurrent, 40.f);
    // The automatic punch comes 1.2 s after the tap that punched.
    const auto after = HitFrames(*enemy, 1.3f);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NEAR(after[0] - tapped, 72, 1);

    boxer->staminaRegen = 0.f;
    boxer->staminaCurrent = 9.f;
    const float before = enemy->healthPoint;
    Tap();
    EXPECT_EQ(enemy->healthPoint, before) << "short of stamina";
    // ... and the automatic punch keeps its time: 1.2 s after the last one.
    const auto next = HitFrames(*enemy, 1.2f);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_NEAR(next[0] - after[0], 72, 1);
    EXPECT_EQ(boxer->staminaCurrent, 0.f) << "never below 0";
}

TEST_F(BoxingMatch, TapsInAPauseHurryTheOpponentsPauseAfterItsNextPunch) {
    Build(kLevel);
    EnterAndFind();
    Fight();
    Endless();
    // The opponent punched as the fight started; it punches again at 1.1 s. A tap in this
    // pause shortens the pause after that punch to 0.5..0.8 s; the next is 1.1 s again.
    Frames(20);
    Tap();
    const auto hits = HitFrames(*boxer, 3.5f);
    ASSERT_GE(hits.size(), 3u);
    EXPECT_GE(hits[1] - hits[0], 30);
    EXPECT_LE(hits[1] - hits[0], 48);
    EXPECT_NEAR(hits[2] - hits[1], 66, 1);
}

// An attack whose damage reaches the remaining health is the final punch, and the match is
// decided in the same call; two touches in that frame punch once. The slow motion: 0.1 s at
// full speed, then 3 real seconds at a tenth, then full speed again; the burning fist goes out
// 0.5 s later. The popup comes 4 s of game time after the result.
TEST_F(BoxingMatch, TheFinalPunchDecidesAtOnceAndSlowsTimeForThreeRealSeconds) {
    Build(kLevel);
    EnterAndFind();
    Fight();
    enemy->healthPoint = boxer->damage;
    world->input().TouchDown(7, {100.f, 300.f});
    world->input().TouchDown(8, {300.f, 300.f});
    Frames(1);
    world->input().TouchUp(7, {100.f, 300.f});
    world->input().TouchUp(8, {300.f, 300.f});
    EXPECT_TRUE(boxer->lastHit);
    EXPECT_FALSE(match->MatchOpen());
    EXPECT_EQ(match->wins, 1);
    EXPECT_EQ(match->losses, 0);
    EXPECT_EQ(enemy->healthPoint, 0.f) << "one punch only";
    EXPECT_EQ(TextOf(screen->txtHPEnemy), "0/" + TextOf(screen->txtHpEnemyInfo));
    EXPECT_EQ(screen->imgHpEnemy->fillAmount(), 0.f);
    ASSERT_TRUE(boxer->fxFirePunch);
    EXPECT_TRUE(boxer->fxFirePunch->activeSelf());
    Frames(2);
    EXPECT_EQ(avatar.body.animator->CurrentStateName(), "LastAttackBoxing");

    EXPECT_EQ(TimeScale(), 1.f);
    Frames(5);
    EXPECT_EQ(TimeScale(), 0.1f);
    EXPECT_TRUE(boxer->SlowMotionRunning());
    Frames(170);
    EXPECT_EQ(TimeScale(), 0.1f);
    EXPECT_EQ(EnemyState(), "DeadAir") << "the knock-out punch's landing";
    EXPECT_EQ(CountSound(game::sound::kBoxingLastHit), 1);
    Frames(15);
    EXPECT_EQ(TimeScale(), 1.f);
    EXPECT_TRUE(boxer->fxFirePunch->activeSelf());
    Frames(32);
    EXPECT_FALSE(boxer->fxFirePunch->activeSelf());
    // 0.1 s + 0.3 s of game time in the slow motion: 3.6 s to go at full speed.
    EXPECT_FALSE(Shown(screen->popupWin));
    Frames(160);
    EXPECT_FALSE(Shown(screen->popupWin));
    Frames(30);
    EXPECT_TRUE(Shown(screen->popupWin));
    EXPECT_EQ(match->wins, 1);
}

TEST_F(BoxingMatch, AFullGaugeArmsTheSpecialAttackOfFiveTimesTheDamage) {
    Build(kLevel);
    EnterAndFind();
    Fight();
    Endless();
    EXPECT_FALSE(screen->btnSkill->interactable);
    EXPECT_FALSE(Press("BtnSkill"));
    boxer->ChangePow(99.f);
    EXPECT_FALSE(screen->btnSkill->interactable);
    boxer->ChangePow(1.f);
    EXPECT_TRUE(screen->btnSkill->interactable);
    EXPECT_EQ(screen->imgSkill->fillAmount(), 1.f);

    const float start = enemy->healthPoint;
    ASSERT_TRUE(Press("BtnSkill"));
    EXPECT_EQ(enemy->healthPoint, start - 5.f * boxer->damage);
    EXPECT_TRUE(boxer->isLockAction);
    EXPECT_EQ(boxer->powCurrent, 0.f);
    EXPECT_FALSE(screen->btnSkill->interactable) << "the gauge emptied";
    EXPECT_EQ(screen->imgSkill->fillAmount(), 0.f);
    Frames(3);
    EXPECT_EQ(avatar.body.animator->CurrentStateName(), "AttackSpecialBoxing");
    // Punches during the special still count but do not interrupt its animation.
    Frames(30);
    const float mid = enemy->healthPoint;
    Tap();
    EXPECT_EQ(enemy->healthPoint, mid - boxer->damage);
    Frames(3);
    EXPECT_EQ(avatar.body.animator->CurrentStateName(), "AttackSpecialBoxing");
    Seconds(1.2f);
    EXPECT_FALSE(boxer->isLockAction) << "the normal animations are back after 1.5 s";

    // A special attack that is enough is the final punch, with its slow motion.
    boxer->ChangePow(100.f);
    enemy->healthPoint = 5.f * boxer->damage;
    ASSERT_TRUE(Press("BtnSkill"));
    EXPECT_TRUE(boxer->lastHit);
    EXPECT_EQ(match->wins, 1);
    Frames(8);
    EXPECT_EQ(TimeScale(), 0.1f);
}

TEST_F(BoxingMatch, TheOneHitSwitchDealsAHundredThousandAndTheCardSaysSo) {
    Build(10);
    gm->isOneHitBoxing = true;
    Enter();
    EXPECT_EQ(boxer->damage, 100000.f);
    EXPECT_EQ(TextOf(screen->txtDamagePlayerInfo), "100000");
    EXPECT_EQ(TextOf(screen->txtHpPlayerInfo), "715") << "the health is the power's";
}

// Won with taps and left without an advert: half the level's cost and 15 gems, each credited
// when its flight lands, 1.3 s after the popup closes. Back in the gym at full speed.
TEST_F(BoxingMatch, AMatchWonWithTapsPaysHalfTheCostAndItsGemsWhenTheFlightsLand) {
    Build(kLevel);
    std::vector<std::tuple<int, int, int>> tasks;
    game::AreaController::links.updateValueTask = [&](int t, int g, int n) {
        tasks.emplace_back(t, g, n);
    };
    EnterAndFind();
    Fight();
    TapToTheEnd();
    ASSERT_TRUE(Shown(screen->popupWin));
    EXPECT_EQ(match->wins, 1);
    EXPECT_EQ(TextOf(screen->txtEnergyWin), "106K");  // 211734 / 2
    EXPECT_EQ(TextOf(screen->txtGemWin), "15");
    EXPECT_EQ(CountEvent("win_boxing"), 1);
    EXPECT_EQ(CountSound(game::sound::kWin), 1);
    EXPECT_EQ(tasks, (std::vector<std::tuple<int, int, int>>{{0, 1, 1}, {3, 1, 1}}))
        << "the start and the win";
    EXPECT_EQ(TimeScale(), 1.f);

    const float energy = PlayerprefSave::Energy();
    ASSERT_TRUE(Press("BtnNoThanksWin"));
    EXPECT_EQ(gm->Status(), StatusAction::Free);
    EXPECT_FALSE(Shown(screen->popupWin));
    screen->BtnNotks();  // a second press of a closed popup pays nothing
    Frames(70);
    EXPECT_EQ(PlayerprefSave::Energy(), energy) << "nothing before the flights land";
    Seconds(2.5f);
    EXPECT_EQ(PlayerprefSave::Energy(), energy + 105867.f);
    EXPECT_EQ(PlayerprefSave::Gem(), 15);
    EXPECT_EQ(screen->energyPaid, 105867.0);
    EXPECT_EQ(screen->gemsPaid, 15);
    EXPECT_FALSE(avatar.move->lockMove) << "free to walk";
    EXPECT_EQ(CountEvent("end_boxing"), 1);
}

// Lost without tapping: a tenth of the win's energy and the whole gems.
TEST_F(BoxingMatch, AMatchLostPaysATenthOfTheWinsEnergyAndTheWholeGems) {
    Build(kLevel);
    EnterAndFind();
    Fight();
    WaitForResult();
    ASSERT_TRUE(Shown(screen->popupLose));
    EXPECT_EQ(match->losses, 1);
    EXPECT_EQ(TextOf(screen->txtHPPlayer), "0/" + TextOf(screen->txtHpPlayerInfo))
        << "never below 0";
    EXPECT_EQ(TextOf(screen->txtEnergyLose), "10,6K");  // 211734 / 20
    EXPECT_EQ(CountEvent("lose_boxing"), 1);
    EXPECT_THAT(std::string(avatar.body.animator->CurrentStateName()),
                ::testing::AnyOf("Revive", "Move"))
        << "knocked down by the final punch, the player is getting up again";
    EXPECT_EQ(CountSound(game::sound::kLose), 1);
    const float energy = PlayerprefSave::Energy();
    ASSERT_TRUE(Press("BtnNoThanksLose"));
    Seconds(4.f);
    EXPECT_FLOAT_EQ(PlayerprefSave::Energy(), energy + 10586.7f);
    EXPECT_EQ(PlayerprefSave::Gem(), 15);
    EXPECT_EQ(gm->Status(), StatusAction::Free);
}

// Coming back within 90 s of a result opens the wait; the skip offer ends it at the next tick;
// a wait held out of its range is read within it.
TEST_F(BoxingMatch, TheWaitBetweenMatchesShowsWhatIsLeftAndTheSkipOfferEndsIt) {
    Build(kLevel);
    LoseAtOnce();
    EXPECT_EQ(match->wait.Left(), 90.f);
    ASSERT_TRUE(Press("BtnNoThanksLose"));
    Seconds(3.f);
    Enter();
    EXPECT_EQ(screen->stage(), Stage::Waiting);
    EXPECT_TRUE(Shown(screen->popupWaitFight));
    EXPECT_FALSE(Shown(screen->popupSearchEnemy));
    EXPECT_THAT(TextOf(screen->txtTimeWait), MatchesRegex("1m 2[0-9]s"));
    const std::string before = TextOf(screen->txtTimeWait);
    Frames(61);
    EXPECT_NE(TextOf(screen->txtTimeWait), before) << "ticks every second";

    ASSERT_TRUE(Press("BtnSkipWait"));
    ASSERT_TRUE(Press("BtnSkipWait"));
    EXPECT_EQ(CountEvent("rv_skip_wait_boxing"), 1) << "one advert at a time";
    Seconds(0.6f);
    EXPECT_EQ(match->wait.Left(), 0.f);
    Frames(60);
    EXPECT_EQ(screen->stage(), Stage::Searching);
    EXPECT_FALSE(Shown(screen->popupWaitFight));
    EXPECT_EQ(CountEvent("rv_skip_wait_boxing"), 1);

    // Held far in the future it reads as the whole wait; in the past as none.
    ASSERT_TRUE(Press("BtnCloseSearch"));
    Seconds(2.f);
    match->wait.TimeWaitFight = 1e12f;
    Enter();
    EXPECT_EQ(TextOf(screen->txtTimeWait), "1m 30s");
    ASSERT_TRUE(Press("BtnCloseWait"));
    EXPECT_EQ(gm->Status(), StatusAction::Free);
    Seconds(2.f);
    match->wait.TimeWaitFight = -50.f;
    Enter();
    EXPECT_EQ(screen->stage(), Stage::Searching);
}

// The rematch offer skips the wait: a new opponent is searched for at once.
TEST_F(BoxingMatch, TheRematchOfferStartsANewMatchWithoutTheWait) {
    Build(kLevel);
    LoseAtOnce();
    const float reduced = screen->rewardEnergyWin;
    EXPECT_EQ(reduced, 10586.7f);
    ASSERT_TRUE(Press("BtnRematch"));
    EXPECT_TRUE(screen->offerPending());
    ASSERT_TRUE(Press("BtnNoThanksLose"));
    EXPECT_EQ(screen->stage(), Stage::Lost) << "the popup is under the advert";
    Seconds(0.6f);
    EXPECT_EQ(gm->Status(), StatusAction::Boxing);
    EXPECT_EQ(screen->stage(), Stage::Searching);
    EXPECT_FALSE(Shown(screen->popupLose));
    EXPECT_EQ(screen->rewardEnergyWin, 105867.f) << "a new match's reward";
    EXPECT_EQ(boxer->healthPoint, 65.f * 401.f);
    EXPECT_TRUE(match->MatchOpen());
    EXPECT_EQ(CountEvent("rv_rematch_boxing"), 1);
    Until([&] { return screen->stage() == Stage::Ready; }, 5.f);
    Fight();
    EXPECT_TRUE(enemy->isFight);
}

TEST_F(BoxingMatch, AFailedAdvertToastsAndGrantsNothingALateOneFindsTheScreenClosed) {
    Build(kLevel);
    EnterAndFind();
    enemy->healthPoint = 1.f;  // the first tap wins
    Fight();
    Tap();
    WaitForResult();
    ASSERT_TRUE(Shown(screen->popupWin));

    network.SetOffline(true);
    ASSERT_TRUE(Press("BtnClaimWin"));
    EXPECT_EQ(Toast(), "Ad not available!");
    EXPECT_TRUE(Shown(screen->popupWin)) << "the popup stays as it was";
    EXPECT_FALSE(screen->offerPending());
    Seconds(3.f);
    EXPECT_EQ(PlayerprefSave::Gem(), 0);

    // An advert that answers once the screen has gone pays nothing.
    network.SetOffline(false);
    ads->adNetwork->LoadRewardedAd();
    ASSERT_NO_FATAL_FAILURE(LoadAds());
    ASSERT_TRUE(Press("BtnClaimWin"));
    ASSERT_TRUE(Press("BtnNoThanksWin"));
    EXPECT_EQ(screen->stage(), Stage::Won) << "the popup is under the advert";
    gm->ChangeStatus(StatusAction::Free, {});
    Seconds(4.f);
    EXPECT_EQ(PlayerprefSave::Gem(), 0);
    EXPECT_EQ(screen->gemsPaid, 0);
    EXPECT_EQ(CountEvent("rv_claim_win_boxing"), 2);
}

TEST_F(BoxingMatch, TheClaimOfferPaysFiveTimesOnce) {
    Build(kLevel);
    EnterAndFind();
    enemy->healthPoint = 1.f;
    Fight();
    Tap();
    WaitForResult();
    ASSERT_TRUE(Shown(screen->popupWin));
    const float energy = PlayerprefSave::Energy();
    ASSERT_TRUE(Press("BtnClaimWin"));
    screen->BtnNotks();
    screen->BtnClaimWin();
    Seconds(0.6f);
    EXPECT_EQ(gm->Status(), StatusAction::Free);
    Seconds(3.f);
    EXPECT_EQ(PlayerprefSave::Energy(), energy + 5.f * 105867.f);
    EXPECT_EQ(PlayerprefSave::Gem(), 75);
}

TEST_F(BoxingMatch, LeavingDuringTheSearchStartsNoMatchAndFreesThePlayer) {
    Build(kLevel);
    Enter();
    ASSERT_TRUE(Press("BtnCloseSearch"));
    EXPECT_EQ(gm->Status(), StatusAction::Free);
    Seconds(5.f);
    EXPECT_EQ(screen->stage(), Stage::Closed);
    EXPECT_FALSE(Shown(screen->btnFight));
    EXPECT_FALSE(boxer->isFight);
    EXPECT_FALSE(enemy->gameObject().activeSelf()) << "the area put its opponent away";
    EXPECT_FALSE(avatar.move->lockMove);
    EXPECT_EQ(match->wait.Left(), 0.f) << "no match, no wait";
    Enter();
    EXPECT_EQ(screen->stage(), Stage::Searching);
}

TEST_F(BoxingMatch, ASlowMotionCutShortLeavesTheGameAtFullSpeed) {
    Build(kLevel);
    EnterAndFind();
    Fight();
    enemy->healthPoint = boxer->damage;
    Tap();
    Frames(20);
    ASSERT_EQ(TimeScale(), 0.1f);
    boxer->SetEnabled(false);
    EXPECT_EQ(TimeScale(), 1.f);
    Seconds(8.f);
    EXPECT_EQ(TimeScale(), 1.f);
    EXPECT_TRUE(Shown(screen->popupWin)) << "the match still ends";
}

}  // namespace
