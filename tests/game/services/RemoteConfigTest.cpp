/*
 * Checks how the advert switches are read from a remote value and how the update check reports a
 * release feed. Both fixtures write the served text to a temporary file, register a service that
 * reads it, create the component that asks, and run frames until the log shows an outcome.
 * ParseConfigAds is also tested alone, without a world. The switches are static, so the fixture
 * that loads them resets them afterwards.
 */
#include "engine/core/Log.h"
#include "engine/platform/RemoteConfig.h"
#include "game/services/AnalyticManager.h"
#include "game/services/InAppUpdate.h"

#include "tests/engine/platform/PlatformTestHelpers.h"
#include "tests/game/core/GameFixture.h"

#include <optional>
#include <string>

namespace {

using game::Config_Ads;

TEST(ConfigAds, MembersAreWholeNumbersAndAMissingOneReadsZero) {
    struct Case {
        std::string text;
        bool ok;
        Config_Ads expected;
        std::string note;  // the error, or the ignored members
    };
    // Sevens tell the two outcomes apart: a failed parse leaves them untouched, while a good one
    // overwrites all four and sets absent members to 0.
    const Config_Ads before{7, 7, 7, 7};
    for (const Case& c : {
             Case{R"({"Open":1,"Inter":1,"Reward":1,"Banner":1})", true, {1, 1, 1, 1}, ""},
             Case{R"({"Open":1})", true, {1, 0, 0, 0}, ""},
             Case{R"({"Inter":1,"Extra":2})", true, {0, 1, 0, 0}, "\"Extra\""},
             Case{R"({"Inter":"1"})", false, before, "member \"Inter\" is not a whole number"},
             Case{R"({"Inter":1.5})", false, before, "member \"Inter\" is not a whole number"},
             Case{R"({"Inter":99999999999})", false, before,
                  "member \"Inter\" is not a whole number"},
             Case{"", false, before, "is not a JSON object"},
             Case{"[1]", false, before, "is not a JSON object"},
         }) {
        Config_Ads out = before;
        std::string error;
        std::string ignored;
        EXPECT_EQ(game::ParseConfigAds(c.text, out, error, ignored), c.ok) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
        EXPECT_EQ(c.ok ? ignored : error, c.note) << c.text;
    }
}

class RemoteStart : public fftest::GameFixture {
  protected:
    ~RemoteStart() override { game::AnalyticManager::configAds = {}; }
    // Starts the analytics with a remote file holding `body` and waits for the fetch.
    void StartWith(const std::string& body) {
        fftest::WriteFile(dir / "remote.json", body);
        // Built only here, once the file exists; the service is then registered before the
        // component that fetches through it is created.
        remote.emplace(world->mainThread(), (dir / "remote.json").string());
        world->SetService<ff::RemoteConfig>(&*remote);
        world->CreateObject("AnalyticManager")->AddComponent<game::AnalyticManager>();
        // The answer is delivered through the world's main thread, so frames must run while
        // waiting. Either outcome ends the wait, which lets the faulty cases through too.
        fftest::WaitFor([&] {
            Frames(1);
            return log->Contains("Load remote config") || log->Contains("unsuccessful");
        });
    }
    fftest::TempDir dir;
    fftest::LogCapture log;
    std::optional<ff::RemoteConfig> remote;
};

TEST_F(RemoteStart, TheSwitchesComeFromTheRemoteValue) {
    // Here the value is a string that itself contains JSON, hence the escaped quotes. Inter and
    // Banner are absent and become 0, giving {1, 0, 1, 0}.
    StartWith(R"({"Config_Ads":"{\"Open\":1,\"Reward\":1}"})");
    EXPECT_EQ(analytics->Names().front(), "Init_Zephra");
    EXPECT_TRUE(log->Contains("Fetching data..."));
    EXPECT_TRUE(log->Contains("Remote data loaded and ready for use. Last fetch time "));
    EXPECT_EQ(game::AnalyticManager::configAds, (Config_Ads{1, 0, 1, 0}))
        << "without Inter, interstitials stop pausing";
}

TEST_F(RemoteStart, AFaultyValueKeepsTheSwitchesWithOneLine) {
    // Here the value is a nested object instead of a string; its members are checked by the same
    // rule.
    StartWith(R"({"Config_Ads":{"Inter":"yes"}})");
    EXPECT_EQ(game::AnalyticManager::configAds, Config_Ads{});
    EXPECT_TRUE(
        log->Contains("remote config: Config_Ads member \"Inter\" is not a whole number; "
                      "the advert switches keep their values"));
}

}  // namespace

namespace {

class UpdateCheck : public fftest::GameFixture {
  protected:
    // Starts the check against a feed (a file holding `body`, or no source) and waits for it.
    void CheckWith(const std::optional<std::string>& body) {
        std::string source;
        if (body) {
            fftest::WriteFile(dir / "feed.json", *body);
            source = (dir / "feed.json").string();
        }
        // Without a body the source stays unset, which the check reports as an error of its own.
        feed.emplace(world->mainThread(), source);
        world->SetService<ff::ReleaseFeed>(&*feed);
        game::InAppUpdate* first = game::InAppUpdate::getInstance(*world);
        // The first call creates the check and a later one returns the same object, so asking
        // twice starts nothing new.
        EXPECT_EQ(game::InAppUpdate::getInstance(*world), first) << "one check per run";
        fftest::WaitFor([&] {
            Frames(1);
            // This prefix is common to the success and the error line, so the wait ends either
            // way.
            return log->Contains("appUpdateInfoOperation");
        });
    }
    fftest::TempDir dir;
    fftest::LogCapture log;
    std::optional<ff::ReleaseFeed> feed;
};

TEST_F(UpdateCheck, AFeedThatAnswersOffersItsVersion) {
    CheckWith(R"({"version":"1.4.0","address":"https://example.com/flexforge"})");
    EXPECT_TRUE(log->Contains("appUpdateInfoOperation.IsSuccessful"));
    EXPECT_TRUE(log->Contains("update: version 1.4.0 is offered at https://example.com/flexforge"));
}

TEST_F(UpdateCheck, AFeedCannotWriteLinesOfItsOwnIntoTheLog) {
    CheckWith(R"({"version":"1.4.0\nERROR forged","address":"a\rb\u0007"})");
    EXPECT_TRUE(log->Contains("update: version 1.4.0?ERROR forged is offered at a?b?"));
}

TEST_F(UpdateCheck, WithoutAFeedTheErrorIsLogged) {
    CheckWith(std::nullopt);
    EXPECT_TRUE(log->Contains("appUpdateInfoOperation.Error"));
    EXPECT_TRUE(log->Contains("no source is set"));
}

TEST_F(UpdateCheck, AFeedAnsweringGarbageIsAnError) {
    CheckWith("<html>");
    EXPECT_TRUE(log->Contains("appUpdateInfoOperation.Error"));
    EXPECT_TRUE(log->Contains("not JSON"));
}

}  // namespace
