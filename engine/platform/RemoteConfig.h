#pragma once

#include "engine/platform/Http.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace ff {

class MainThreadQueue;

// What a fetch brought: the text value of each key, or why there is none.
struct RemoteConfigAnswer {
    bool ok = false;
    std::map<std::string, std::string> values;
    std::string error;
    std::string fetchTime;  // UTC, when the answer came
};

// Remote configuration from a JSON object of keys: a file (read on a worker thread) or an
// http(s) address (fetched with a time-out). Answers run on the main thread, through the queue.
// A member's value is its text when it is a JSON string, else its JSON text.
class RemoteConfig {
  public:
    using Callback = std::function<void(const RemoteConfigAnswer&)>;
    // Larger answers are refused, so a runaway server cannot fill the memory.
    static constexpr std::size_t kMaxBytes = 256 * 1024;
    // Deeper values are refused; the game's own keys are two levels deep.
    static constexpr int kMaxDepth = 64;

    // `source`: an http:// or https:// address, a file path, or empty for none. The queue must
    // outlive this object.
    RemoteConfig(MainThreadQueue& queue, std::string source);
    ~RemoteConfig();
    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

    const std::string& source() const { return source_; }
    // One fetch at a time; a fetch asked while one runs is answered with an error.
    void Fetch(double timeoutSeconds, Callback callback);

    // The keys of a JSON object text, or an error naming what is wrong.
    static RemoteConfigAnswer Parse(const std::string& body);

  private:
    struct State;

    MainThreadQueue& queue_;
    std::string source_;
    std::shared_ptr<State> state_;
    Http http_;
    std::thread reader_;
};

// The store's release feed, read the same way: a JSON object with the offered "version" and the
// "address" it is had from.
class ReleaseFeed final : public RemoteConfig {
  public:
    using RemoteConfig::RemoteConfig;
};

}  // namespace ff
