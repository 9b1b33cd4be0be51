/*
 * Starts the simulator and the window game as child processes and checks what a command-line user
 * gets back: the exit status, the printed text and the JSON summary. RunCommand merges stderr into
 * the output, so error messages and summaries are searched in one string. Successful runs must
 * exit with 0 before their summary is read through LastJson; refused runs must exit with 2 and
 * name the faulty argument or script line. Runs given a data directory take it from FreshDataDir,
 * which deletes what an earlier run left there.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tests/integration/SimProcess.h"

#include <algorithm>
#include <filesystem>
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
    // The clock advances 60 frames a simulated second, so 2 seconds give 2 * 60 = 120 frames
    // however long the run really takes.
    EXPECT_EQ(j["frames"], 120);
    EXPECT_DOUBLE_EQ(j["sim_seconds"].get<double>(), 2.0);
    // Real time differs from run to run, so only its presence can be checked.
    EXPECT_TRUE(j.contains("wall_seconds"));
    EXPECT_EQ(j["seed"], 5);
}

// Both runs share the same base command, so the timings can only come from the extra flag.
TEST(SimCli, PhaseTimesOnlyWhenAskedFor) {
    const std::string base = SimBinary() + " --scene Empty --seconds 1 --data-dir ";
    const auto plain = RunCommand(base + fftest::FreshDataDir("sim_untimed"));
    ASSERT_EQ(plain.status, 0) << plain.out;
    EXPECT_FALSE(fftest::LastJson(plain.out).contains("frame_us"));

    const auto timed = RunCommand(base + fftest::FreshDataDir("sim_timed") + " --frame-times");
    ASSERT_EQ(timed.status, 0) << timed.out;
    // Indexing a missing key yields null, which the next check reports together with the program's
    // output.
    const auto phases = fftest::LastJson(timed.out)["frame_us"];
    ASSERT_TRUE(phases.is_object()) << timed.out;
    double sum = 0.0;
    for (const char* p : {"input", "physics", "update", "sequences", "tweens", "navigation",
                          "animation", "late_update", "end_of_frame"}) {
        // This has to stop the test: reading a missing key from a const JSON object is undefined
        // behaviour.
        ASSERT_TRUE(phases.contains(p)) << p;
        sum += phases[p].get<double>();
    }
    EXPECT_GT(phases["frame"].get<double>(), 0.0);
    // The tolerance is relative: a sum of 500 allows a difference of 0.0005. A phase counted in
    // the frame but absent from the list above makes the sum fall short and fails here.
    EXPECT_NEAR(phases["frame"].get<double>(), sum, 1e-6 * sum) << "a frame is its phases";
}

// A script of the given lines in the test's temporary folder.
std::string Script(const std::string& name, const std::string& text) {
    const std::string path = std::string(::testing::TempDir()) + "/ff_" + name + ".txt";
    // The unnamed stream closes at the end of this statement, so the text is on disk before a
    // program reads it. An older file of that name is overwritten.
    std::ofstream(path) << text;
    return path;
}

TEST(SimCli, BadArgumentsAndScriptsNameTheirFaultAndExitWithTwo) {
    const std::string script = Script("bad_script", "# walk\n0.5 key-down W\n1.0 jump-around\n");
    const std::string nanTime = Script("nan_time", "0 wait\nnan wait\n1 wait\n");
    const std::string nanId = Script("nan_id", "0 touch-down nan 10 10\n");
    const std::string infId = Script("inf_id", "0 touch-down inf 10 10\n");
    // One more than 2147483647, the largest signed 32-bit integer.
    const std::string bigId = Script("big_id", "0 touch-down 2147483648 10 10\n");
    const std::string nanAxis = Script("nan_axis", "0 joystick nan 0\n");
    // A finite double, but far beyond the float range of about 3.4e38, so it gets a different
    // message from nan.
    const std::string hugeTap = Script("huge_tap", "0 tap 1e300 10\n");
    const std::string endless = Script("endless", "@seconds 1e300\n");
    const std::string folder = fftest::FreshDataDir("script_folder");
    // FreshDataDir only removes the folder, so it must be created for the script path to name one.
    std::filesystem::create_directories(folder);
    struct Case {
        std::string args;
        std::string expected;
    };
    // The arguments pass through the shell: single quotes keep a date and time together or pass an
    // empty argument. Each expected text is a fragment, so a message may say more.
    const Case cases[] = {
        {"--frobnicate", "--frobnicate: unknown argument"},
        {"--seconds", "--seconds: missing value"},
        {"--seconds soon", "--seconds: not a number from 0 to 1000000: \"soon\""},
        {"--seconds inf", "--seconds: not a number from 0 to 1000000: \"inf\""},
        {"--seconds nan", "--seconds: not a number from 0 to 1000000: \"nan\""},
        {"--seconds 1e300", "--seconds: not a number from 0 to 1000000: \"1e300\""},
        {"--seed -3", "--seed: not a non-negative integer"},
        {"--clock 2026-06-01", "--clock: not a local time \"YYYY-MM-DD HH:MM:SS\": \"2026-06-01\""},
        {"--clock '2026-02-30 09:00:00'", "--clock: not a local time"},
        {"--set-int LevelPower", "--set-int: expected KEY=VALUE"},
        {"--set-int LevelPower=abc", "--set-int: not a 32-bit integer"},
        {"--set-float Energy=nan", "--set-float: not a 32-bit number: \"nan\""},
        {"--set-float Energy=1e300", "--set-float: not a 32-bit number: \"1e300\""},
        {"--scene Nowhere", "--scene: no scene named \"Nowhere\""},
        {"--script /nonexistent/file.txt", "/nonexistent/file.txt: cannot read the script"},
        {"--script " + folder, folder + ": cannot read the script (it is a folder)"},
        {"--script " + script, script + ":3: unknown command \"jump-around\""},
        {"--script " + nanTime, nanTime + ":2: expected a time in seconds, got \"nan\""},
        {"--script " + nanId, nanId + ":1: expected an integer id, got \"nan\""},
        {"--script " + infId, infId + ":1: expected an integer id, got \"inf\""},
        {"--script " + bigId, bigId + ":1: expected an integer id, got \"2147483648\""},
        {"--script " + nanAxis, nanAxis + ":1: expected a number, got \"nan\""},
        {"--script " + hugeTap, hugeTap + ":1: number out of range: \"1e300\""},
        {"--script " + endless, endless + ":1: @seconds takes one number from 0 to 1000000"},
        {"--scenario no-such-thing", "--scenario: no scenario named"},
        {"--ads sometimes", "--ads: unknown mode \"sometimes\""},
        {"--ads chance=1.5", "--ads: chance must be a number from 0 to 1"},
        {"--ads never,latency=-1", "--ads: expected \",latency=SECONDS\""},
        {"--remote-config ''", "--remote-config: empty file or address"},
        {"--network maybe", "--network: expected on, off or device"},
        {"--bot genius", "--bot: expected goal or monkey, got \"genius\""},
        {"--record ''", "--record: empty path"},
        {"--record /nonexistent/folder/input.txt",
         "--record: cannot write /nonexistent/folder/input.txt"},
    };
    for (const Case& c : cases) {
        // The case's arguments come last, so a bare option such as --seconds really has no value
        // after it.
        const auto r = RunCommand(fmt::format("{} --data-dir {} {}", SimBinary(),
                                              fftest::FreshDataDir("sim_bad"), c.args));
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << c.args << "\n" << r.out;
        // Exactly one newline means the fault is all that is printed, with no usage text or second
        // message.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "one line: " << r.out;
    }
}

TEST(WindowCli, BadArgumentsNameTheirFaultAndExitWithTwo) {
    struct Case {
        std::string args;
        std::string expected;
    };
    // The last case has a well-formed number and is refused only because the option it depends on
    // is absent.
    const Case cases[] = {
        {"--crowd everywhere", "--crowd: expected in-view or spread, got \"everywhere\""},
        {"--crowd", "--crowd: missing value"},
        {"--after 3", "--after: only meaningful with --screenshot"},
    };
    for (const Case& c : cases) {
        const auto r = RunCommand(std::string(FF_BIN_DIR) + "/flexforge --data-dir " +
                                  fftest::FreshDataDir("win_bad") + " " + c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << c.args << "\n" << r.out;
    }
    // An option the window game knows must still be refused by the simulator, even with a valid
    // value.
    const auto sim = RunCommand(SimBinary() + " --crowd spread");
    EXPECT_EQ(sim.status, 2) << "the simulator draws no crowd";
}

TEST(WindowCli, WithoutADisplayItSaysSoAndPointsAtTheSimulator) {
    // Both display variables are removed for the child only, so the test also works on a desktop
    // session.
    const auto r = RunCommand(
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY " FF_BIN_DIR "/flexforge --data-dir ") +
        fftest::FreshDataDir("win_nodisplay"));
    // Status 1 sets a failure to start apart from the 2 given for bad arguments.
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("flexforge-sim"), std::string::npos) << r.out;
}

}  // namespace
