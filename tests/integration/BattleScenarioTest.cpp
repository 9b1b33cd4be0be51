/*
 * Runs whole battles in the simulator as a separate process and judges them by the JSON summary it
 * prints last. RunBattle() starts each scenario from a fresh data directory with a chosen power
 * level, and ExpectSettled() checks what a win and a defeat have in common. Each test then adds
 * the events particular to its ending.
 */
#include <gtest/gtest.h>

#include "tests/integration/SimProcess.h"

#include <algorithm>
#include <string>

namespace {

// Gives 0 for a name that never occurred; the summary must contain the analytics list, since
// reading a const object cannot add it.
int Count(const nlohmann::json& summary, const std::string& name) {
    const auto& events = summary["analytics"];
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](const auto& e) { return e["event"] == name; }));
}

nlohmann::json RunBattle(const std::string& scenario, int levelPower) {
    const auto r = fftest::RunCommand(
        fftest::SimBinary() + " --scenario " + scenario + " --data-dir " +
        fftest::FreshDataDir(scenario) +
        " --set-int TypeTutorial=1 --set-int LevelPower=" + std::to_string(levelPower));
    // A fatal assertion cannot be used in a function that returns a value, so the tests check for
    // an object themselves.
    EXPECT_EQ(r.status, 0) << r.out;
    return fftest::LastJson(r.out);
}

// What every battle that ended in the result owes: the kills' energy, 5 gems a kill, the way
// back to the gym with the arena cleared and the tutorial moved on.
void ExpectSettled(const nlohmann::json& j, int gemsPerKill) {
    const auto& battle = j["battle"];
    const auto& store = j["store"];
    const int kills = battle["kills"];
    // Without a kill the gem checks below would pass on zeros.
    EXPECT_GT(kills, 0);
    EXPECT_EQ(j["status"], "Free");
    EXPECT_EQ(battle["battles"], 1);
    EXPECT_EQ(battle["bots"], 0) << "the arena is cleared";
    EXPECT_NEAR(store["Energy"].get<double>(), 2000.0 + battle["energy_from_kills"].get<double>(),
                0.01)
        << "every kill paid its energy at once, and nothing else did";
    // Three kills, for example, must leave 15 gems both in the store and in the battle's own
    // total.
    EXPECT_EQ(store["Gem"], gemsPerKill * kills);
    EXPECT_EQ(battle["gems_paid"], gemsPerKill * kills);
    EXPECT_EQ(store["TypeTutorial"], 2);
    EXPECT_EQ(Count(j, "start_io"), 1);
    EXPECT_EQ(Count(j, "end_io"), 1);
}

TEST(BattleScenarios, AStrongPlayerWithTheStartBoosterFightsThroughAndCollects) {
    const auto j = RunBattle("battle-win", 200);
    ASSERT_TRUE(j.is_object());
    ExpectSettled(j, 5);
    EXPECT_EQ(Count(j, "rv_booster_power_start"), 1);
    // The store therefore began with one: 1 + 1 - 1 = 1.
    EXPECT_EQ(j["store"]["BoosterPowerIO"], 1) << "one from the advert, one used";
    EXPECT_EQ(Count(j, "die_io"), 0);
}

TEST(BattleScenarios, AWeakPlayerDiesDeclinesTheReviveAndIsBackInTheGym) {
    const auto j = RunBattle("battle-die", 5);
    ASSERT_TRUE(j.is_object());
    // Kills made before the death are still paid, so a defeat settles by the same rules as a win.
    ExpectSettled(j, 5);
    EXPECT_EQ(Count(j, "die_io"), 1);
    EXPECT_EQ(Count(j, "IODefeat"), 1);
    EXPECT_EQ(Count(j, "rv_popup_revive_io"), 0);
}

}  // namespace
