/*
 * Loads the shipped settings file and checks the values the popup relies on, then damages copies
 * of it one entry at a time and compares the complete error text. The damaged copies start from
 * the shipped JSON, so a case has a single fault and its message can't come from another one.
 * Unparsable and absent files must end in the same error type.
 */
#include "engine/platform/App.h"
#include "game/core/ContentPaths.h"
#include "game/data/ContentError.h"
#include "game/level/SettingsPopup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

const std::string kShipped = game::ContentPath("ui/settings.json");

TEST(SettingsContent, TheShippedFileUnlocksTestModeAfterSevenTapsAndPointsToTwoGames) {
    const game::SettingsContent c = game::LoadSettingsContent(kShipped);
    EXPECT_EQ(c.testToolTaps, 7);
    EXPECT_NE(c.moreGames[0].url, c.moreGames[1].url);
    for (const auto& g : c.moreGames) {
        // The app must accept these addresses, or the buttons for the two games would open
        // nothing.
        EXPECT_TRUE(ff::App::IsOpenableUrl(g.url)) << g.url;
    }
}

TEST(SettingsContent, BadEntriesNameTheFileTheEntryAndTheField) {
    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
        std::string expected;
    };
    // The expected texts leave out the path, which is put in front when comparing. Both ends
    // matter for the tap count: 0 lies just below 1..100, and 10000000000 doesn't fit in 32 bits,
    // so it has to be range-checked before narrowing to be reported unchanged. The address with a
    // space has a valid scheme, so only the space can make it fail.
    const Case cases[] = {
        {"no tap count", [](json& j) { j.erase("testToolTaps"); },
         "settings: field \"testToolTaps\": missing"},
        {"taps as text", [](json& j) { j["testToolTaps"] = "7"; },
         "settings: field \"testToolTaps\": expected an integer"},
        {"no taps at all", [](json& j) { j["testToolTaps"] = 0; },
         "settings: field \"testToolTaps\": 0 is out of range 1..100"},
        {"huge tap count", [](json& j) { j["testToolTaps"] = 10'000'000'000LL; },
         "settings: field \"testToolTaps\": 10000000000 is out of range 1..100"},
        {"unknown field", [](json& j) { j["colour"] = "red"; },
         "settings: field \"colour\": unknown field"},
        {"one game", [](json& j) { j["moreGames"].erase(1); },
         "settings: field \"moreGames\": expected a list of 2 games"},
        {"game not an object", [](json& j) { j["moreGames"][1] = "kart"; },
         "more game 1: expected an object"},
        {"no address", [](json& j) { j["moreGames"][0].erase("url"); },
         "more game 0: field \"url\": missing"},
        {"empty title", [](json& j) { j["moreGames"][1]["title"] = ""; },
         "more game 1: field \"title\": must not be empty"},
        {"not a web address", [](json& j) { j["moreGames"][0]["url"] = "file:///etc/passwd"; },
         "more game 0: field \"url\": \"file:///etc/passwd\" is not an http:// or https:// "
         "address without spaces"},
        {"option smuggled in", [](json& j) { j["moreGames"][1]["url"] = "https://a.example -x"; },
         "more game 1: field \"url\": \"https://a.example -x\" is not an http:// or https:// "
         "address without spaces"},
    };
    std::ifstream in(kShipped);
    const json shipped = json::parse(in);
    const std::string path = ::testing::TempDir() + "/settings_bad.json";
    for (const Case& c : cases) {
        // A fresh copy per case keeps one case's damage out of the next.
        json j = shipped;
        c.spoil(j);
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // it is loaded, and each case overwrites the previous one.
        std::ofstream(path) << j.dump();
        try {
            game::LoadSettingsContent(path);
            // Reached only if loading accepted the damaged file.
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const game::ContentError& e) {
            EXPECT_EQ(std::string(e.what()), path + ": " + c.expected) << c.name;
        }
    }
    // The object is never closed, so the JSON parser itself fails; its own exception type must not
    // reach the caller.
    std::ofstream(path) << "{ \"testToolTaps\": 7,";
    EXPECT_THROW(game::LoadSettingsContent(path), game::ContentError) << "broken JSON";
    EXPECT_THROW(game::LoadSettingsContent(path + ".missing"), game::ContentError);
}

}  // namespace
