#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace ff {

// Callbacks from worker threads (adverts, HTTP, analytics) are posted here and run on the
// main thread once per frame, before any game code of that frame.
class MainThreadQueue {
  public:
    void Post(std::function<void()> fn);
    // Runs everything queued so far; work posted while draining waits for the next frame.
    // Returns how many callbacks ran.
    int Drain();
    bool Empty() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace ff
