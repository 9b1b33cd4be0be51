/*
 * Checks which addresses may be opened and that an accepted one arrives intact at an outside
 * program. That program is a small shell script in a temporary directory, which lets the tests see
 * its arguments and choose its exit status. OpenUrl only starts it, so tests wait for ReapOpeners
 * to return 0 before looking at what it left behind.
 */
#include "engine/platform/App.h"
#include "tests/engine/platform/PlatformTestHelpers.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A stand-in for xdg-open that records how it was called, or fails with a given status.
fs::path MakeOpener(const fftest::TempDir& dir, const std::string& body) {
    const fs::path script = dir / "opener";
    fftest::WriteFile(script, "#!/bin/sh\n" + body + "\n");
    // A newly written file is not executable, and the script has to be started as a program.
    fs::permissions(script, fs::perms::owner_all);
    return script;
}

void WaitForOpeners(ff::App& app) {
    // A failed ASSERT in a helper leaves only the helper; the calling test carries on.
    ASSERT_TRUE(fftest::WaitFor([&] { return app.ReapOpeners() == 0; }));
}

TEST(AppOpenUrl, OnlyWebAddressesAreOpenable) {
    // Quotes and other shell characters are accepted as part of an address. A scheme with nothing
    // after it, another scheme, text or a space before the scheme, and a space or newline inside
    // are refused.
    const struct {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://example.org/app?id=1", true},
        {"http://example.org", true},
        {"https://example.org/a?q='x';$(id)`id`|&", true},
        {"", false},
        {"https://", false},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help https://example.org", false},
        {" https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nsecond", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ff::App::IsOpenableUrl(c.url), c.ok) << c.url;
    }
}

TEST(AppOpenUrl, TheAddressReachesTheOpenerAsOneUntouchedArgument) {
    fftest::TempDir dir;
    const fs::path out = dir / "got";
    // The script writes its argument count and then its first argument, so an address split in two
    // would show as a different count.
    ff::App app(MakeOpener(dir, "printf '%s\\n' \"$#\" \"$1\" > '" + out.string() + "'"));
    fftest::LogCapture log;
    const std::string url = "https://example.org/p?q='x';$(touch${IFS}pwned)`id`|&r=1";
    ASSERT_TRUE(app.OpenUrl(url));
    WaitForOpeners(app);
    EXPECT_EQ(fftest::ReadFile(out), "1\n" + url + "\n");
    // The address contains a command that would create this file in the working directory if a
    // shell expanded it.
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_TRUE(log->Lines().empty()) << ::testing::PrintToString(log->Lines());
}

TEST(AppOpenUrl, FailuresAreReported) {
    fftest::TempDir dir;
    fftest::LogCapture log;

    ff::App refusing(MakeOpener(dir, "touch '" + (dir / "ran").string() + "'"));
    EXPECT_FALSE(refusing.OpenUrl("file:///etc/passwd"));
    EXPECT_TRUE(log->Contains("not opening \"file:///etc/passwd\""));
    EXPECT_EQ(refusing.ReapOpeners(), 0) << "nothing was started";
    EXPECT_FALSE(fs::exists(dir / "ran"));

    ff::App missing((dir / "no-such-opener").string());
    EXPECT_FALSE(missing.OpenUrl("https://example.org"));
    EXPECT_TRUE(log->Contains("no-such-opener failed"));

    ff::App failing(MakeOpener(dir, "exit 4"));
    // Starting and succeeding are separate: the exit status is known only once the opener is
    // reaped, so this failure appears in the log and not in the return value.
    EXPECT_TRUE(failing.OpenUrl("https://example.org")) << "the opener did start";
    WaitForOpeners(failing);
    EXPECT_TRUE(log->Contains("could not open the address (status 4)"));
}

}  // namespace
