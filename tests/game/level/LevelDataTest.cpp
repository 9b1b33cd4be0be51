/*
 * Loads the shipped gym level and checks that it holds what play relies on, then checks the errors
 * for spoiled copies of it. The table's cases each take a fresh parse of the shipped file, change
 * it, write it to the temporary directory and load it through the same loader. The error text is
 * compared in full, so its wording and the entry indexes are part of what these tests fix.
 */
#include "game/core/ContentPaths.h"
#include "game/data/ContentError.h"
#include "game/level/LevelData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

json ShippedLevel() {
    std::ifstream in(game::ContentPath("level/gym.json"));
    return json::parse(in);
}

std::string Write(const json& j, const std::string& name) {
    const std::string path = ::testing::TempDir() + "/" + name + ".json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the path is handed to a loader.
    std::ofstream(path) << j.dump();
    return path;
}

TEST(Level, TheShippedGymHasWhatTheLoopNeeds) {
    const game::LevelData level = game::LoadLevel(game::ContentPath("level/gym.json"));
    // Indexed by map number 1 to 3, so element 0 stays unused.
    int trainPerMap[4] = {};
    bool ioOnMap1 = false;
    for (const auto& a : level.areas) {
        if (a.type == "Train") {
            // The map follows from depth, not from idMap: z below 40 is map 1, from 40 to below
            // 120 is map 2, the rest map 3.
            const int map = a.position.z < 40 ? 1 : a.position.z < 120 ? 2 : 3;
            ++trainPerMap[map];
        }
        ioOnMap1 |= a.type == "IO" && a.idMap == 1;
    }
    EXPECT_GE(trainPerMap[1], 2);
    EXPECT_GE(trainPerMap[2], 2);
    EXPECT_GE(trainPerMap[3], 2);
    EXPECT_TRUE(ioOnMap1);
    EXPECT_EQ(level.barriers.size(), 2u);
    EXPECT_EQ(level.spawnCorners.size(), 4u);
    for (const auto& f : level.floors) {
        EXPECT_FLOAT_EQ(f.center.y, 0.f)
            << "floors lie where a sample at y = -1 within 1 finds them";
    }
}

TEST(Level, BadEntriesNameTheEntryAndTheField) {
    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
        // The message as it follows the file path and a colon.
        std::string expected;
    };
    const Case cases[] = {
        {"unknown kind", [](json& j) { j["areas"][0]["type"] = "Yoga"; },
         "area 0: field \"type\": unknown kind \"Yoga\""},
        {"unknown spot kind", [](json& j) { j["spots"][0]["kind"] = "juggler"; },
         "spot 0: field \"kind\": \"juggler\" is not one of shop, dailyTask, hey, gemStand, "
         "chest, magnet, skate, unlockMap, punchBag"},
        {"missing node", [](json& j) { j["areas"][1].erase("posOut"); },
         "area 1: field \"posOut\": missing"},
        {"exercise out of range", [](json& j) { j["areas"][0]["idEx"] = 9; },
         "area 0: field \"idEx\": 9 is out of range 0..5"},
        {"weight mistyped", [](json& j) { j["areas"][0]["idWeight"] = "heavy"; },
         "area 0: field \"idWeight\": expected an integer"},
        {"barrier of a wrong map", [](json& j) { j["barriers"][0]["idMap"] = 4; },
         "barrier 0: field \"idMap\": 4 is out of range 1..2"},
        {"three corners", [](json& j) { j["spawnField"]["corners"].erase(3); },
         "spawnField: field \"corners\": expected four corners"},
        {"unknown field", [](json& j) { j["floors"][0]["colour"] = "red"; },
         "floor 0: field \"colour\": unknown field"},
        {"no floor", [](json& j) { j["floors"] = json::array(); },
         "level: field \"floors\": the gym needs a walkable floor"},
        {"floor laid with a seam every 5 m for 1e8 m",
         [](json& j) {
             // 1e8 is stored as a floating-point number, which is why the message shows it as
             // 100000000.0.
             j["floors"][0]["size"] = {1e8, 80};
         },
         "floor 0: field \"size\": 100000000.0 is out of range -10000..10000"},
        {"floor wider than mats are laid",
         [](json& j) {
             // 501 is well inside the general range of 10000, so it reaches the separate limit on
             // floor sides.
             j["floors"][1]["size"] = {60, 501};
         },
         "floor 1: field \"size\": must be at most 500 on each side"},
        {"area far out of the gym", [](json& j) { j["areas"][2]["position"][0] = -1e30; },
         "area 2: field \"position\": -1e+30 is out of range -10000..10000"},
        {"arena without corners", [](json& j) { j["areas"][10]["corners"] = json::array(); },
         "area 10: field \"corners\": expected a list of 1 to 16 points"},
        {"arena without room to spawn", [](json& j) { j["areas"][10]["range"] = 0; },
         "area 10: field \"range\": must be above 0"},
        {"radius out of range", [](json& j) { j["areas"][0]["radius"] = 20000; },
         "area 0: field \"radius\": 20000 is out of range -10000..10000"},
    };
    for (const Case& c : cases) {
        // Parsed anew for each case, so one case's damage cannot leak into the next.
        json j = ShippedLevel();
        c.spoil(j);
        const std::string path = Write(j, "level_bad");
        try {
            game::LoadLevel(path);
            // ADD_FAILURE does not stop the test, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const game::ContentError& e) {
            EXPECT_EQ(std::string(e.what()), path + ": " + c.expected) << c.name;
        }
    }
}

TEST(Level, ANumberPastADoublesRangeIsNotValidJson) {
    std::ifstream in(game::ContentPath("level/gym.json"));
    // Kept as raw text, because a double cannot hold 1e400 and so a parsed tree could not carry it
    // into the file.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto at = text.find("\"radius\": 2.5");
    // Stops here when the shipped file has no such text; replacing at npos would throw instead.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 14, "\"radius\": 1e400");
    const std::string path = ::testing::TempDir() + "/level_overflow.json";
    std::ofstream(path) << text;
    try {
        game::LoadLevel(path);
        ADD_FAILURE() << "loaded";
    } catch (const game::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), path + ": not valid JSON");
    }
}

}  // namespace
