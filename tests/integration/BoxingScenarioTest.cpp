#include <gtest/gtest.h>

#include "tests/integration/SimProcess.h"

#include <string>
#include <vector>

namespace {

using fftest::EventNames;
using fftest::RunAtLevel;

// Level 200 (power 201) costs 30826 energy a repetition: a win pays half of it, 15413, and 15
// gems above level 50; the claim's advert pays five times both. The opponent's power was drawn
// from [191, 226] and the taps won.
TEST(BoxingScenario, AStrongPlayerWinsWithTapsAndClaimsFiveTimesTheReward) {
    const auto j = RunAtLevel("boxing-win", 200);
    EXPECT_EQ(j["status"], "Free");
    EXPECT_EQ(j["boxing"]["wins"], 1);
    EXPECT_EQ(j["boxing"]["losses"], 0);
    EXPECT_EQ(j["boxing"]["power_enemy"], 207.0);
    EXPECT_EQ(j["boxing"]["energy_paid"], 77065.0);
    EXPECT_EQ(j["boxing"]["gems_paid"], 75);
    EXPECT_EQ(j["time_scale"], 1.0) << "the final punch's slow motion is over";
    EXPECT_EQ(j["pickups"]["eaten"], 0);
    EXPECT_EQ(j["store"]["Energy"], 2000.0 + 77065.0);
    EXPECT_EQ(j["store"]["Gem"], 75);
    // Leaving the ring asks the pacing for an interstitial before the end is logged.
    EXPECT_EQ(EventNames(j),
              (std::vector<std::string>{"Init_Zephra", "start_boxing", "FightBoxing", "win_boxing",
                                        "rv_claim_win_boxing", "inter_ads", "end_boxing"}));
}

// Level 4 (power 5) costs 50 a repetition: a loss pays a tenth of the win's 25 energy and the
// whole 5 gems, taken without an advert. Without taps the automatic punches lose to power 11.
TEST(BoxingScenario, AWeakPlayerWhoDoesNotTapLosesAndTakesWhatALossPays) {
    const auto j = RunAtLevel("boxing-lose", 4);
    EXPECT_EQ(j["status"], "Free");
    EXPECT_EQ(j["boxing"]["wins"], 0);
    EXPECT_EQ(j["boxing"]["losses"], 1);
    EXPECT_EQ(j["boxing"]["power_enemy"], 11.0);
    EXPECT_EQ(j["boxing"]["energy_paid"], 2.5);
    EXPECT_EQ(j["boxing"]["gems_paid"], 5);
    EXPECT_EQ(j["time_scale"], 1.0);
    EXPECT_EQ(j["store"]["Energy"], 2002.5);
    EXPECT_EQ(j["store"]["Gem"], 5);
    EXPECT_EQ(EventNames(j), (std::vector<std::string>{"Init_Zephra", "start_boxing", "FightBoxing",
                                                       "lose_boxing", "inter_ads", "end_boxing"}));
}

}  // namespace
