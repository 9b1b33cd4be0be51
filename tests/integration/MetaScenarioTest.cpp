#include <gtest/gtest.h>

#include "tests/integration/SimProcess.h"

#include <string>

namespace {

using nlohmann::json;

using fftest::RunScenario;

// The figures of a run that stays in the gym without an activity, for `seconds`.
json GymFigures(int seconds) {
    return {{"scene", "Main"},
            {"frames", seconds * 60},
            {"sim_seconds", static_cast<double>(seconds)},
            {"seed", 1},
            {"quit", false},
            {"status", "Free"},
            {"time_scale", 1.0},
            {"boxing", fftest::NoDuel()},
            {"slap", fftest::NoDuel()},
            {"sumo", fftest::NoSumo()},
            {"battle", fftest::NoBattle()},
            {"brawl", fftest::NoBrawl()},
            {"training", {{"repetitions", 0}, {"energy_spent", 0.0}}},
            {"barriers",
             json::parse(R"([{"idMap": 1, "opened": false}, {"idMap": 2, "opened": false}])")}};
}

// The main screen's buttons and counters, then what else is shown.
json HudWith(const std::string& gems, const char* more, bool card) {
    json buttons = json::parse(R"(["BtnTestEnergy", "BtnTestPower", "BtnTestGem", "BtnJump",
        "BtnDash", "BtnShop", "BtnSetting", "BtnDailyTask"])");
    if (card) {
        buttons.push_back("BtnCloseAd");
    }
    json texts = json::parse(R"([{"name": "BtnTestEnergyText", "text": "2K"},
        {"name": "BtnTestPowerText", "text": "1"}])");
    texts.push_back({{"name", "BtnTestGemText"}, {"text", gems}});
    texts.push_back({{"name", "MapProgressText"}, {"text", "1/30"}});
    texts.push_back({{"name", "BodyProgressText"}, {"text", "0%"}});
    for (const auto& t : json::parse(more)) {
        texts.push_back(t);
    }
    return {{"buttons", buttons}, {"texts", texts}};
}

// The welcome advert's card, shown 4 s after the start.
json WelcomeCard(int secondsLeft) {
    return json::array(
        {{{"name", "TxtAdKind"}, {"text", "Welcome advert"}},
         {{"name", "TxtAdNotice"},
          {"text",
           "A stand-in advert of the game's own: nothing from outside is "
           "shown."}},
         {{"name", "TxtAdCountdown"}, {"text", "Closes in " + std::to_string(secondsLeft) + " s"}},
         {{"name", "BtnCloseAdText"}, {"text", "Close"}}});
}

// The first task asks for one boxing match and is stored as played: the task giver's popup
// opens, the claim pays the 10 gems of the first target once, even pressed twice; the set of
// an hour ago stays. The same run a day and an hour after the draw draws a new set at the
// simulator's start moment: nothing ready, nothing paid.
TEST(MetaScenarios, TheTaskGiverOpensTheTasksAndAReadyTaskPaysOnceUntilTheDayIsOver) {
    const std::string ready = " --set-int MiniGameInTask0=1 --set-int ValueCompleteInTask0=1";
    json figures = GymFigures(6);
    figures["pickups"] = {{"eaten", 0}, {"energy", 0.0}, {"on_map", 1}};
    figures["player"] = {
        {"position", {-9.333334922790527, 0.019999980926513672, -37.00002670288086}},
        {"magnet", false},
        {"magnet_left", 0.0},
        {"skate", false},
        {"skate_left", 0.0}};
    figures["tutorial"] = {{"arrows_to_train", 8}, {"arrows_to_battle_ground", 0}};

    json store = json::parse(R"({"CountPlay": 1, "Energy": 2000.0, "IdSkinCurrentBot": 0,
        "IdSkinCurrentHair": 0, "IdSkinCurrentTop": 0, "StatusSkinBot0": 1, "StatusSkinHair0": 1,
        "StatusSkinTop0": 1, "MiniGameInTask0": 1, "ValueCompleteInTask0": 1,
        "CompleteDailytask0": 1, "Gem": 10, "TimeStartTaskDaily": "2026-06-01 08:00:00"})");
    figures["store"] = store;
    figures["ui"] = HudWith("10", WelcomeCard(4).dump().c_str(), true);
    figures["analytics"] =
        json::parse(R"([["Init_Zephra {\"\":\"\"}", 1], ["DailyTaskClaim", 1]])");
    fftest::ExpectFigures(
        RunScenario("daily-tasks", "scenario_daily",
                    "--set-string 'TimeStartTaskDaily=2026-06-01 08:00:00'" + ready),
        figures);

    figures["store"] = fftest::FirstRunStore();
    figures["ui"] = HudWith("0", WelcomeCard(4).dump().c_str(), true);
    figures["analytics"] = json::parse(R"([["Init_Zephra {\"\":\"\"}", 1]])");
    fftest::ExpectFigures(
        RunScenario("daily-tasks", "scenario_daily_late",
                    "--set-string 'TimeStartTaskDaily=2026-05-31 08:00:00'" + ready),
        figures);
}

// A boxing win advances the day's win task when its mini-game is boxing, and only then.
TEST(MetaScenarios, ABoxingWinAdvancesTheWinTaskOfBoxing) {
    for (const auto& [game, advanced] : {std::pair{1, 1}, std::pair{2, 0}}) {
        SCOPED_TRACE(game);
        const auto j = RunScenario(
            "boxing-win", "scenario_boxing_task",
            "--set-int LevelPower=200 --set-string 'TimeStartTaskDaily=2026-06-01 08:00:00' "
            "--set-int MiniGameInTask3=" +
                std::to_string(game));
        EXPECT_EQ(j["boxing"].value("wins", 0), 1);
        EXPECT_EQ(j["store"].value("ValueCompleteInTask3", 0), advanced);
    }
}

// Magnet taken free at 4.5 s, skateboard free at 6.5 s (or by advert, paid 0.3 s after its
// card is closed at 8 s): at 12 s each booster has its 60 s less the time since. The magnet
// pulled in the one pickup near the path (3 energy).
TEST(MetaScenarios, TheMagnetAndSkateboardOffersRunTheirBoostersForTheirTimes) {
    struct Case {
        const char* extra;
        double skateLeft;
        const char* analytics;
    };
    for (const Case& c : {Case{"", 54.500083923339844, R"([["Init_Zephra {\"\":\"\"}", 1]])"},
                          Case{"--set-int TimesReceivedRvSkate=1", 56.33338928222656,
                               R"([["Init_Zephra {\"\":\"\"}", 1], ["Rv_Skate", 1]])"}}) {
        SCOPED_TRACE(c.extra);
        json figures = GymFigures(12);
        figures["pickups"] = {{"eaten", 1}, {"energy", 3.0}, {"on_map", 1}};
        figures["player"] = {
            {"position", {9.897697448730469, 0.019999980926513672, 29.50055694580078}},
            {"magnet", true},
            {"magnet_left", 52.50011444091797},
            {"skate", true},
            {"skate_left", c.skateLeft}};
        figures["tutorial"] = {{"arrows_to_train", 20}, {"arrows_to_battle_ground", 0}};
        json store = fftest::FirstRunStore();
        store["Energy"] = 2003.0;
        store["TimesReceivedRvMagnet"] = 1;
        store["TimesReceivedRvSkate"] = 1;
        figures["store"] = store;
        figures["ui"] = HudWith("0", R"json([{"name": "SkateBarText", "text": "Skate"},
            {"name": "MagnetBarText", "text": "Magnet"},
            {"name": "TxtAdBanner", "text": "Banner advert (the game's own)"}])json",
                                false);
        figures["analytics"] = json::parse(c.analytics);
        fftest::ExpectFigures(RunScenario("offers", "scenario_offers", c.extra), figures);
    }
}

// 200 gems: the third top costs 60 and is worn, the fourth comes for an advert, the first pet
// costs 60 and is worn; the stored keys say so and 80 gems are left. The advert ends just
// before the welcome advert's moment at 4 s, which then stays away.
TEST(MetaScenarios, TheShopSellsATopForGemsAnotherForAnAdvertAndAPet) {
    json figures = GymFigures(8);
    figures["pickups"] = {{"eaten", 0}, {"energy", 0.0}, {"on_map", 1}};
    figures["player"] = fftest::PlayerWithoutBoosters(0.0, 0.0, -30.0);
    figures["tutorial"] = {{"arrows_to_train", 12}, {"arrows_to_battle_ground", 0}};
    json store = fftest::FirstRunStore();
    store["Gem"] = 80;
    store["StatusSkinTop2"] = 1;
    store["IdSkinCurrentTop"] = 2;
    store["StatusSkinTop3"] = 1;
    store["StatusPet0"] = 1;
    store["IdPetCurrent"] = 0;
    figures["store"] = store;
    figures["ui"] = HudWith("80", "[]", false);
    figures["analytics"] = json::parse(R"([["Init_Zephra {\"\":\"\"}", 1], ["buy_upbody", 1],
        ["unlock_skin", 1], ["buy_upbody", 1], ["OpenPetInfor", 1], ["buy_pet", 1]])");
    fftest::ExpectFigures(RunScenario("shop", "scenario_shop", "--set-int Gem=200"), figures);
}

}  // namespace
