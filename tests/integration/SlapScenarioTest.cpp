#include <gtest/gtest.h>

#include "tests/integration/SimProcess.h"

#include <string>
#include <vector>

namespace {

using fftest::EventNames;
using fftest::RunAtLevel;

// Level 200 (power 201) costs 30826 energy a repetition: a win pays half of it, 15413, and 15
// gems above level 50; the claim's advert pays five times both. Four mega slaps of 3618 empty
// the 13455 health of the power-207 opponent before its three slaps can empty the player's.
TEST(SlapScenario, AStrongPlayerWinsWithMegaSlapsAndClaimsFiveTimesTheReward) {
    const auto j = RunAtLevel("slap-win", 200);
    EXPECT_EQ(j["status"], "Free");
    EXPECT_EQ(j["slap"]["wins"], 1);
    EXPECT_EQ(j["slap"]["losses"], 0);
    EXPECT_EQ(j["slap"]["power_enemy"], 207.0);
    EXPECT_EQ(j["slap"]["energy_paid"], 77065.0);
    EXPECT_EQ(j["slap"]["gems_paid"], 75);
    EXPECT_EQ(j["store"]["Energy"], 2000.0 + 77065.0);
    EXPECT_EQ(j["store"]["Gem"], 75);
    EXPECT_EQ(EventNames(j),
              (std::vector<std::string>{"Init_Zephra", "start_slap", "FightSlapking", "win_slap",
                                        "rv_claim_win_slap", "inter_ads", "end_slap"}));
}

// Level 10 costs 92 a repetition: a loss pays a tenth of the win's 46 energy and the whole
// 10 gems, taken without an advert. Weak slaps make the power-17 opponent hit half as hard
// again, and its second slap empties the player's 715 health.
TEST(SlapScenario, AWeakPlayerWhoSlapsInTheRedLosesAndTakesWhatALossPays) {
    const auto j = RunAtLevel("slap-lose", 10);
    EXPECT_EQ(j["status"], "Free");
    EXPECT_EQ(j["slap"]["wins"], 0);
    EXPECT_EQ(j["slap"]["losses"], 1);
    EXPECT_EQ(j["slap"]["power_enemy"], 17.0);
    EXPECT_NEAR(j["slap"]["energy_paid"].get<double>(), 4.6, 1e-5);
    EXPECT_EQ(j["slap"]["gems_paid"], 10);
    EXPECT_NEAR(j["store"]["Energy"].get<double>(), 2004.6, 1e-3);
    EXPECT_EQ(j["store"]["Gem"], 10);
    EXPECT_EQ(EventNames(j), (std::vector<std::string>{"Init_Zephra", "start_slap", "FightSlapking",
                                                       "lose_slap", "inter_ads", "end_slap"}));
}

}  // namespace
