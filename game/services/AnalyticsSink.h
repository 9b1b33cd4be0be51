#pragma once

#include <condition_variable>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace game {

struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> params;
    bool operator==(const AnalyticsEvent&) const = default;
};

// Where analytics events go. Called on the main thread.
class AnalyticsSink {
  public:
    virtual ~AnalyticsSink() = default;
    virtual void Send(const AnalyticsEvent& event) = 0;
    virtual void SetUserId(const std::string& id) = 0;
};

// Keeps every event, for tests and the simulator's summary.
class CapturingAnalytics final : public AnalyticsSink {
  public:
    void Send(const AnalyticsEvent& event) override { events_.push_back(event); }
    void SetUserId(const std::string& id) override { userId_ = id; }
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    const std::string& userId() const { return userId_; }
    std::vector<std::string> Names() const;
    void Clear() { events_.clear(); }

  private:
    std::vector<AnalyticsEvent> events_;
    std::string userId_;
};

// Appends one JSON object per event to a file, on a background thread so the game never waits
// on the disk. Everything queued is written before the writer is destroyed.
class JsonLinesAnalytics final : public AnalyticsSink {
  public:
    explicit JsonLinesAnalytics(const std::string& path);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;
    bool ok() const { return ok_; }
    void Send(const AnalyticsEvent& event) override;
    void SetUserId(const std::string& id) override;

  private:
    void Queue(std::string line);
    void Run();

    std::ofstream out_;
    bool ok_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> lines_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace game
