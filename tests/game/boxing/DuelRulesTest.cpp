/*
 * Pins the number rules around a duel and the animation check by running them on boundary values.
 * Power, rewards and the wait are checked against small tables of inputs and expected results,
 * plus a long run of random draws for the power's range. The rewards need level costs, so that
 * test runs on a world fixture, while the others call the rules directly. The animation test loads
 * the shipped controllers, then breaks a copy step by step and checks what gets reported.
 */
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/core/Random.h"
#include "game/boxing/BoxingAnimations.h"
#include "game/boxing/BoxingController.h"
#include "game/boxing/BoxingDuel.h"
#include "game/core/ContentPaths.h"
#include "game/data/ContentError.h"
#include "game/data/Datamanager.h"
#include "game/duel/DuelConfig.h"
#include "game/duel/DuelOpponent.h"
#include "game/duel/DuelWait.h"
#include "game/level/BoxingSetup.h"

#include "tests/game/world/WorldFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace {

TEST(OpponentPower, BelowOneIsOneAndTheRestIsRoundedHalfToEven) {
    // Only the first entry names its type; the braced ones after it take theirs from it. The
    // halves tell the rounding apart from std::round, which would turn 24.5 into 25 and 34.5 into
    // 35.
    for (const auto& [drawn, whole] : {std::pair{-9.3f, 1.f},
                                       {0.f, 1.f},
                                       {0.99f, 1.f},
                                       {1.f, 1.f},
                                       {1.4f, 1.f},
                                       {1.6f, 2.f},
                                       {24.5f, 24.f},
                                       {25.5f, 26.f},
                                       {34.5f, 34.f},
                                       {35.f, 35.f}}) {
        EXPECT_EQ(game::WholeOpponentPower(drawn), whole) << drawn;
    }
}

TEST(OpponentPower, APlayerOfPowerTenMeetsOpponentsOfOneToThirtyFive) {
    // The fixed seed repeats the same draws on each run. 3000 draws average about 85 for each of
    // the 35 powers, enough for the rare ones to turn up.
    ff::Random random(7);
    std::set<float> seen;
    for (int i = 0; i < 3000; ++i) {
        const float power = game::OpponentPower(10.f, random);
        EXPECT_EQ(power, std::round(power));
        seen.insert(power);
    }
    // The set is sorted, so its ends are the smallest and largest power. As each value is whole,
    // 35 distinct ones from 1 to 35 leave no gap.
    EXPECT_EQ(*seen.begin(), 1.f) << "draws below 1 are raised to 1";
    EXPECT_EQ(*seen.rbegin(), 35.f);
    EXPECT_EQ(seen.size(), 35u) << "every whole power in between";
}

// Level i costs 10 (i + 1) in these tables: a win pays half of it.
class DuelRewards : public fftest::WorldFixture {};

TEST_F(DuelRewards, TheGemsRiseAboveLevelFiftyAndTheEnergyIsHalfTheCost) {
    // A changed copy with its own low and high gems shows that the amounts come from the config
    // passed in.
    game::DuelConfig slap = game::kBoxingDuel;
    slap.gemsLow = 10;
    slap.gemsHigh = 15;
    struct Case {
        const game::DuelConfig* config;
        int level;
        float energy;
        int gems;
    };
    // Level 50 still pays the low gems and 51 is the first to pay the high ones. Level 50 costs 10
    // * 51 = 510, hence 255 energy.
    for (const Case& c :
         {Case{&game::kBoxingDuel, 0, 5.f, 5}, Case{&game::kBoxingDuel, 50, 255.f, 5},
          Case{&game::kBoxingDuel, 51, 260.f, 15}, Case{&slap, 50, 255.f, 10},
          Case{&slap, 51, 260.f, 15}}) {
        const game::DuelReward r = game::DuelWinReward(*c.config, c.level);
        EXPECT_EQ(r.energy, c.energy) << c.level;
        EXPECT_EQ(r.gems, c.gems) << c.level;
    }
}

TEST(DuelWait, WhatItHoldsIsReadWithinNoneToTheWholeWait) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN fails every ordered comparison, so a plain clamp could let it through; it has to read as
    // no wait. Waiting starts at a full second: 0.99 is still left, yet does not count as waiting.
    for (const auto& [held, left, waiting] : {std::tuple{-5.f, 0.f, false},
                                              {nan, 0.f, false},
                                              {1e12f, 90.f, true},
                                              {0.99f, 0.99f, false},
                                              {1.f, 1.f, true},
                                              {62.5f, 62.5f, true}}) {
        game::DuelWait wait;
        wait.TimeWaitFight = held;
        EXPECT_EQ(wait.Left(), left) << held;
        EXPECT_EQ(wait.Waiting(), waiting) << held;
    }
    game::DuelWait wait;
    wait.Begin();
    EXPECT_EQ(wait.Left(), 90.f);
    wait.TimeWaitFight = 0.01f;
    // One frame is about 0.0167 s, more than the 0.01 s left, so plain subtraction would go below
    // zero.
    wait.Count(1.f / 60.f);
    EXPECT_EQ(wait.TimeWaitFight, 0.f) << "it stops at none";
    wait.Count(1.f / 60.f);
    EXPECT_EQ(wait.TimeWaitFight, 0.f);
}

// The shipped controllers carry what the boxers play; one that lacks a name is refused at load
// with the file and the name.
TEST(BoxingAnimations, TheShippedSetsHaveEverythingAndAGapIsNamed) {
    const ff::AnimatorControllerLibrary shipped =
        ff::LoadAnimatorControllers(game::ContentPath("animation"));
    EXPECT_EQ(game::MissingBoxingAnimation(*shipped.at("player"), game::BoxerSide::Player), "");
    EXPECT_EQ(game::MissingBoxingAnimation(*shipped.at("boxer"), game::BoxerSide::Opponent), "");
    // The folder name need not match the one loaded from; it shows up in the error text below.
    EXPECT_NO_THROW(game::CheckBoxingAnimations(shipped, "anim"));

    // The opponent's set does not have the player's special attack.
    EXPECT_EQ(game::MissingBoxingAnimation(*shipped.at("boxer"), game::BoxerSide::Player),
              "no int parameter \"TypeAttackSpecial\"");
    // The parameters and hit events are present, so the absent fall state is what gets reported.
    const auto noFall = ff::ParseAnimatorController(
        R"({"parameters": [{"name": "TypeAttack", "type": "int"},
                           {"name": "AttackBoxing", "type": "trigger"},
                           {"name": "LastAttackBoxing", "type": "trigger"},
                           {"name": "Win", "type": "trigger"}],
            "defaultState": "IdleBoxing",
            "states": [{"name": "IdleBoxing", "clip": {"name": "BoxingGuard", "length": 1, "loop": true},
                        "events": [{"name": "HitCompetitor", "time": 0.5},
                                   {"name": "LastHitCompetitor", "time": 0.6}]}],
            "transitions": []})",
        "boxer.json", "boxer");
    EXPECT_EQ(game::MissingBoxingAnimation(*noFall, game::BoxerSide::Opponent),
              "no state \"DeadAir\"");
    // Only the boxer entry is replaced in the copy, so the player's set stays complete and cannot
    // cause the error.
    ff::AnimatorControllerLibrary broken = shipped;
    broken["boxer"] = noFall;
    // Caught by hand because the message itself is compared, not just the exception type.
    try {
        game::CheckBoxingAnimations(broken, "anim");
        FAIL() << "a boxer without its fall was taken";
    } catch (const game::ContentError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "anim/boxer.json: no state \"DeadAir\", which the boxing match plays");
    }
    // A controller absent altogether must raise the same error type as an incomplete one.
    broken.erase("boxer");
    EXPECT_THROW(game::CheckBoxingAnimations(broken, "anim"), game::ContentError);
}

}  // namespace
