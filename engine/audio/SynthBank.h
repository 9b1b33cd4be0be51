#pragma once

#include "engine/audio/AudioClip.h"

#include <thread>
#include <vector>

namespace ff {

// Every sound of the game: one short clip per effect id, synthesised when the bank is made, and
// the looping background tracks, each made when asked for. Pure computation, so it also runs
// without a sound device.
class SynthBank {
  public:
    static constexpr int kEffectCount = 54;
    // Background tracks by id.
    static constexpr int kTrackGym = 0;     // free roaming in the gym
    static constexpr int kTrackArena = 1;   // the battle ground
    static constexpr int kTrackFight = 2;   // boxing and the slap duel
    static constexpr int kTrackNature = 3;  // the ambient bed
    static constexpr int kTrackCount = 4;

    // The effects are shared out over `threads` threads (at most 8).
    explicit SynthBank(unsigned threads = std::thread::hardware_concurrency());

    // An empty clip for an id outside the bank.
    const AudioClip& Effect(int id) const;

    // Synthesises one background track as the device plays it. Tracks are long (a quarter
    // minute of stereo each), so a game makes them one at a time, after its first frame; each
    // track's float samples last only until they are turned into 16 bits. Empty for an id
    // outside the bank.
    static Pcm16 MakeTrack(int id);

  private:
    std::vector<AudioClip> effects_;
};

}  // namespace ff
