/*
 * Checks what a device reports about memory, its own id and the network. For memory and network, a
 * value set by hand takes precedence over the measured one until it is withdrawn. The id lives in
 * a file, so those tests build several devices on one directory to see whether it lasts.
 */
#include "engine/platform/Device.h"
#include "tests/engine/platform/LoopbackServer.h"
#include "tests/engine/platform/PlatformTestHelpers.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ff::NetworkReachability;

TEST(DeviceMemory, MemTotalIsReadFromMeminfoText) {
    // The result is kB divided by 1024 and rounded down: 3145728 gives 3072, one kB less gives
    // 3071. The line may stand anywhere and may lack its newline, but a missing number or another
    // unit gives no value.
    const struct {
        const char* text;
        std::optional<int> mb;
    } cases[] = {
        {"MemTotal:       24680648 kB\nMemFree:  1 kB\n", 24102},
        {"MemFree: 10 kB\nMemTotal: 3145728 kB", 3072},
        {"MemTotal: 3145727 kB\n", 3071},
        {"MemFree: 10 kB\n", std::nullopt},
        {"MemTotal: lots kB\n", std::nullopt},
        {"MemTotal: 3145728 MB\n", std::nullopt},
        {"MemTotal:\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ff::ParseMemTotalMB(c.text), c.mb) << c.text;
    }
}

TEST(DeviceMemory, TheMachineReportsMemoryAndAnOverrideWins) {
    ff::Device d("/nonexistent");
    const int real = d.SystemMemoryMB();
    EXPECT_GT(real, 0);
    d.SetSystemMemoryMB(real + 1);
    EXPECT_EQ(d.SystemMemoryMB(), real + 1);
    // Zero withdraws the override instead of reporting no memory.
    d.SetSystemMemoryMB(0);
    EXPECT_EQ(d.SystemMemoryMB(), real);
}

TEST(DeviceId, MadeOnceAndKeptInTheDataDirectory) {
    fftest::TempDir dir;
    std::string first;
    {
        ff::Device d(dir.path());
        first = d.UniqueId();
        EXPECT_TRUE(ff::Device::IsValidId(first)) << first;
        // Eight characters, a dash, four more and a dash come before index 14, which is where a
        // UUID keeps its version digit.
        EXPECT_EQ(first[14], '4') << "version-4 layout";
        EXPECT_EQ(d.UniqueId(), first);
    }
    EXPECT_EQ(fftest::ReadFile(dir / ff::Device::kIdFileName), first + "\n");
    // A new device on the same directory has no id in memory, so a match proves that the file was
    // read.
    EXPECT_EQ(ff::Device(dir.path()).UniqueId(), first);

    fftest::TempDir other;
    EXPECT_NE(ff::Device(other.path()).UniqueId(), first);
}

TEST(DeviceId, AMalformedOrUnwritableIdFileGivesAWorkingIdAndALogLine) {
    fftest::TempDir dir;
    fftest::LogCapture log;
    fftest::WriteFile(dir / ff::Device::kIdFileName, "not-an-id\n");
    const std::string replaced = ff::Device(dir.path()).UniqueId();
    EXPECT_TRUE(ff::Device::IsValidId(replaced));
    EXPECT_TRUE(log->Contains("malformed"));
    EXPECT_EQ(ff::Device(dir.path()).UniqueId(), replaced) << "the replacement is kept";

    log->Clear();
    fftest::WriteFile(dir / "plain", "x");
    // A plain file stands where the parent directory should be, so the data directory cannot be
    // created, whatever rights the user has.
    ff::Device stuck(dir / "plain" / "data");
    const std::string sessionOnly = stuck.UniqueId();
    EXPECT_TRUE(ff::Device::IsValidId(sessionOnly));
    // With no file to read back, the id has to be remembered by the object itself.
    EXPECT_EQ(stuck.UniqueId(), sessionOnly);
    EXPECT_TRUE(log->Contains("only this session"));
}

TEST(DeviceNetwork, ProbeConnectsOnlyWhereSomethingListens) {
    // Nobody accepts on this socket. The system completes the connection for a listening port by
    // itself, which is enough for the probe.
    fftest::Listener open;
    ASSERT_GE(open.fd(), 0);
    EXPECT_TRUE(ff::ProbeTcp("127.0.0.1", open.port(), 500ms));
    EXPECT_FALSE(ff::ProbeTcp("127.0.0.1", fftest::ClosedPort(), 500ms));
    // Zero and 70000 lie outside the usable TCP ports, 1 to 65535, and must count as a failed
    // probe.
    EXPECT_FALSE(ff::ProbeTcp("127.0.0.1", 0, 500ms));
    EXPECT_FALSE(ff::ProbeTcp("127.0.0.1", 70000, 500ms));
}

TEST(DeviceNetwork, ReachabilityFollowsTheSettingThenTheProbe) {
    ff::Device d("/nonexistent");
    EXPECT_EQ(d.Reachability(), NetworkReachability::Reachable) << "reachable unless configured";

    // The probe answers later, in the background, so the change is waited for and not read at
    // once.
    d.StartReachabilityProbe("127.0.0.1", fftest::ClosedPort(), 200ms, 5ms);
    EXPECT_TRUE(
        fftest::WaitFor([&] { return d.Reachability() == NetworkReachability::NotReachable; }));

    // Replacing the probe keeps the last answer until the new probe has one.
    fftest::Listener open;
    d.StartReachabilityProbe("127.0.0.1", open.port(), 200ms, 5ms);
    EXPECT_TRUE(
        fftest::WaitFor([&] { return d.Reachability() == NetworkReachability::Reachable; }));

    d.SetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(d.Reachability(), NetworkReachability::NotReachable) << "the setting wins";
    d.SetReachability(std::nullopt);
    // Read without waiting: the probe's last answer is still there once the setting is withdrawn.
    EXPECT_EQ(d.Reachability(), NetworkReachability::Reachable);
}

}  // namespace
