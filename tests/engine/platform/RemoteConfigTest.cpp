/*
 * Checks how RemoteConfig turns a file or an HTTP answer into keys with text values, or into an
 * error message. The parsing test calls Parse directly, while the others run a whole fetch through
 * FetchFrom, which drains the queue itself until the callback has run.
 */
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/RemoteConfig.h"
#include "tests/engine/platform/LoopbackServer.h"
#include "tests/engine/platform/PlatformTestHelpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

namespace {

// Gives an empty optional if no answer comes before WaitFor's deadline, so callers check it before
// they read the answer.
std::optional<ff::RemoteConfigAnswer> FetchFrom(const std::string& source) {
    ff::MainThreadQueue queue;
    ff::RemoteConfig remote(queue, source);
    std::optional<ff::RemoteConfigAnswer> answer;
    remote.Fetch(4, [&](const ff::RemoteConfigAnswer& a) { answer = a; });
    fftest::WaitFor([&] {
        queue.Drain();
        return answer.has_value();
    });
    return answer;
}

TEST(RemoteConfig, ParsingGivesEachKeyAsTextOrNamesTheFault) {
    // A string value loses its quotes and escapes, while a number or an object is kept as its JSON
    // text.
    const auto ok = ff::RemoteConfig::Parse(R"({"Config_Ads":"{\"Inter\":0}","n":3,"o":{"a":1}})");
    ASSERT_TRUE(ok.ok);
    EXPECT_EQ(ok.values.at("Config_Ads"), R"({"Inter":0})");
    EXPECT_EQ(ok.values.at("n"), "3");
    EXPECT_EQ(ok.values.at("o"), R"({"a":1})");
    struct Case {
        std::string body;
        std::string error;
    };
    // The spaces are one byte over the limit and hold no JSON, so the error shows that size is
    // checked first. The brackets are balanced, so only their depth is at fault.
    for (const Case& c :
         {Case{"{\"a\":", "not JSON"}, Case{"", "not JSON"},
          Case{"[1,2]", "not a JSON object of keys"},
          Case{std::string(ff::RemoteConfig::kMaxBytes + 1, ' '),
               "the answer is larger than 262144 bytes"},
          Case{"{\"a\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}",
               "nested deeper than 64 levels"}}) {
        const auto bad = ff::RemoteConfig::Parse(c.body);
        EXPECT_FALSE(bad.ok);
        EXPECT_EQ(bad.error, c.error) << c.body.substr(0, 10);
    }
}

TEST(RemoteConfig, AnEndlessAnswerIsCutOffAtTheSizeLimit) {
    fftest::EndlessAnswer server;
    const auto answer = FetchFrom(server.Url());
    ASSERT_TRUE(answer);
    // The wording differs from Parse's own size error: the transfer itself was stopped.
    EXPECT_EQ(answer->error, "the answer was stopped past 262144 bytes");
}

TEST(RemoteConfig, AFileOrAnAddressAnswersOnTheMainThread) {
    fftest::TempDir dir;
    fftest::WriteFile(dir / "remote.json", R"({"Config_Ads":{"Inter":1}})");
    const auto file = FetchFrom((dir / "remote.json").string());
    ASSERT_TRUE(file && file->ok) << (file ? file->error : "no answer");
    EXPECT_EQ(file->values.at("Config_Ads"), R"({"Inter":1})");
    EXPECT_FALSE(file->fetchTime.empty());

    const auto missing = FetchFrom((dir / "absent.json").string());
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->error, "cannot read " + (dir / "absent.json").string());

    // The length matches the seven bytes of the body, so the transfer succeeds and the error comes
    // from parsing.
    fftest::OneShotHttpServer server(
        "HTTP/1.1 200 OK\r\nContent-Length: 7\r\nConnection: close\r\n\r\ngarbage");
    const auto garbage = FetchFrom(server.Url("/config"));
    ASSERT_TRUE(garbage);
    EXPECT_EQ(garbage->error, "not JSON");

    const auto none = FetchFrom("");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->error, "no source is set");
}

}  // namespace
