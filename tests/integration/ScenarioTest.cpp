#include <gtest/gtest.h>

#include "tests/integration/SimProcess.h"

namespace {

using nlohmann::json;

// Each test has its own data directory: CTest runs them side by side.
json RunScenario(const std::string& name, const std::string& dir, const std::string& extra = "") {
    const auto r = fftest::RunCommand(fftest::SimBinary() + " --scenario " + name + " --data-dir " +
                                      fftest::FreshDataDir(dir) + " " + extra);
    EXPECT_EQ(r.status, 0) << r.out;
    return fftest::LastJson(r.out);
}

json ClosedBarriers() {
    return json::parse(R"([{"idMap": 1, "opened": false}, {"idMap": 2, "opened": false}])");
}

// The first session buys 21 repetitions with its 2000 energy, one level each (levels 0 to 20
// cost 1968 together, so 32 is left); levels 10 and 20 are reported and level 21 is the second
// body model. Taps while broke still count as taps. The training is ended and the player walks
// away.
TEST(Scenarios, FirstTrainingPaysEveryRepetitionWithOneLevel) {
    const json j = RunScenario("first-training", "scenario_training");
    ASSERT_TRUE(j.is_object());
    json store = fftest::FirstRunStore();
    store["Energy"] = 32.0;
    store["LevelPower"] = 21;
    store["TypeTutorial"] = 1;
    fftest::ExpectFigures(j, {{"scene", "Main"},
                              {"frames", 3600},
                              {"sim_seconds", 60.0},
                              {"seed", 1},
                              {"quit", false},
                              {"status", "Free"},
                              {"pickups", {{"eaten", 0}, {"energy", 0.0}, {"on_map", 11}}},
                              {"training", {{"repetitions", 21}, {"energy_spent", 1968.0}}},
                              {"barriers", ClosedBarriers()},
                              {"store", store},
                              {"analytics", json::parse(R"([["start_train", 1], ["TapToSpeed", 16],
                ["levelpower10", 1], ["TapToSpeed", 15], ["levelpower20", 1],
                ["Unlock_Form2", 1], ["TapToSpeed", 72], ["End_train", 1]])")}});
}

// In test mode each of the 29 presses adds a level; the gate opens when level 29 reaches the
// second map's need, and the third map stays closed.
TEST(Scenarios, TheTestButtonOpensTheSecondMap) {
    const json j = RunScenario("unlock-map2", "scenario_map2", "--set-int TestTool=1");
    ASSERT_TRUE(j.is_object());
    json store = fftest::FirstRunStore();
    store["LevelPower"] = 29;
    store["TestTool"] = 1;
    store["TotalMapCurrent"] = 2;
    fftest::ExpectFigures(
        j, {{"scene", "Main"},
            {"frames", 720},
            {"sim_seconds", 12.0},
            {"seed", 1},
            {"quit", false},
            {"status", "Free"},
            {"pickups", {{"eaten", 0}, {"energy", 0.0}, {"on_map", 2}}},
            {"training", {{"repetitions", 0}, {"energy_spent", 0.0}}},
            {"barriers",
             json::parse(R"([{"idMap": 1, "opened": true}, {"idMap": 2, "opened": false}])")},
            {"store", store},
            {"analytics", json::parse(R"([["levelpower10", 1], ["levelpower20", 1],
                ["Unlock_Form2", 1], ["unlock_map2", 1]])")}});
}

// Out of test mode the same presses change nothing: the store keeps the first run's values.
TEST(Scenarios, WithoutTestModeTheTestButtonDoesNothing) {
    const json j = RunScenario("unlock-map2", "scenario_map2_locked");
    ASSERT_TRUE(j.is_object());
    fftest::ExpectFigures(j, {{"scene", "Main"},
                              {"frames", 720},
                              {"sim_seconds", 12.0},
                              {"seed", 1},
                              {"quit", false},
                              {"status", "Free"},
                              {"pickups", {{"eaten", 0}, {"energy", 0.0}, {"on_map", 2}}},
                              {"training", {{"repetitions", 0}, {"energy_spent", 0.0}}},
                              {"barriers", ClosedBarriers()},
                              {"store", fftest::FirstRunStore()},
                              {"analytics", json::array()}});
}

}  // namespace
