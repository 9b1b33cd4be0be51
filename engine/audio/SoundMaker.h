#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthBank.h"

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ff {

// Synthesises the game's sounds on a worker thread while the game runs, so its first frame
// does not wait for them: first the effects, then the background tracks one after another (the
// track of free roaming first, then the ambient bed, then the mini-games'), so only one track's
// float samples are in memory at a time.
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
    // The tracks finished since the last call, in the order they were made. Main thread.
    std::vector<Track> TakeTracks();

    // The order tracks are made in.
    static const std::vector<int>& TrackOrder();

  private:
    std::mutex mutex_;
    std::unique_ptr<SynthBank> effects_;
    std::vector<Track> tracks_;
    // Last, so it stops before the rest goes.
    std::jthread worker_;
};

}  // namespace ff
