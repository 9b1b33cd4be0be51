/*
 * Checks how the game takes its content, using altered copies of the shipped folder that
 * FLEXFORGE_CONTENT points at. ContentCopy makes the copy, swaps one piece of text in it and
 * deletes it when it goes out of scope. One test runs the simulator as a separate process on a
 * copy with one bad value and compares its exit status and output. The other hosts the game in
 * this process, deletes the copy after the start and reloads the scene. In both, the variable is
 * set before the game starts.
 */
#include <gtest/gtest.h>

#include "apps/flexforge-sim/AppHost.h"
#include "engine/navigation/NavigationSystem.h"
#include "game/core/GameManager.h"
#include "game/screens/UISetting.h"
#include "tests/integration/SimProcess.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A copy of the shipped content folder, for changing one file's text.
class ContentCopy {
  public:
    explicit ContentCopy(const std::string& name)
        : dir_(std::string(::testing::TempDir()) + "/ff_content_copy_" + name) {
        // The folder name is fixed by `name`, so an interrupted run may have left one behind, and
        // the copy below throws on files that already exist.
        fs::remove_all(dir_);
        fs::copy(std::string(FF_SOURCE_DIR) + "/content", dir_, fs::copy_options::recursive);
    }
    // Removing a folder that is already gone is no error, so a test may delete the copy earlier
    // itself.
    ~ContentCopy() { fs::remove_all(dir_); }
    // Two objects with one folder would delete it under each other.
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    const std::string& dir() const { return dir_; }

    // Replaces the first `from` in the file; false when the file has none.
    bool Replace(const std::string& file, const std::string& from, const std::string& to) const {
        std::stringstream text;
        // A file that cannot be opened reads as empty text, so a wrong path also ends in false
        // below.
        text << std::ifstream(dir_ + "/" + file).rdbuf();
        std::string s = text.str();
        const auto at = s.find(from);
        if (at == std::string::npos) {
            return false;
        }
        s.replace(at, from.size(), to);
        // The temporary stream closes at the end of this statement, so the new text is on disk
        // before a simulator reads it.
        std::ofstream(dir_ + "/" + file) << s;
        return true;
    }

  private:
    std::string dir_;
};

TEST(Content, ABadFileEndsTheSimulatorWithOneLineAndStatusTwo) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* expected;  // after "flexforge-sim: <content>/<file>: "
    };
    // The first value overflows a double and fails in the JSON parser; the others are valid JSON
    // outside their field's range. The last case adds a "speed" key in front of an existing one
    // instead of changing a value.
    const Case cases[] = {
        {"tables/maps.json", R"("levelpowerNeed": 0)", R"("levelpowerNeed": 1e400)",
         "not valid JSON: number overflow parsing '1e400'"},
        {"level/gym.json", R"("size": [80, 80])", R"("size": [1e8, 80])",
         "floor 0: field \"size\": 100000000.0 is out of range -10000..10000"},
        {"ui/settings.json", R"("testToolTaps": 7)", R"("testToolTaps": 0)",
         "settings: field \"testToolTaps\": 0 is out of range 1..100"},
        {"animation/player.json", R"("speedParameter": "speedTrain")",
         R"("speed": 1e30, "speedParameter": "speedTrain")",
         "state \"Exercise 0\": field \"speed\" must be at most 100"},
    };
    for (const Case& c : cases) {
        // A new copy for each case keeps the previous case's bad value out of this run.
        const ContentCopy content("bad");
        ASSERT_TRUE(content.Replace(c.file, c.from, c.to)) << c.file;
        const auto r =
            fftest::RunCommand("FLEXFORGE_CONTENT=" + content.dir() + " " + fftest::SimBinary() +
                               " --seconds 1 --data-dir " + fftest::FreshDataDir("content_bad"));
        EXPECT_EQ(r.status, 2) << c.file;
        // Comparing the whole output also catches a second line.
        EXPECT_EQ(r.out,
                  "flexforge-sim: " + content.dir() + "/" + c.file + ": " + c.expected + "\n");
    }
}

TEST(Content, TheMainSceneReloadsFromWhatWasReadAtStart) {
    const ContentCopy content("reload");
    // 9 differs from the shipped 7, so finding it after the reload shows that the value came from
    // this copy.
    ASSERT_TRUE(
        content.Replace("ui/settings.json", R"("testToolTaps": 7)", R"("testToolTaps": 9)"));
    setenv("FLEXFORGE_CONTENT", content.dir().c_str(), 1);
    ff::app::Options options;
    options.dataDir = fftest::FreshDataDir("content_reload");
    options.scene = "Main";
    ff::app::AppHost host(options);
    std::string error;
    ASSERT_TRUE(host.Start(error)) << error;
    ff::World& world = host.world();
    world.Step(1.f / 60.f);
    ASSERT_NE(game::GameManager::instance, nullptr);
    // The handle turns null once its object is destroyed, which tells a rebuilt scene from one
    // left in place.
    const ff::Handle<game::GameManager> first =
        game::GameManager::instance->handle<game::GameManager>();
    // With every file gone, a scene load that read one would fail.
    fs::remove_all(content.dir());
    ASSERT_TRUE(world.LoadScene("Main"));
    world.Step(1.f / 60.f);
    world.Step(1.f / 60.f);
    EXPECT_EQ(first.get(), nullptr) << "the scene was not built again";
    ASSERT_NE(game::GameManager::instance, nullptr);
    const auto* setting = world.FindObjectOfType<game::UISetting>(true);
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->tapsToTestTool, 9);
    EXPECT_NE(world.GetService<ff::NavigationSystem>()->mesh(), nullptr);
    unsetenv("FLEXFORGE_CONTENT");
}

}  // namespace
