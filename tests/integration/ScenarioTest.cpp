#include <gtest/gtest.h>

#include "tests/integration/SimProcess.h"

#include <algorithm>
#include <fstream>

namespace {

using nlohmann::json;

bool HasEvent(const json& summary, const std::string& name) {
    const auto& events = summary["analytics"];
    return std::any_of(events.begin(), events.end(),
                       [&](const json& e) { return e["event"] == name; });
}

// Each test has its own data directory: CTest runs them side by side.
using fftest::RunScenario;

// What the gym's HUD shows at the end of a run: its buttons, and its texts as given.
json HudShown(const char* texts) {
    return {{"buttons", json::parse(R"(["BtnTestEnergy", "BtnTestPower", "BtnTestGem", "BtnJump",
                                        "BtnDash", "BtnShop", "BtnSetting", "BtnDailyTask"])")},
            {"texts", json::parse(texts)}};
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
    fftest::ExpectFigures(j,
                          {{"scene", "Main"},
                           {"frames", 3600},
                           {"sim_seconds", 60.0},
                           {"seed", 1},
                           {"quit", false},
                           {"status", "Free"},
                           {"time_scale", 1.0},
                           {"boxing", fftest::NoDuel()},
                           {"slap", fftest::NoDuel()},
                           {"sumo", fftest::NoSumo()},
                           {"battle", fftest::NoBattle()},
                           {"brawl", fftest::NoBrawl()},
                           {"pickups", {{"eaten", 0}, {"energy", 0.0}, {"on_map", 10}}},
                           {"training", {{"repetitions", 21}, {"energy_spent", 1968.0}}},
                           {"tutorial", {{"arrows_to_train", 2}, {"arrows_to_battle_ground", 5}}},
                           {"barriers", ClosedBarriers()},
                           {"player", fftest::PlayerWithoutBoosters(-14.0, 0.0, -20.0)},
                           {"store", store},
                           {"ui", HudShown(
                                      R"json([{"name": "BtnTestEnergyText", "text": "32"},
                {"name": "BtnTestPowerText", "text": "22"},
                {"name": "BtnTestGemText", "text": "0"},
                {"name": "MapProgressText", "text": "22/30"},
                {"name": "BodyProgressText", "text": "2.56%"},
                {"name": "TxtAdBanner", "text": "Banner advert (the game's own)"}])json")},
                           {"analytics", json::parse(R"([["Init_Zephra {\"\":\"\"}", 1],
                ["start_train", 1], ["TapToSpeed", 16], ["levelpower10", 1], ["TapToSpeed", 15],
                ["levelpower20", 1], ["Unlock_Form2", 1], ["TapToSpeed", 72],
                ["inter_ads {\"position\":\"inter train back\"}", 1], ["End_train", 1]])")}});
}

// Energy beyond what the start, the repetitions and the pickups account for.
double Granted(const nlohmann::json& summary) {
    return summary["store"]["Energy"].get<double>() -
           (2000.0 - summary["training"]["energy_spent"].get<double>() +
            summary["pickups"]["energy"].get<double>());
}

TEST(Scenarios, TheMoreEnergyOfferPaysOnlyForAWatchedAdvert) {
    const auto never = RunScenario("more-energy", "scenario_more_never", "--ads never");
    const auto always = RunScenario("more-energy", "scenario_more_always", "--ads always");
    ASSERT_TRUE(never.is_object() && always.is_object());
    EXPECT_TRUE(HasEvent(never, "rv_more_energy"));
    EXPECT_NEAR(Granted(never), 0.0, 0.01) << "no fill grants nothing";

    // Closed with the card's button a second after it opened, long before its reward: it pays.
    const std::string script = std::string(::testing::TempDir()) + "/ff_closed_early.txt";
    {
        std::ifstream in(std::string(FF_SOURCE_DIR) + "/content/scenarios/more-energy.txt");
        std::ofstream out(script);
        out << in.rdbuf() << "51.0 press BtnCloseAd\n";
    }
    const auto r = fftest::RunCommand(fftest::SimBinary() + " --ads always --script " + script +
                                      " --data-dir " + fftest::FreshDataDir("closed_early"));
    const auto early = fftest::LastJson(r.out);
    ASSERT_TRUE(early.is_object()) << r.out;
    EXPECT_NEAR(Granted(early), Granted(always), 0.01) << "the same reward, once";
    EXPECT_GT(Granted(always), 0.0);
}

bool ShowsText(const nlohmann::json& summary, const std::string& name, const std::string& text) {
    for (const auto& t : summary["ui"]["texts"]) {
        if (t["name"] == name && t["text"] == text) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> InterstitialPositions(const nlohmann::json& summary) {
    std::vector<std::string> out;
    for (const auto& e : summary["analytics"]) {
        if (e["event"] == "inter_ads") {
            out.push_back(e["params"]["position"]);
        }
    }
    return out;
}

TEST(Scenarios, InterstitialsComeAtThePacedMoments) {
    const auto always = RunScenario("paced-play", "scenario_paced_always", "--ads always");
    const auto never = RunScenario("paced-play", "scenario_paced_never", "--ads never");
    ASSERT_TRUE(always.is_object() && never.is_object());
    // The training-back one when the training ends at 52.5 s, then the play one a minute of
    // roaming later, and again after the next minute. A shown one keeps the game still until
    // it closes (the remote default pauses), so with fill the game's clock falls behind the
    // run's and the second play one is not due yet when the run ends.
    EXPECT_EQ(InterstitialPositions(never),
              (std::vector<std::string>{"inter train back", "inter play", "inter play"}));
    EXPECT_EQ(InterstitialPositions(always),
              (std::vector<std::string>{"inter train back", "inter play"}));
    EXPECT_EQ(never["status"], "Free");
    EXPECT_EQ(always["time_scale"], 1.0) << "not left paused";
}

TEST(Scenarios, WithoutNetworkTheGameStandsStill) {
    const auto j = RunScenario("first-training", "scenario_offline", "--network off --seconds 5");
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["time_scale"], 0.0) << "the notice stopped time in the first second";
    EXPECT_FALSE(HasEvent(j, "start_train")) << "the walk to the bench never happened";
    EXPECT_TRUE(ShowsText(j, "TxtNoInternet", "No internet connection"));
    EXPECT_NE(std::ranges::find(j["ui"]["buttons"], "BtnRetry"), j["ui"]["buttons"].end());
}

TEST(Scenarios, AFailedOfferShowsItsToast) {
    const std::string script = std::string(::testing::TempDir()) + "/ff_auto_tap.txt";
    std::ofstream(script) << "@scene Main\n1.5 joystick -0.894 0.447\n2.62 joystick-release\n"
                             "4.5 press BtnAutoTap\n";
    const auto r = fftest::RunCommand(fftest::SimBinary() + " --ads never --seconds 5 --script " +
                                      script + " --data-dir " + fftest::FreshDataDir("toast"));
    const auto j = fftest::LastJson(r.out);
    ASSERT_TRUE(j.is_object()) << r.out;
    EXPECT_EQ(j["status"], "Train");
    EXPECT_TRUE(ShowsText(j, "ToastText", "Ads not available!"));
    EXPECT_FALSE(ShowsText(j, "TxtNoInternet", "No internet connection")) << "hidden by scale";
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
            {"time_scale", 1.0},
            {"boxing", fftest::NoDuel()},
            {"slap", fftest::NoDuel()},
            {"sumo", fftest::NoSumo()},
            {"battle", fftest::NoBattle()},
            {"brawl", fftest::NoBrawl()},
            {"pickups", {{"eaten", 0}, {"energy", 0.0}, {"on_map", 2}}},
            {"training", {{"repetitions", 0}, {"energy_spent", 0.0}}},
            {"tutorial", {{"arrows_to_train", 20}, {"arrows_to_battle_ground", 0}}},
            {"barriers",
             json::parse(R"([{"idMap": 1, "opened": true}, {"idMap": 2, "opened": false}])")},
            {"player", fftest::PlayerWithoutBoosters(0.0, 0.0, -30.0)},
            {"store", store},
            {"ui", HudShown(
                       R"json([{"name": "BtnTestEnergyText", "text": "2K"},
                {"name": "BtnTestPowerText", "text": "30"},
                {"name": "BtnTestGemText", "text": "0"},
                {"name": "MapProgressText", "text": "30/120"},
                {"name": "BodyProgressText", "text": "23.08%"},
                {"name": "TxtAdBanner", "text": "Banner advert (the game's own)"}])json")},
            {"analytics", json::parse(R"([["Init_Zephra {\"\":\"\"}", 1], ["levelpower10", 1],
                ["levelpower20", 1], ["Unlock_Form2", 1], ["unlock_map2", 1]])")}});
}

// Out of test mode the same presses change nothing: the store keeps the first run's values.
TEST(Scenarios, WithoutTestModeTheTestButtonDoesNothing) {
    const json j = RunScenario("unlock-map2", "scenario_map2_locked");
    ASSERT_TRUE(j.is_object());
    fftest::ExpectFigures(j,
                          {{"scene", "Main"},
                           {"frames", 720},
                           {"sim_seconds", 12.0},
                           {"seed", 1},
                           {"quit", false},
                           {"status", "Free"},
                           {"time_scale", 1.0},
                           {"boxing", fftest::NoDuel()},
                           {"slap", fftest::NoDuel()},
                           {"sumo", fftest::NoSumo()},
                           {"battle", fftest::NoBattle()},
                           {"brawl", fftest::NoBrawl()},
                           {"pickups", {{"eaten", 0}, {"energy", 0.0}, {"on_map", 2}}},
                           {"training", {{"repetitions", 0}, {"energy_spent", 0.0}}},
                           {"tutorial", {{"arrows_to_train", 20}, {"arrows_to_battle_ground", 0}}},
                           {"barriers", ClosedBarriers()},
                           {"player", fftest::PlayerWithoutBoosters(0.0, 0.0, -30.0)},
                           {"store", fftest::FirstRunStore()},
                           {"ui", HudShown(
                                      R"json([{"name": "BtnTestEnergyText", "text": "2K"},
                {"name": "BtnTestPowerText", "text": "1"},
                {"name": "BtnTestGemText", "text": "0"},
                {"name": "MapProgressText", "text": "1/30"},
                {"name": "BodyProgressText", "text": "0%"},
                {"name": "TxtAdBanner", "text": "Banner advert (the game's own)"}])json")},
                           {"analytics", json::parse(R"([["Init_Zephra {\"\":\"\"}", 1]])")}});
}

}  // namespace
