#include <gtest/gtest.h>

#include "tests/integration/SimProcess.h"

namespace {

using nlohmann::json;

// The popup as the main scene wires it: built, opened by Esc and by the HUD's gear, closed by
// Esc and by its close button, its switches and test button storing their values, and its
// quit button ending the run in frame 199 (3.30 s), before the planned four seconds. The
// presses on the closed popup changed nothing: music and sound went off once each.
TEST(SettingsScenario, EscTheGearAndTheSwitchesWorkInTheMainScene) {
    const auto r = fftest::RunCommand(fftest::SimBinary() + " --scenario settings --data-dir " +
                                      fftest::FreshDataDir("scenario_settings"));
    ASSERT_EQ(r.status, 0) << r.out;
    const json j = fftest::LastJson(r.out);
    ASSERT_TRUE(j.is_object()) << r.out;
    json store = fftest::FirstRunStore();
    store["Music"] = 0.0;
    store["Sound"] = 0.0;
    store["TestTool"] = 1;
    fftest::ExpectFigures(
        j, {{"scene", "Main"},
            {"frames", 199},
            {"sim_seconds", 3.3166666666666664},
            {"seed", 1},
            {"quit", true},
            {"status", "Free"},
            {"time_scale", 1.0},
            {"boxing", fftest::NoDuel()},
            {"slap", fftest::NoDuel()},
            {"sumo", fftest::NoSumo()},
            {"battle", fftest::NoBattle()},
            {"brawl", fftest::NoBrawl()},
            {"pickups", {{"eaten", 0}, {"energy", 0.0}, {"on_map", 0}}},
            {"training", {{"repetitions", 0}, {"energy_spent", 0.0}}},
            {"tutorial", {{"arrows_to_train", 3}, {"arrows_to_battle_ground", 0}}},
            {"barriers",
             json::parse(R"([{"idMap": 1, "opened": false}, {"idMap": 2, "opened": false}])")},
            {"player", fftest::PlayerWithoutBoosters(0.0, 0.0, -30.0)},
            {"store", store},
            // The popup is still open when Quit ends the run.
            {"ui", json::parse(R"({"buttons": ["BtnTestEnergy", "BtnTestPower", "BtnTestGem",
                "BtnJump", "BtnDash", "BtnShop", "BtnSetting", "BtnTestTool", "BtnCloseSetting",
                "BtnMusic", "BtnSound", "BtnQuit", "BtnMoreGame1", "BtnMoreGame2", "BtnClearData",
                "BtnDailyTask"],
                "texts": [{"name": "BtnTestEnergyText", "text": "2K"},
                {"name": "BtnTestPowerText", "text": "1"}, {"name": "BtnTestGemText", "text": "0"},
                {"name": "MapProgressText", "text": "1/30"},
                {"name": "BodyProgressText", "text": "0%"},
                {"name": "TxtSetting", "text": "Settings"},
                {"name": "TxtMusic", "text": "Music"}, {"name": "MusicOffText", "text": "Off"},
                {"name": "TxtSound", "text": "Sound"}, {"name": "SoundOffText", "text": "Off"},
                {"name": "BtnQuitText", "text": "Quit game"},
                {"name": "TxtMoreGames", "text": "More games"},
                {"name": "BtnMoreGame1Text", "text": "Flexforge Kart"},
                {"name": "BtnMoreGame2Text", "text": "Flexforge Tiles"},
                {"name": "BtnClearDataText", "text": "Clear data"}]})")},
            {"analytics", json::parse(R"([["Init_Zephra {\"\":\"\"}", 1]])")}});
}

}  // namespace
