#include <gtest/gtest.h>

#include "tests/integration/SimProcess.h"

namespace {

// The popup as the main scene wires it: built, opened by Esc and by the HUD's gear, closed by
// Esc and by its close button, its switches and test button storing their values, and its
// quit button ending the run.
TEST(SettingsScenario, EscTheGearAndTheSwitchesWorkInTheMainScene) {
    const auto r = fftest::RunCommand(fftest::SimBinary() + " --scenario settings --data-dir " +
                                      fftest::FreshDataDir("scenario_settings"));
    ASSERT_EQ(r.status, 0) << r.out;
    const auto j = fftest::LastJson(r.out);
    ASSERT_TRUE(j.is_object()) << r.out;
    const auto& store = j["store"];
    EXPECT_EQ(store.value("Music", -1.0), 0.0) << "a press on the closed popup changed music";
    EXPECT_EQ(store.value("Sound", -1.0), 0.0) << "a press on the closed popup changed sound";
    EXPECT_EQ(store.value("TestTool", 0), 1);
    EXPECT_TRUE(j.value("quit", false));
    EXPECT_LT(j.value("frames", 0), 240) << "the run went on after Quit";
}

}  // namespace
