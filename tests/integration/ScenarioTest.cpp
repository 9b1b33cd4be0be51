#include <gtest/gtest.h>

#include "tests/integration/SimProcess.h"

#include <algorithm>
#include <fstream>

namespace {

bool HasEvent(const nlohmann::json& summary, const std::string& name) {
    const auto& events = summary["analytics"];
    return std::any_of(events.begin(), events.end(),
                       [&](const nlohmann::json& e) { return e["event"] == name; });
}

// Each test has its own data directory: CTest runs them side by side.
nlohmann::json RunScenario(const std::string& name, const std::string& dir,
                           const std::string& extra = "") {
    const auto r = fftest::RunCommand(fftest::SimBinary() + " --scenario " + name + " --data-dir " +
                                      fftest::FreshDataDir(dir) + " " + extra);
    EXPECT_EQ(r.status, 0) << r.out;
    return fftest::LastJson(r.out);
}

TEST(Scenarios, FirstTrainingPaysEveryRepetitionWithOneLevel) {
    const auto j = RunScenario("first-training", "scenario_training");
    ASSERT_TRUE(j.is_object());
    const auto& store = j["store"];
    const int reps = j["training"]["repetitions"];
    EXPECT_GT(reps, 10) << "2000 energy buys a good first session";
    EXPECT_EQ(store["LevelPower"], reps) << "each paid repetition raised the level by exactly one";
    const double expected =
        2000.0 - j["training"]["energy_spent"].get<double>() + j["pickups"]["energy"].get<double>();
    EXPECT_NEAR(store["Energy"].get<double>(), expected, 0.01);
    EXPECT_EQ(store["TypeTutorial"], 1) << "the first training moves the tutorial on";
    EXPECT_EQ(j["status"], "Free") << "the training was ended and the player walked away";
    EXPECT_TRUE(HasEvent(j, "start_train"));
    EXPECT_TRUE(HasEvent(j, "End_train"));
    if (reps > 20) {
        EXPECT_TRUE(HasEvent(j, "Unlock_Form2")) << "level 21 is the second body model";
    }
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

TEST(Scenarios, TheTestButtonOpensTheSecondMap) {
    const auto j = RunScenario("unlock-map2", "scenario_map2", "--set-int TestTool=1");
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["store"]["TotalMapCurrent"], 2);
    EXPECT_TRUE(HasEvent(j, "unlock_map2"));
    bool gateOpened = false;
    for (const auto& b : j["barriers"]) {
        if (b["idMap"] == 1) {
            gateOpened = b["opened"];
        } else {
            EXPECT_FALSE(b["opened"].get<bool>()) << "the third map stays closed";
        }
    }
    EXPECT_TRUE(gateOpened);
}

TEST(Scenarios, WithoutTestModeTheTestButtonDoesNothing) {
    const auto j = RunScenario("unlock-map2", "scenario_map2_locked");
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["store"].value("TotalMapCurrent", 1), 1) << "the stored default is one map";
    EXPECT_FALSE(HasEvent(j, "unlock_map2"));
}

}  // namespace
