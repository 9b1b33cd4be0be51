#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthBank.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ff {

// Synthesises the game's sounds on a worker thread while the game runs, so its first frame
// does not wait for them: first the effects, then each background track as it is asked for,
// one at a time (a track takes about a tenth of a second), so only the tracks the game plays
// are kept and only one track's float samples are in memory at a time.
class SoundMaker {
  public:
    struct Track {
        int id;
        Pcm16 pcm;
    };

    SoundMaker();
    // Waits for the sound being made; the rest are not made.
    ~SoundMaker() = default;
    SoundMaker(const SoundMaker&) = delete;
    SoundMaker& operator=(const SoundMaker&) = delete;

    // The effects once they are made, the first time they are asked for after that; else
    // null. Main thread.
    std::unique_ptr<SynthBank> TakeEffects();
    // Makes the track after those asked for before it, unless it is being made or made and
    // not yet taken. An id outside the bank is ignored. Main thread.
    void Make(int trackId);
    // The tracks finished since the last call, in the order they were made. Main thread.
    std::vector<Track> TakeTracks();

  private:
    std::mutex mutex_;
    std::condition_variable_any asked_;
    std::unique_ptr<SynthBank> effects_;
    std::vector<int> queue_;    // asked for, not yet begun
    std::vector<int> pending_;  // asked for and not yet taken
    std::vector<Track> tracks_;
    // Last, so it stops before the rest goes.
    std::jthread worker_;
};

}  // namespace ff
