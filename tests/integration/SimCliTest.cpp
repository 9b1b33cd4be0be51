#include <gtest/gtest.h>

#include "tests/integration/SimProcess.h"

#include <algorithm>
#include <fstream>

namespace {

using fftest::RunCommand;
using fftest::SimBinary;

TEST(SimCli, PrintsItsSummaryForTheAskedTime) {
    const std::string dir = fftest::FreshDataDir("sim_summary");
    const auto r =
        RunCommand(SimBinary() + " --scene Empty --seconds 2 --seed 5 --data-dir " + dir);
    ASSERT_EQ(r.status, 0) << r.out;
    const auto j = fftest::LastJson(r.out);
    ASSERT_TRUE(j.is_object()) << r.out;
    EXPECT_EQ(j["scene"], "Empty");
    EXPECT_EQ(j["frames"], 120);
    EXPECT_DOUBLE_EQ(j["sim_seconds"].get<double>(), 2.0);
    EXPECT_TRUE(j.contains("wall_seconds"));
    EXPECT_EQ(j["seed"], 5);
}

TEST(SimCli, PhaseTimesOnlyWhenAskedFor) {
    const std::string base = SimBinary() + " --scene Empty --seconds 1 --data-dir ";
    const auto plain = RunCommand(base + fftest::FreshDataDir("sim_untimed"));
    ASSERT_EQ(plain.status, 0) << plain.out;
    EXPECT_FALSE(fftest::LastJson(plain.out).contains("frame_us"));

    const auto timed = RunCommand(base + fftest::FreshDataDir("sim_timed") + " --frame-times");
    ASSERT_EQ(timed.status, 0) << timed.out;
    const auto phases = fftest::LastJson(timed.out)["frame_us"];
    ASSERT_TRUE(phases.is_object()) << timed.out;
    double sum = 0.0;
    for (const char* p : {"input", "physics", "update", "sequences", "tweens", "navigation",
                          "animation", "late_update", "end_of_frame"}) {
        ASSERT_TRUE(phases.contains(p)) << p;
        sum += phases[p].get<double>();
    }
    EXPECT_GT(phases["frame"].get<double>(), 0.0);
    EXPECT_NEAR(phases["frame"].get<double>(), sum, 1e-6 * sum) << "a frame is its phases";
}

TEST(SimCli, BadArgumentsAndScriptsNameTheirFaultAndExitWithTwo) {
    const std::string script = std::string(::testing::TempDir()) + "/ff_bad_script.txt";
    std::ofstream(script) << "# walk\n0.5 key-down W\n1.0 jump-around\n";
    struct Case {
        std::string args;
        std::string expected;
    };
    const Case cases[] = {
        {"--frobnicate", "--frobnicate: unknown argument"},
        {"--seconds", "--seconds: missing value"},
        {"--seconds soon", "--seconds: not a non-negative number"},
        {"--seed -3", "--seed: not a non-negative integer"},
        {"--set-int LevelPower", "--set-int: expected KEY=VALUE"},
        {"--set-int LevelPower=abc", "--set-int: not a 32-bit integer"},
        {"--scene Nowhere", "--scene: no scene named \"Nowhere\""},
        {"--script /nonexistent/file.txt", "/nonexistent/file.txt: cannot read the script"},
        {"--script " + script, script + ":3: unknown command \"jump-around\""},
        {"--scenario no-such-thing", "--scenario: no scenario named"},
    };
    for (const Case& c : cases) {
        const auto r = RunCommand(SimBinary() + " --data-dir " + fftest::FreshDataDir("sim_bad") +
                                  " " + c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << c.args << "\n" << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "one line: " << r.out;
    }
}

TEST(WindowCli, WithoutADisplayItSaysSoAndPointsAtTheSimulator) {
    const auto r = RunCommand(
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY " FF_BIN_DIR "/flexforge --data-dir ") +
        fftest::FreshDataDir("win_nodisplay"));
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("flexforge-sim"), std::string::npos) << r.out;
}

}  // namespace
