#pragma once

#include "engine/audio/AudioClip.h"

#include <vector>

namespace ff {

// Every sound of the game, synthesised when the bank is made: one short clip per effect id and
// the looping background tracks. Pure computation, so it also runs without a sound device.
class SynthBank {
  public:
    static constexpr int kEffectCount = 54;
    // Background tracks by id.
    static constexpr int kTrackGym = 0;     // free roaming in the gym
    static constexpr int kTrackArena = 1;   // the battle ground
    static constexpr int kTrackFight = 2;   // boxing and the slap duel
    static constexpr int kTrackNature = 3;  // the ambient bed
    static constexpr int kTrackCount = 4;

    SynthBank();

    // An empty clip for an id outside the bank.
    const AudioClip& Effect(int id) const;
    const AudioClip& Track(int id) const;

  private:
    std::vector<AudioClip> effects_;
    std::vector<AudioClip> tracks_;
};

}  // namespace ff
