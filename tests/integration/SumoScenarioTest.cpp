#include <gtest/gtest.h>

#include "tests/integration/SimProcess.h"

#include <string>
#include <vector>

namespace {

using fftest::EventNames;

// The ring lies past the first gate, opened here as the second map's threshold would.
nlohmann::json RunPastTheGate(const std::string& scenario, int levelPower) {
    return fftest::RunScenarioWith(scenario, "--set-int LevelPower=" + std::to_string(levelPower) +
                                                 " --set-int TotalMapCurrent=2");
}

// Level 200 (power 201) costs 30826 a repetition: a win pays half of it, 15413, and 15 gems
// above level 50; the claim pays five times both. Out-pushing the power-223 bot every
// exchange wins the quickest bout, 15 exchanges of a point each.
TEST(SumoScenario, AStrongPlayerOutPushesTheBotInFifteenExchangesAndClaimsFiveTimes) {
    const auto j = RunPastTheGate("sumo-win", 200);
    EXPECT_EQ(j["status"], "Free");
    EXPECT_EQ(j["sumo"]["wins"], 1);
    EXPECT_EQ(j["sumo"]["losses"], 0);
    EXPECT_EQ(j["sumo"]["exchanges"], 15);
    EXPECT_EQ(j["sumo"]["power_enemy"], 223.0);
    EXPECT_EQ(j["sumo"]["energy_paid"], 77065.0);
    EXPECT_EQ(j["sumo"]["gems_paid"], 75);
    EXPECT_EQ(j["store"]["Energy"], 2000.0 + 77065.0);
    EXPECT_EQ(j["store"]["Gem"], 75);
    EXPECT_EQ(EventNames(j), (std::vector<std::string>{"Init_Zephra", "FightSumo", "win_sumo",
                                                       "rv_claim_win_sumo", "inter_ads"}));
}

// Level 40 costs 671 a repetition: a loss pays a tenth of the win's 335.5 energy and the whole
// 5 gems. Without a push the power-63 bot takes every exchange and the bout in 7.
TEST(SumoScenario, APlayerWhoNeverPushesLosesAndTakesWhatALossPays) {
    const auto j = RunPastTheGate("sumo-lose", 40);
    EXPECT_EQ(j["status"], "Free");
    EXPECT_EQ(j["sumo"]["wins"], 0);
    EXPECT_EQ(j["sumo"]["losses"], 1);
    EXPECT_EQ(j["sumo"]["exchanges"], 7);
    EXPECT_EQ(j["sumo"]["power_enemy"], 63.0);
    EXPECT_NEAR(j["sumo"]["energy_paid"].get<double>(), 33.55, 1e-4);
    EXPECT_EQ(j["sumo"]["gems_paid"], 5);
    EXPECT_NEAR(j["store"]["Energy"].get<double>(), 2033.55, 1e-3);
    EXPECT_EQ(j["store"]["Gem"], 5);
    EXPECT_EQ(EventNames(j),
              (std::vector<std::string>{"Init_Zephra", "FightSumo", "lose_sumo", "inter_ads"}));
}

}  // namespace
