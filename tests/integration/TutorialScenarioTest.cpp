#include <gtest/gtest.h>

#include "tests/integration/SimProcess.h"

namespace {

// A new player: the arrows fly to the first bench until the player trains there, and once the
// training has ended they fly to the battle-ground entrance. Exact counts: one arrow every
// 0.5 s from 2 s on while the player is free.
TEST(TutorialScenario, TheArrowsLeadToTheFirstBenchThenToTheBattleGround) {
    const auto r = fftest::RunCommand(fftest::SimBinary() + " --scenario tutorial --data-dir " +
                                      fftest::FreshDataDir("scenario_tutorial"));
    ASSERT_EQ(r.status, 0) << r.out;
    const auto j = fftest::LastJson(r.out);
    ASSERT_TRUE(j.is_object()) << r.out;
    EXPECT_EQ(j["tutorial"]["arrows_to_train"], 7) << "from 2.0 s to 5.0 s, before the training";
    EXPECT_EQ(j["tutorial"]["arrows_to_battle_ground"], 24) << "after the training ended";
    EXPECT_EQ(j["store"]["TypeTutorial"], 1);
    EXPECT_EQ(j["training"]["repetitions"], 6);
    EXPECT_EQ(j["status"], "Free");
}

// A player past the tutorial sees no arrows.
TEST(TutorialScenario, NoArrowsOnceTheBattleGroundWasVisited) {
    const auto r = fftest::RunCommand(
        fftest::SimBinary() + " --scene Main --seconds 5 --set-int TypeTutorial=2 --data-dir " +
        fftest::FreshDataDir("scenario_tutorial_done"));
    ASSERT_EQ(r.status, 0) << r.out;
    const auto j = fftest::LastJson(r.out);
    EXPECT_EQ(j["tutorial"]["arrows_to_train"], 0);
    EXPECT_EQ(j["tutorial"]["arrows_to_battle_ground"], 0);
}

}  // namespace
