/*
 * Checks the slap duel's rules with plain values and without a world. Time gives the arrow's x,
 * the distance from the middle gives a colour section, and the section gives a multiplier. The
 * opponent gets its section from a roll against a list of odds instead of from the arrow. The
 * animation test loads the shipped controllers and holds them to the names both duels need.
 */
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/core/Random.h"
#include "game/core/ContentPaths.h"
#include "game/slap/SlapDuel.h"
#include "game/sumo/SumoDuel.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace {

using game::ColorSection;

TEST(SlapBar, TheArrowsXGivesItsSectionWithTheBoundsWhereTheySit) {
    // The sign of x does not matter, and a bound belongs to the outer section: 34.9 is green but
    // 35 is yellow, 124.9 is yellow but 125 is red.
    const std::pair<float, ColorSection> cases[] = {
        {0.f, ColorSection::Green},      {34.9f, ColorSection::Green},
        {-34.9f, ColorSection::Green},   {35.f, ColorSection::Yellow},
        {-35.f, ColorSection::Yellow},   {124.9f, ColorSection::Yellow},
        {-124.9f, ColorSection::Yellow}, {125.f, ColorSection::Red},
        {-125.f, ColorSection::Red},     {215.f, ColorSection::Red},
        {-215.f, ColorSection::Red},
    };
    for (const auto& [x, section] : cases) {
        EXPECT_EQ(game::SectionAt(x), section) << x;
    }
    EXPECT_FLOAT_EQ(game::MultiplierOf(ColorSection::Green), 1.2f);
    EXPECT_FLOAT_EQ(game::MultiplierOf(ColorSection::Yellow), 1.f);
    EXPECT_FLOAT_EQ(game::MultiplierOf(ColorSection::Red), 0.5f);
}

TEST(SlapBar, TheArrowSweepsAcrossInTwoSecondsAndBack) {
    // The arrow covers 430 units in 2 s, so 4.5 s is half a second into the second round: -215 +
    // 0.5 * 215 = -107.5. A negative time holds at the start.
    const std::pair<float, float> cases[] = {{0.f, -215.f}, {1.f, 0.f},    {2.f, 215.f},
                                             {3.f, 0.f},    {4.f, -215.f}, {4.5f, -107.5f},
                                             {-1.f, -215.f}};
    for (const auto& [t, x] : cases) {
        EXPECT_NEAR(game::ArrowX(t), x, 1e-3f) << t;
    }
}

TEST(SlapOpponent, OddsOfTwentyFiftyThirtyCutTheRollsAtTwentyAndSeventy) {
    const std::array<float, 3> odds{20.f, 50.f, 30.f};
    for (int roll = 0; roll < 100; ++roll) {
        // The odds add up in the order red, yellow, green, and a roll equal to a running sum goes
        // to the next section: 19 is red, 20 yellow, 70 green.
        const ColorSection want = roll < 20   ? ColorSection::Red
                                  : roll < 70 ? ColorSection::Yellow
                                              : ColorSection::Green;
        EXPECT_EQ(game::EnemySection(odds, roll), want) << roll;
    }
    // Entries after the third count as green; odds short of the roll give green too.
    const std::array<float, 4> four{0.f, 0.f, 10.f, 90.f};
    EXPECT_EQ(game::EnemySection(four, 50), ColorSection::Green);
    const std::array<float, 2> short_{10.f, 10.f};
    EXPECT_EQ(game::EnemySection(short_, 50), ColorSection::Green);
}

// A seeded run of draws meets the odds' shares exactly as counted here.
TEST(SlapOpponent, ManySeededDrawsFollowTheOdds) {
    const std::array<float, 3> odds{20.f, 50.f, 30.f};
    // The fixed seed makes the counts repeatable. The widest spread is yellow's, with a standard
    // deviation of 50, so 150 allows three of them.
    ff::Random random(7);
    std::map<ColorSection, int> counts;
    for (int i = 0; i < 10000; ++i) {
        ++counts[game::EnemySection(odds, random.Range(0, 100))];
    }
    EXPECT_NEAR(counts[ColorSection::Red], 2000, 150);
    EXPECT_NEAR(counts[ColorSection::Yellow], 5000, 150);
    EXPECT_NEAR(counts[ColorSection::Green], 3000, 150);
    // The lookups above insert their keys themselves, so a size of 3 shows that no other section
    // came out.
    EXPECT_EQ(counts.size(), 3u);
}

// The shipped slap and sumo sets carry every name the duels play; a set without the hand's
// landing, or with a bool where a trigger is wanted, is named.
TEST(DuelAnimations, TheShippedSetsHaveEverythingAndAGapIsNamed) {
    const ff::AnimatorControllerLibrary shipped =
        ff::LoadAnimatorControllers(game::ContentPath("animation"));
    EXPECT_EQ(game::MissingDuelAnimation(*shipped.at("slap"), game::kSlapAnimations), "");
    EXPECT_EQ(game::MissingDuelAnimation(*shipped.at("sumo"), game::kSumoAnimations), "");
    EXPECT_EQ(game::MissingDuelAnimation(*shipped.at("sumo"), game::kSlapAnimations),
              "no trigger parameter \"NormalSlap\"");
    const auto noHit = ff::ParseAnimatorController(
        R"({"parameters": [{"name": "NormalSlap", "type": "trigger"},
                           {"name": "IDNormalSlap", "type": "int"},
                           {"name": "MegaSlap", "type": "trigger"},
                           {"name": "IDMegaSlap", "type": "int"},
                           {"name": "GetNormalSlap", "type": "trigger"},
                           {"name": "GetMegaSlap", "type": "trigger"},
                           {"name": "Win", "type": "trigger"},
                           {"name": "Lose", "type": "bool"}],
            "defaultState": "Idle",
            "states": [{"name": "Idle", "clip": {"name": "SlapStance", "length": 1, "loop": true}}],
            "transitions": []})",
        "slap.json", "slap");
    // A parameter named Lose exists, but as a bool: the name alone is not enough.
    EXPECT_EQ(game::MissingDuelAnimation(*noHit, game::kSlapAnimations),
              "no trigger parameter \"Lose\"");
}

}  // namespace
