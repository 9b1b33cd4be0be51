/*
 * Runs the HTTP client, and the connectivity probe built on it, against small servers on the
 * loopback address. Answers travel through a MainThreadQueue and their callbacks run when the test
 * drains it, so a test that expects an answer has to keep draining. A server given an empty reply
 * takes the request and stays silent, which is how time-outs and cancelling are produced.
 */
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/ConnectivityProbe.h"
#include "engine/platform/Http.h"
#include "tests/engine/platform/LoopbackServer.h"
#include "tests/engine/platform/PlatformTestHelpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

namespace {

using fftest::OneShotHttpServer;

// Drains the queue, as the main loop does every frame, until the answer has arrived.
std::optional<ff::HttpResponse> Await(ff::MainThreadQueue& queue,
                                      const std::optional<ff::HttpResponse>& answer) {
    // The answer is held by reference because a callback fills it during Drain. If the wait runs
    // out, an empty optional is returned, which the callers turn into a failure.
    fftest::WaitFor([&] {
        queue.Drain();
        return answer.has_value();
    });
    return answer;
}

TEST(Http, AnAnswerReachesItsCallbackOnTheMainThread) {
    OneShotHttpServer server(
        "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
    // Declared before the client, so it is destroyed after it and outlives whatever the client
    // might still post.
    ff::MainThreadQueue queue;
    ff::Http http(queue);
    std::optional<ff::HttpResponse> answer;
    std::thread::id ranOn;
    http.Get(server.Url("/generate_204?x=1"), 4, [&](const ff::HttpResponse& r) {
        answer = r;
        ranOn = std::this_thread::get_id();
    });

    // Waits without draining. The answer is known to be queued, so finding it still empty below
    // shows that the callback waits for the drain.
    ASSERT_TRUE(fftest::WaitFor([&] { return !queue.Empty(); }));
    EXPECT_FALSE(answer) << "nothing runs until the main thread drains the queue";
    ASSERT_TRUE(Await(queue, answer));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "hello");
    EXPECT_EQ(answer->error, "");
    EXPECT_TRUE(answer->Ok());
    EXPECT_TRUE(server.Request().starts_with("GET /generate_204?x=1 HTTP/1.1\r\n"))
        << server.Request();
}

TEST(Http, AnErrorStatusIsAnAnswerButNotOk) {
    OneShotHttpServer server(
        "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 4\r\nConnection: close\r\n\r\nbusy");
    ff::MainThreadQueue queue;
    ff::Http http(queue);
    std::optional<ff::HttpResponse> answer;
    http.Get(server.Url("/"), 4, [&](const ff::HttpResponse& r) { answer = r; });
    ASSERT_TRUE(Await(queue, answer));
    EXPECT_EQ(answer->status, 503);
    EXPECT_EQ(answer->body, "busy");
    // An error status still counts as a completed exchange, so the error text stays empty and only
    // Ok tells it apart.
    EXPECT_EQ(answer->error, "");
    EXPECT_FALSE(answer->Ok());
}

TEST(Http, FailuresComeBackAsErrors) {
    OneShotHttpServer silent("");
    // A port that was free a moment ago, so the connection should be refused at once instead of
    // timing out.
    const std::string refused = "http://127.0.0.1:" + std::to_string(fftest::ClosedPort()) + "/";
    const struct {
        const char* name;
        std::string url;
        double timeout;
    } cases[] = {
        {"nothing listens", refused, 4},
        {"no answer within the time-out", silent.Url("/"), 0.2},
        {"not http", "file:///etc/hostname", 4},
        {"malformed", "http://[::1", 4},
    };
    ff::MainThreadQueue queue;
    ff::Http http(queue);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, or the previous failure would end the wait immediately.
        std::optional<ff::HttpResponse> answer;
        http.Get(c.url, c.timeout, [&](const ff::HttpResponse& r) { answer = r; });
        ASSERT_TRUE(Await(queue, answer));
        // All four failures share one shape: an error text, status 0 and an empty body, so callers
        // need not tell them apart.
        EXPECT_NE(answer->error, "");
        EXPECT_EQ(answer->status, 0);
        EXPECT_EQ(answer->body, "");
        EXPECT_FALSE(answer->Ok());
    }
    // Shows that the time-out case did reach a server and was not just another failed connection.
    EXPECT_TRUE(silent.GotRequest());
}

// The probe reads a few kilobytes of whatever answers: a big page still shows the way out is
// open, and an answer that never ends is cut short instead of filling the memory until the
// time-out.
TEST(HttpConnectivityProbe, AnyAnswerCountsAndOnlyItsStartIsRead) {
    // 1 << 20 is 1048576 bytes, the length that the header in the table announces; the two must
    // change together.
    const std::string big(1 << 20, 'x');
    const struct {
        const char* name;
        std::string reply;
        bool answered;
    } cases[] = {
        {"a small page", "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n", true},
        {"an error page", "HTTP/1.1 503 Busy\r\nContent-Length: 4\r\nConnection: close\r\n\r\nbusy",
         true},
        {"a megabyte",
         "HTTP/1.1 200 OK\r\nContent-Length: 1048576\r\nConnection: close\r\n\r\n" + big, true},
        {"no answer", "", false},
    };
    ff::MainThreadQueue queue;
    ff::Http http(queue);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case, since one server answers a single request.
        OneShotHttpServer server(c.reply);
        ff::HttpConnectivityProbe probe(http, server.Url("/"));
        std::optional<bool> answered;
        // The silent case uses up this whole half second before it reports false.
        probe.Probe(0.5, [&](bool a) { answered = a; });
        ASSERT_TRUE(fftest::WaitFor([&] {
            queue.Drain();
            return answered.has_value();
        }));
        EXPECT_EQ(*answered, c.answered);
    }
    // Its destructor joins a thread that keeps sending until the client hangs up, so a probe that
    // read on would also delay the end of the test.
    fftest::EndlessAnswer endless;
    ff::HttpConnectivityProbe probe(http, endless.Url());
    std::optional<bool> answered;
    probe.Probe(2, [&](bool a) { answered = a; });
    ASSERT_TRUE(fftest::WaitFor([&] {
        queue.Drain();
        return answered.has_value();
    }));
    EXPECT_TRUE(*answered) << "an answer that never ends is an answer";
}

TEST(Http, DestroyingTheClientCancelsWhatIsInFlight) {
    OneShotHttpServer silent("");
    ff::MainThreadQueue queue;
    bool called = false;
    {
        ff::Http http(queue);
        // The time-out is far longer than the test, so it cannot be what ends the request.
        http.Get(silent.Url("/"), 60, [&](const ff::HttpResponse&) { called = true; });
        // Makes sure the request is under way before the block closes and destroys the client.
        ASSERT_TRUE(fftest::WaitFor([&] { return silent.GotRequest(); }));
    }
    // Zero means that nothing was left in the queue: a cancelled request posts no callback, not
    // even one with an error.
    EXPECT_EQ(queue.Drain(), 0);
    EXPECT_FALSE(called);
}

}  // namespace
