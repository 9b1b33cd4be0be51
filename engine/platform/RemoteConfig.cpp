/*
 * Fetches a JSON object of keys from a web address or a file, one fetch at a time. Both routes end
 * in Parse and then in the `answer` closure, which runs on the main thread, stamps the time and
 * calls the waiting callback. The callback and the `fetching` flag live in a shared State touched
 * only on the main thread, so an answer still queued after destruction finds the state alive and
 * no callback to run.
 */
#include "engine/platform/RemoteConfig.h"

#include "engine/core/MainThreadQueue.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>

namespace ff {

namespace {

bool IsAddress(const std::string& source) {
    return source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
}

std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return text;
}

RemoteConfigAnswer Failed(std::string error) {
    RemoteConfigAnswer a;
    a.error = std::move(error);
    return a;
}

RemoteConfigAnswer ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Failed("cannot read " + path);
    }
    // One byte more than allowed is asked for, to tell a file of exactly 262144 bytes, which is
    // accepted, from a larger one.
    std::string body(RemoteConfig::kMaxBytes + 1, '\0');
    in.read(body.data(), static_cast<std::streamsize>(body.size()));
    body.resize(static_cast<std::size_t>(in.gcount()));
    if (body.size() > RemoteConfig::kMaxBytes) {
        return Failed(path + " is larger than " + std::to_string(RemoteConfig::kMaxBytes) +
                      " bytes");
    }
    return RemoteConfig::Parse(body);
}

}  // namespace

// Shared with the worker threads; the callback itself stays on the main thread.
struct RemoteConfig::State {
    Callback callback;
    bool fetching = false;
};

RemoteConfig::RemoteConfig(MainThreadQueue& queue, std::string source)
    : queue_(queue), source_(std::move(source)), state_(std::make_shared<State>()), http_(queue) {}

// The reader uses this object's queue reference, so it is joined first. Clearing the callback then
// silences an answer that is already posted.
RemoteConfig::~RemoteConfig() {
    if (reader_.joinable()) {
        reader_.join();
    }
    state_->callback = nullptr;
}

RemoteConfigAnswer RemoteConfig::Parse(const std::string& body) {
    if (body.size() > kMaxBytes) {
        return Failed("the answer is larger than " + std::to_string(kMaxBytes) + " bytes");
    }
    // A value is handed on as its JSON text, and writing it out recurses once per level: a deep
    // enough answer would overflow the stack.
    bool tooDeep = false;
    // Once the limit is passed the flag stays set and everything after it is discarded too.
    const auto depthLimit = [&tooDeep](int depth, nlohmann::json::parse_event_t,
                                       const nlohmann::json&) {
        tooDeep = tooDeep || depth > kMaxDepth;
        return !tooDeep;
    };
    const nlohmann::json j = nlohmann::json::parse(body, depthLimit, false);
    // Tested before is_discarded, because the discarding above can leave a discarded result that
    // would be reported as "not JSON".
    if (tooDeep) {
        return Failed("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    if (j.is_discarded()) {
        return Failed("not JSON");
    }
    if (!j.is_object()) {
        return Failed("not a JSON object of keys");
    }
    RemoteConfigAnswer a;
    a.ok = true;
    for (const auto& [key, value] : j.items()) {
        // A string loses its JSON quotes, so "1.2" becomes 1.2; true stays true and {"a":1} stays
        // {"a":1}.
        a.values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return a;
}

// The two refusals call back at once, inside this call and without a fetch time, and leave a
// running fetch untouched.
void RemoteConfig::Fetch(double timeoutSeconds, Callback callback) {
    if (state_->fetching) {
        callback(Failed("a fetch is already running"));
        return;
    }
    if (source_.empty()) {
        callback(Failed("no source is set"));
        return;
    }
    state_->fetching = true;
    state_->callback = std::move(callback);
    auto answer = [state = state_](RemoteConfigAnswer a) {
        a.fetchTime = UtcNow();
        // The flag is cleared and the callback taken out before it is called, so the callback may
        // start the next fetch itself.
        state->fetching = false;
        if (Callback cb = std::exchange(state->callback, nullptr)) {
            cb(a);
        }
    };
    if (IsAddress(source_)) {
        const auto answered = [answer](const HttpResponse& r) {
            // The transport error goes first, as it says more than the status 0 that comes with a
            // request nobody answered.
            if (!r.error.empty()) {
                answer(Failed(r.error));
            } else if (!r.Ok()) {
                answer(Failed("HTTP status " + std::to_string(r.status)));
            } else {
                answer(Parse(r.body));
            }
        };
        http_.Get(source_, timeoutSeconds, answered, kMaxBytes);
        return;
    }
    // The previous reader has posted its answer by now, so this wait is short. It is needed, as
    // assigning to a joinable thread ends the program.
    if (reader_.joinable()) {
        reader_.join();
    }
    reader_ = std::thread([this, path = source_, answer] {
        RemoteConfigAnswer a = ReadFile(path);
        // The worker only posts; the state is changed when the main thread drains the queue.
        queue_.Post([answer, a = std::move(a)] { answer(a); });
    });
}

}  // namespace ff
