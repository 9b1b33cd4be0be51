#include <gtest/gtest.h>

#include "tests/integration/SimProcess.h"

namespace {

using nlohmann::json;

// A strong player runs into the free-for-all arena and brawls for a minute with combos and
// thrown weapons among eight rivals while a weapon drops every second (fifty at most); knocked
// out late in the minute, it ends the brawl while down: the arena is cleared, the avatar plays
// its own animation set again and the way back shows the after-mini-game interstitial, closed
// here.
TEST(BrawlScenario, AMinuteOfBrawlWithCombosAndAThrownWeapon) {
    const json j = fftest::RunScenarioWith(
        "brawl", "--set-int LevelPower=200 --set-int TotalMapCurrent=3 --set-int TypeTutorial=2");
    ASSERT_TRUE(j.is_object());
    json store = fftest::FirstRunStore();
    store["LevelPower"] = 200;
    store["TotalMapCurrent"] = 3;
    store["TypeTutorial"] = 2;
    store["ValueCompleteInTask0"] = 1;  // the day's "start a free-for-all" task
    fftest::ExpectFigures(
        j, {{"scene", "Main"},
            {"frames", 4620},
            {"sim_seconds", 77.0},
            {"seed", 1},
            {"quit", false},
            {"status", "Free"},
            {"time_scale", 1.0},
            {"boxing", fftest::NoDuel()},
            {"slap", fftest::NoDuel()},
            {"sumo", fftest::NoSumo()},
            {"battle", fftest::NoBattle()},
            {"brawl",
             {{"matches", 1},
              {"hits", 35},
              {"knock_outs", 7},
              {"hits_by_player", 11},
              {"knock_outs_by_player", 5},
              {"player_knock_outs", 1},
              {"weapons_dropped", 50},
              {"weapons_thrown", 32},
              {"weapons_thrown_by_player", 5},
              {"bots", 0},
              {"bots_standing", 0},
              {"avatar_set", "player"}}},
            {"pickups", {{"eaten", 0}, {"energy", 0.0}, {"on_map", 14}}},
            {"player", fftest::PlayerWithoutBoosters(9.0, 0.0, 188.0)},
            {"training", {{"repetitions", 0}, {"energy_spent", 0.0}}},
            {"tutorial", {{"arrows_to_train", 0}, {"arrows_to_battle_ground", 0}}},
            {"barriers",
             json::parse(R"([{"idMap": 1, "opened": true}, {"idMap": 2, "opened": true}])")},
            {"store", store},
            {"ui",
             {{"buttons", json::parse(R"(["BtnTestEnergy", "BtnTestPower", "BtnTestGem",
                                              "BtnJump", "BtnDash", "BtnShop", "BtnSetting",
                                              "BtnDailyTask"])")},
              {"texts", json::parse(R"json([{"name": "BtnTestEnergyText", "text": "2K"},
                {"name": "BtnTestPowerText", "text": "201"},
                {"name": "BtnTestGemText", "text": "0"},
                {"name": "BodyProgressText", "text": "16.74%"},
                {"name": "TxtAdBanner", "text": "Banner advert (the game's own)"}])json")}}},
            {"analytics", json::parse(R"([["Init_Zephra {\"\":\"\"}", 1],
                ["inter_ads {\"position\":\"inter mini game back\"}", 1]])")}});
}

}  // namespace
