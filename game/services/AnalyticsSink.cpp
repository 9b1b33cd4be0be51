/*
 * Delivers analytics events to memory or to a file of JSON lines. For the file, the calling thread
 * turns each event into a line and queues it, and one worker thread takes lines out in order and
 * writes them. The mutex guards the queue and the stop flag, while the stream belongs to the
 * worker once it runs.
 */
#include "game/services/AnalyticsSink.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace game {

std::vector<std::string> CapturingAnalytics::Names() const {
    std::vector<std::string> out;
    out.reserve(events_.size());
    for (const auto& e : events_) {
        out.push_back(e.name);
    }
    return out;
}

JsonLinesAnalytics::JsonLinesAnalytics(const std::string& path) : out_(path, std::ios::app) {
    ok_ = static_cast<bool>(out_);
    if (!ok_) {
        ff::Log::Error("analytics: cannot open " + path + "; events are not written");
        return;
    }
    // Started last, after ok_ is settled, so Send can read ok_ without the lock.
    thread_ = std::thread([this] { Run(); });
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that the worker cannot miss it between testing its condition and
        // going to sleep.
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void JsonLinesAnalytics::Send(const AnalyticsEvent& event) {
    if (!ok_) {
        return;
    }
    nlohmann::json j;
    j["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
    j["event"] = event.name;
    nlohmann::json params = nlohmann::json::object();
    for (const auto& [k, v] : event.params) {
        params[k] = v;
    }
    j["params"] = params;
    Queue(j.dump());
}

void JsonLinesAnalytics::SetUserId(const std::string& id) {
    if (ok_) {
        Queue(nlohmann::json{{"user_id", id}}.dump());
    }
}

void JsonLinesAnalytics::Queue(std::string line) {
    {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    wake_.notify_one();
}

void JsonLinesAnalytics::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !lines_.empty(); });
        while (!lines_.empty()) {
            std::string line = std::move(lines_.front());
            lines_.pop_front();
            // The lock is released during the write, so Queue never waits for the disk.
            lock.unlock();
            out_ << line << '\n';
            out_.flush();
            lock.lock();
        }
        // Tested only once the queue is empty, so lines queued before the stop still reach the
        // file.
        if (stop_) {
            return;
        }
    }
}

}  // namespace game
