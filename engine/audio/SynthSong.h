#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

#include <cstdint>
#include <initializer_list>

namespace ff {

// A looping stereo piece on a sixteenth-note grid: drums and instrument notes are placed by
// step. Anything that would ring past the loop point is released just before it, so the track
// starts and ends in near silence and repeats without a cut.
class SynthSong {
  public:
    enum class Instrument { Bass, Pluck, Pad, Lead, Bell, Brass, Arp, Strings };

    SynthSong(float bpm, int bars, std::uint32_t seed);

    void Kick(int step, float amp);
    void Snare(int step, float amp);
    void Clap(int step, float amp);
    void Hat(int step, float amp, bool open);
    void Tom(int step, float midi, float amp);
    void Crash(int step, float amp);
    void Note(int step, float lengthSteps, float midi, Instrument inst, float amp, float pan = 0);
    void Chord(int step, float lengthSteps, std::initializer_list<float> midi, Instrument inst,
               float amp);
    // Calls hit(step) for every 'x' of a sixteen-step pattern, in every bar.
    template <typename Hit>
    void EveryBar(const char (&pattern)[17], Hit hit) {
        for (int bar = 0; bar < steps_ / 16; ++bar) {
            for (int i = 0; i < 16; ++i) {
                if (pattern[i] == 'x') {
                    hit(bar * 16 + i);
                }
            }
        }
    }

    AudioClip Finish();

  private:
    float At(int step) const { return static_cast<float>(step) * step_; }
    void Place(Synth::Tone tone);
    void Place(Synth::Noise noise);

    float step_;
    int steps_;
    float loopEnd_;
    Synth synth_;
};

}  // namespace ff
