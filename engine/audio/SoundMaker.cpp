/*
 * One worker makes the effects bank, then tracks in the order asked. The mutex covers the state
 * shared with the main thread and is let go while samples are computed, so callers do not wait for
 * synthesis. An id stays in pending_ from Make until TakeTracks, which is how repeats are refused.
 */
#include "engine/audio/SoundMaker.h"

#include <algorithm>
#include <utility>

namespace ff {

SoundMaker::SoundMaker()
    : worker_([this](const std::stop_token& stop) {
          // One thread: the game's frames keep the other cores.
          auto bank = std::make_unique<SynthBank>(1u);
          std::unique_lock lock(mutex_);
          effects_ = std::move(bank);
          // On a stop the wait still returns true if ids are queued, so the second test leaves
          // them unmade.
          while (asked_.wait(lock, stop, [this] { return !queue_.empty(); }) &&
                 !stop.stop_requested()) {
              const int id = queue_.front();
              queue_.erase(queue_.begin());
              lock.unlock();
              Track track{id, SynthBank::MakeTrack(id)};
              lock.lock();
              tracks_.push_back(std::move(track));
          }
      }) {}

std::unique_ptr<SynthBank> SoundMaker::TakeEffects() {
    const std::lock_guard lock(mutex_);
    return std::move(effects_);
}

void SoundMaker::Make(int trackId) {
    if (trackId < 0 || trackId >= SynthBank::kTrackCount) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        if (std::find(pending_.begin(), pending_.end(), trackId) != pending_.end()) {
            return;
        }
        pending_.push_back(trackId);
        queue_.push_back(trackId);
    }
    asked_.notify_one();
}

std::vector<SoundMaker::Track> SoundMaker::TakeTracks() {
    const std::lock_guard lock(mutex_);
    for (const Track& t : tracks_) {
        // The find succeeds: Make added the id, and it leaves pending_ nowhere else.
        pending_.erase(std::find(pending_.begin(), pending_.end(), t.id));
    }
    return std::exchange(tracks_, {});
}

}  // namespace ff
