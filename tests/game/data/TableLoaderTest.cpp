/*
 * Tests that a broken content table is refused with a message naming the file, the row and the
 * field. Each test copies the shipped tables to a scratch folder, damages one file there and loads
 * the folder. The loader's exception is turned into text and compared with the expected line.
 * Starting from real tables means the damage is the one thing wrong, so the first error reported
 * must be the intended one.
 */
#include "game/data/TableLoader.h"

#include "game/core/ContentPaths.h"
#include "game/data/ContentError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A copy of the shipped tables in a scratch folder, for breaking one file at a time.
class TablesCopy {
  public:
    // The folder is named after the running test, so tests run in parallel do not share one.
    // Removing it first clears what an aborted run may have left behind.
    TablesCopy() : dir_(fs::temp_directory_path() / ("flexforge-tables-" + TestName())) {
        fs::remove_all(dir_);
        fs::copy(ContentPath("tables"), dir_, fs::copy_options::recursive);
    }
    ~TablesCopy() { fs::remove_all(dir_); }
    // A second owner would delete the folder while the first still used it.
    TablesCopy(const TablesCopy&) = delete;
    TablesCopy& operator=(const TablesCopy&) = delete;

    std::string dir() const { return dir_.string(); }

    // Reads the file, lets the caller change the parsed tree and writes it back whole. The reading
    // stream is a temporary that closes at the end of its statement, before the file is opened
    // again for writing.
    void Edit(const std::string& file, const std::function<void(json&)>& edit) const {
        json root;
        std::ifstream(dir_ / file) >> root;
        edit(root);
        WriteText(file, root.dump(1));
    }
    // Replaces the old content, and the text need not be valid JSON.
    void WriteText(const std::string& file, const std::string& text) const {
        std::ofstream(dir_ / file) << text;
    }
    void Remove(const std::string& file) const { fs::remove(dir_ / file); }

  private:
    // Static because the constructor calls it before any member is set. It works only while a test
    // is running, since there is no current test otherwise.
    static std::string TestName() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name) {
            // Parameterised tests have a slash in their names, which would turn into a subfolder.
            if (c == '/') {
                c = '-';
            }
        }
        return name;
    }

    fs::path dir_;
};

// Catches the loader's own error type alone, so any other exception escapes and fails the test. A
// load that succeeds gives "no error", which matches no expected message and shows plainly when a
// case was accepted.
std::string LoadError(const std::string& dir) {
    try {
        LoadGameTables(dir);
    } catch (const ContentError& error) {
        return error.what();
    }
    return "no error";
}

struct BrokenCase {
    const char* file;
    std::function<void(json&)> edit;
    const char* message;  // what the error line must end with, after the file name
};

TEST(TableLoaderTest, BadFieldNamesFileRowAndField) {
    // Rows are counted from 0, and nested lists add their own step to the message, as in dataLeg
    // row 3, objPrefabs row 1, bones row 0. Cases for a minimum length cut the list below it, such
    // as 5 pieces where 6 are needed. Some limits come from the shipped tables, like the previous
    // row's model 4 before row 900, so editing that content can change the text expected here.
    const std::vector<BrokenCase> cases = {
        {"power.json", [](json& j) { j["Exercise"][17].erase("Energy"); },
         "Exercise row 17: field \"Energy\": missing"},
        {"power.json", [](json& j) { j["Exercise"][17]["Energy"] = "cheap"; },
         "Exercise row 17: field \"Energy\": expected a number"},
        {"power.json", [](json& j) { j["Exercise"][17]["Energy"] = 0; },
         "Exercise row 17: field \"Energy\": must be above 0, got 0"},
        {"power.json", [](json& j) { j["Exercise"][5]["IdBody"] = 7; },
         "Exercise row 5: field \"IdBody\": must be between 0 and 4, got 7"},
        {"power.json", [](json& j) { j["Exercise"][5]["IdBody"] = 0.5; },
         "Exercise row 5: field \"IdBody\": expected an integer"},
        {"power.json", [](json& j) { j["Exercise"][900]["IdBody"] = 1; },
         "Exercise row 900: field \"IdBody\": must not fall below the previous row's 4, got 1"},
        {"power.json", [](json& j) { j["Exercise"][40]["Size"] = 1e30; },
         "Exercise row 40: field \"Size\": must be at most 10, got 1e+30"},
        {"power.json", [](json& j) { j["Exercise"][40]["DistanceCam"] = 101; },
         "Exercise row 40: field \"DistanceCam\": must be at most 100, got 101"},
        {"power.json", [](json& j) { j["Exercise"][3]["Power"] = 5; },
         "Exercise row 3: field \"Power\": must be 4 (row index + 1), got 5"},
        {"power.json", [](json& j) { j["Exercise"][0]["Enrgy"] = 3; },
         "Exercise row 0: unknown field \"Enrgy\""},
        {"power.json", [](json& j) { j["Exercise"] = json::array(); },
         "field \"Exercise\": needs at least 1 rows, got 0"},
        {"maps.json", [](json& j) { j["dataMap"][0]["levelpowerNeed"] = 3; },
         "dataMap row 0: field \"levelpowerNeed\": must be between 0 and 0, got 3"},
        {"maps.json", [](json& j) { j["dataMap"][2]["levelpowerNeed"] = 5000; },
         "dataMap row 2: field \"levelpowerNeed\": must be between 29 and 999, got 5000"},
        {"maps.json", [](json& j) { j["dataMap"][2]["mapUnlock"] = "Map2"; },
         "dataMap row 2: field \"mapUnlock\": \"Map2\" is used twice"},
        {"battleground.json", [](json& j) { j["IO"][4]["IdMap"] = 4; },
         "IO row 4: field \"IdMap\": must be between 1 and 3, got 4"},
        {"names.json", [](json& j) { j["fakeName"][9]["Country"] = "usa"; },
         "fakeName row 9: field \"Country\": expected a two-letter upper-case country code, got "
         "\"usa\""},
        {"names.json", [](json& j) { j["fakeName"][2]["Name"] = ""; },
         "fakeName row 2: field \"Name\": must not be empty"},
        {"shop.json", [](json& j) { j["SkinBot"][2]["price"] = -5; },
         "SkinBot row 2: field \"price\": must be at least 0, got -5"},
        {"shop.json", [](json& j) { j["SkinHair"][1]["typeSkin"] = "Top"; },
         "SkinHair row 1: field \"typeSkin\": must be \"Hair\" in SkinHair, got \"Top\""},
        {"shop.json", [](json& j) { j["SkinTop"] = json::array({j["SkinTop"][0]}); },
         "field \"SkinTop\": needs at least 4 rows, got 1"},
        {"skins.json", [](json& j) { j["dataLeg"][3]["objPrefabs"][1]["bones"] = {"Tail"}; },
         "dataLeg row 3: objPrefabs row 1: bones row 0: unknown bone \"Tail\""},
        {"skins.json", [](json& j) { j["dataHair"][0]["objPrefabs"][2]["shape"] = "hoodie"; },
         "dataHair row 0: objPrefabs row 2: field \"shape\": unknown Hair shape \"hoodie\""},
        {"skins.json", [](json& j) { j["dataBody"][4]["objPrefabs"][0]["colorTrim"] = "gold"; },
         "dataBody row 4: objPrefabs row 0: field \"colorTrim\": expected a colour \"#rrggbb\""},
        {"skins.json", [](json& j) { j["dataBody"][1]["objPrefabs"].erase(5); },
         "dataBody row 1: field \"objPrefabs\": needs at least 6 rows, got 5"},
        {"skins.json", [](json& j) { j["dataHair"].erase(4); },
         "field \"dataHair\": needs at least 5 rows, got 4"},
        {"skins.json", [](json& j) { j["dataLeg"][2]["objPrefabs"][3]["id"] = "bot_shorts_m0"; },
         "dataLeg row 2: objPrefabs row 3: field \"id\": \"bot_shorts_m0\" is used twice"},
        {"pets.json", [](json& j) { j["dataPet"][2]["objPrefabs"]["colorMain"] = "#12345g"; },
         "dataPet row 2: objPrefabs: field \"colorMain\": expected a colour \"#rrggbb\""},
        {"pets.json", [](json& j) { j["dataPet"][2]["objPrefabs"]["size"] = 2.5; },
         "dataPet row 2: objPrefabs: field \"size\": must be at most 2, got 2.5"},
        {"pets.json", [](json& j) { j["dataPet"][0]["price"] = "free"; },
         "dataPet row 0: field \"price\": expected an integer"},
        {"emoji.json", [](json& j) { j["dataEmoji"][3]["id"] = 4; },
         "dataEmoji row 3: field \"id\": must equal the row index 3, got 4"},
        {"emoji.json", [](json& j) { j["dataEmoji"][1]["mouthOpen"] = 1.5; },
         "dataEmoji row 1: field \"mouthOpen\": must be between 0 and 1, got 1.5"},
        {"emoji.json",
         [](json& j) { j["dataEmoji"].erase(j["dataEmoji"].begin() + 8, j["dataEmoji"].end()); },
         "field \"dataEmoji\": needs at least 9 rows, got 8"},
    };
    for (const BrokenCase& c : cases) {
        // A new copy for each case undoes the last one's damage. All cases use the same folder, so
        // the old copy must be gone before the next is made, which the end of each pass ensures.
        const TablesCopy copy;
        copy.Edit(c.file, c.edit);
        // The full path is part of the comparison, so an error that blames another file fails too.
        const std::string expected = (fs::path(copy.dir()) / c.file).string() + ": " + c.message;
        EXPECT_EQ(LoadError(copy.dir()), expected);
    }
}

// One copy goes through three states in turn: cut-off JSON, a missing file, and valid JSON whose
// top level is a list instead of an object. Each must give a message of its own.
TEST(TableLoaderTest, UnreadableFilesAreReported) {
    const TablesCopy copy;
    copy.WriteText("power.json", "{\"Exercise\": [");
    // Looks for the start of the message only, because the details after it are the JSON parser's
    // wording.
    EXPECT_NE(LoadError(copy.dir()).find("power.json: not valid JSON"), std::string::npos);
    copy.Remove("power.json");
    EXPECT_EQ(LoadError(copy.dir()), copy.dir() + "/power.json: cannot be read");
    copy.WriteText("power.json", "[]");
    EXPECT_EQ(LoadError(copy.dir()), copy.dir() + "/power.json: expected an object");
}

TEST(TableLoaderTest, ANumberPastADoublesRangeIsReportedNotThrownPast) {
    const TablesCopy copy;
    // A double ends near 1.8e308, so 1e400 does not fit. The JSON library reports this with a
    // different exception type from a syntax error, and a handler for syntax errors alone would
    // let it through. The loader must turn both into its own error.
    copy.WriteText("maps.json", R"({"dataMap": [{"levelpowerNeed": 1e400, "mapUnlock": "Map1"}]})");
    EXPECT_EQ(LoadError(copy.dir()),
              copy.dir() + "/maps.json: not valid JSON: number overflow parsing '1e400'");
}

}  // namespace
}  // namespace game
