#pragma once

#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ff {

// A small drawing board for sound: tones, filtered noise and sung vowels are mixed into a
// buffer, which is then finished as a click-free, peak-normalised clip. The same calls with the
// same seed give the same samples.
class Synth {
  public:
    static constexpr int kSampleRate = 44100;
    enum class Wave { Sine, Triangle, Square, Saw };

    // Times in seconds, frequencies in Hz; a zero "End" value means "no change".
    struct Tone {
        float start = 0;
        float length = 0.1f;
        float freq = 440;
        float freqEnd = 0;
        // Seconds the glide to freqEnd takes; 0 glides over the whole length.
        float glide = 0;
        Wave wave = Wave::Sine;
        float amp = 0.5f;
        float attack = 0.004f;
        float release = 0.03f;
        // Exponential fall per second on top of attack and release (plucks, bells).
        float decay = 0;
        float vibratoHz = 0;
        float vibratoSemitones = 0;
        // Low-pass on the oscillator, moving to lowPassEnd over the length (plucky filters).
        float lowPass = 0;
        float lowPassEnd = 0;
        float pan = 0;
    };

    struct Noise {
        float start = 0;
        float length = 0.1f;
        float amp = 0.5f;
        float attack = 0.002f;
        float release = 0.03f;
        float decay = 0;
        float highPass = 0;
        float lowPass = 0;
        float lowPassEnd = 0;
        // Band-pass centre with its width as q; sweeps to bandEnd.
        float band = 0;
        float bandEnd = 0;
        float q = 1.5f;
        // Random loudness wobble (crowds, wind): rate in Hz and depth 0..1.
        float flutterHz = 0;
        float flutter = 0;
        float pan = 0;
    };

    // Formant frequencies of a vowel.
    struct Vowel {
        float f1, f2, f3;
    };

    // A voiced sound: a buzzing source shaped by three formants, gliding from one vowel to
    // another and from one pitch to another.
    struct Voice {
        float start = 0;
        float length = 0.3f;
        float pitch = 140;
        float pitchEnd = 0;
        Vowel from{730, 1090, 2440};
        Vowel to{0, 0, 0};
        float amp = 0.5f;
        float attack = 0.02f;
        float release = 0.06f;
        float breath = 0.1f;
        float vibratoHz = 5.5f;
        float vibratoSemitones = 0.15f;
        float pan = 0;
    };

    Synth(float seconds, int channels, std::uint32_t seed);

    // Uniform in 0..1 from the synth's own seeded stream, for humanising recipes.
    float Rand01();
    void AddTone(const Tone& tone);
    void AddNoise(const Noise& noise);
    void AddVoice(const Voice& voice);
    // Feedback echo over the whole buffer (a room or a slap-back).
    void Echo(float delay, float feedback);
    // Soft clipping for weight; drive 1 is gentle.
    void Saturate(float drive);
    // Fades both ends, drops a silent tail when trimTail is set, and scales the loudest
    // sample to peak. Hands the buffer over: the synth is empty afterwards.
    AudioClip Finish(float peak, float fade, bool trimTail);

  private:
    struct PanGains;
    struct Span {
        std::size_t first;
        std::size_t count;
    };
    static PanGains Pan(float pan);
    Span SpanOf(float start, float length) const;
    float NextNoise();
    void Put(std::size_t frame, float value, const PanGains& pan);

    int channels_;
    std::size_t frames_;
    std::uint32_t noise_;
    std::vector<float> data_;
};

float MidiToHz(float note);

}  // namespace ff
