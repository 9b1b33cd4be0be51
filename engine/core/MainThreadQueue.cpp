/*
 * Collects callbacks under a lock and runs them in posting order on whichever thread calls Drain.
 */
#include "engine/core/MainThreadQueue.h"

namespace ff {

void MainThreadQueue::Post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(fn));
}

int MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Taken out first so the callbacks run unlocked and may call Post.
        batch.swap(pending_);
    }
    for (auto& fn : batch) {
        fn();
    }
    return static_cast<int>(batch.size());
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

}  // namespace ff
