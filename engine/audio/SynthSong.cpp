/*
 * Turns musical events, given in steps and MIDI notes, into the timed tones and noise bursts of
 * one stereo track that can repeat. Drum hits and notes become one or more layers, and each layer
 * goes through a Place overload, which keeps it clear of the loop point before handing it to the
 * shared synth_. A chord is just several notes spread across the stereo field. Finish comes last
 * and makes the clip from what has been placed.
 */
#include "engine/audio/SynthSong.h"

#include <algorithm>

namespace ff {

namespace {
using Tone = Synth::Tone;
using Noise = Synth::Noise;
using Wave = Synth::Wave;

// Everything is quiet this long before the loop point.
constexpr float kLoopMargin = 0.012f;
}  // namespace

// A step is a sixteenth note, a quarter of a beat, and a bar is 16 steps. At 120 bpm a step lasts
// 0.125 s, so 8 bars make 128 steps and loopEnd_ is 16 s. Members are initialised in the order the
// class declares them, so step_ and steps_ must be declared before loopEnd_, and loopEnd_ before
// synth_.
SynthSong::SynthSong(float bpm, int bars, std::uint32_t seed)
    : step_(60.0f / bpm / 4.0f),
      steps_(bars * 16),
      loopEnd_(static_cast<float>(steps_) * step_),
      synth_(loopEnd_, 2, seed) {}

// Tone is taken by value because a late one is changed here. With loopEnd_ at 16 s the limit is
// 15.988 s: a tone starting there or later is dropped, and a longer tail is cut rather than
// carried round to the start of the loop.
void SynthSong::Place(Tone tone) {
    const float end = loopEnd_ - kLoopMargin;
    if (tone.start >= end) {
        return;
    }
    if (tone.start + tone.length > end) {
        tone.length = end - tone.start;
        // A cut tone needs a fade of its own or it would stop with a click. A bass layer with a
        // 0.03 s release, cut to 0.1 s, gets 0.04 s; cut to 0.02 s, it keeps 0.03 s, since the
        // release is never shortened.
        tone.release = std::max(tone.release, std::min(0.04f, tone.length * 0.5f));
    }
    synth_.AddTone(tone);
}

// Same limit and fade as for tones, so both kinds of layer fall silent together before the loop
// point.
void SynthSong::Place(Noise noise) {
    const float end = loopEnd_ - kLoopMargin;
    if (noise.start >= end) {
        return;
    }
    if (noise.start + noise.length > end) {
        noise.length = end - noise.start;
        noise.release = std::max(noise.release, std::min(0.04f, noise.length * 0.5f));
    }
    synth_.AddNoise(noise);
}

// The body drops from 150 Hz to 46 Hz, which gives the thump; amp sets its level, and the click
// below scales with it.
void SynthSong::Kick(int step, float amp) {
    const float t = At(step);
    Place(Tone{.start = t,
               .length = 0.34f,
               .freq = 150,
               .freqEnd = 46,
               .glide = 0.07f,
               .amp = amp,
               .attack = 0.002f,
               .release = 0.05f,
               .decay = 7});
    // A 12 ms high-passed tick marks the onset, which the low body alone would leave dull. At amp
    // 0.8 it plays at 0.096.
    Place(Noise{.start = t,
                .length = 0.012f,
                .amp = amp * 0.12f,
                .attack = 0.0005f,
                .release = 0.006f,
                .highPass = 3000});
}

void SynthSong::Snare(int step, float amp) {
    const float t = At(step);
    Place(Noise{.start = t,
                .length = 0.2f,
                .amp = amp,
                .attack = 0.001f,
                .release = 0.05f,
                .decay = 16,
                .band = 1900,
                .q = 0.7f});
    // The noise carries the rattle; this short tone at half its level gives the drum a pitch.
    Place(Tone{.start = t,
               .length = 0.12f,
               .freq = 200,
               .freqEnd = 180,
               .wave = Wave::Triangle,
               .amp = amp * 0.5f,
               .attack = 0.001f,
               .release = 0.04f,
               .decay = 25});
}

// Imitates several hands that don't quite meet: three bursts start 0, 9 and 18 ms after the step,
// panned -0.1, 0 and 0.1. Each is placed separately, so near the loop point the later ones may be
// dropped while the first still sounds.
void SynthSong::Clap(int step, float amp) {
    const float t = At(step);
    for (int i = 0; i < 3; ++i) {
        Place(Noise{.start = t + 0.009f * static_cast<float>(i),
                    .length = 0.03f,
                    .amp = amp * 0.7f,
                    .attack = 0.0005f,
                    .release = 0.01f,
                    .decay = 60,
                    .band = 1400,
                    .q = 1.1f,
                    .pan = 0.1f * static_cast<float>(i - 1)});
    }
    // The longer, quieter tail starts 2 ms after the last burst, so it reads as the room and
    // doesn't blur the separate hits.
    Place(Noise{.start = t + 0.02f,
                .length = 0.22f,
                .amp = amp * 0.5f,
                .attack = 0.001f,
                .release = 0.06f,
                .decay = 14,
                .band = 1300,
                .q = 0.9f});
}

// Open and closed differ only in length, release and decay. An open hat lasts 0.24 s, nearly two
// steps at 120 bpm, and a closed hat on the next step doesn't cut it off here.
void SynthSong::Hat(int step, float amp, bool open) {
    Place(Noise{.start = At(step),
                .length = open ? 0.24f : 0.05f,
                .amp = amp,
                .attack = 0.0008f,
                .release = open ? 0.08f : 0.02f,
                .decay = open ? 9.0f : 55.0f,
                .highPass = 7000,
                .pan = 0.3f});
}

// The pitch starts a quarter above the target frequency, a little under four semitones, and
// settles on it: a 110 Hz tom begins at 137.5 Hz.
void SynthSong::Tom(int step, float midi, float amp) {
    const float f = MidiToHz(midi);
    Place(Tone{.start = At(step),
               .length = 0.36f,
               .freq = f * 1.25f,
               .freqEnd = f,
               .glide = 0.05f,
               .amp = amp,
               .attack = 0.002f,
               .release = 0.08f,
               .decay = 8,
               .pan = -0.2f});
}

// At 1.6 s this is the longest drum sound, nearly 13 steps at 120 bpm, so one placed late in the
// track loses its tail to the cut in Place.
void SynthSong::Crash(int step, float amp) {
    Place(Noise{.start = At(step),
                .length = 1.6f,
                .amp = amp,
                .attack = 0.002f,
                .release = 0.4f,
                .decay = 2.4f,
                .highPass = 4500,
                .lowPass = 12000,
                .pan = 0.35f});
}

// lengthSteps may be fractional, for notes shorter than a step or off the grid. Layers that share
// a pitch are scaled from amp, so the balance within an instrument holds at any level. Bass
// ignores pan and leaves its layers at the default position.
void SynthSong::Note(int step, float lengthSteps, float midi, Instrument inst, float amp,
                     float pan) {
    const float t = At(step);
    const float len = lengthSteps * step_;
    const float f = MidiToHz(midi);
    switch (inst) {
        case Instrument::Bass:
            Place(Tone{.start = t,
                       .length = len,
                       .freq = f,
                       .wave = Wave::Saw,
                       .amp = amp,
                       .attack = 0.003f,
                       .release = 0.03f,
                       .decay = 3,
                       .lowPass = 1100,
                       .lowPassEnd = 260});
            // An octave below the saw, without its closing low-pass, so the low end holds while
            // the saw darkens.
            Place(Tone{.start = t,
                       .length = len,
                       .freq = f * 0.5f,
                       .amp = amp * 0.6f,
                       .attack = 0.004f,
                       .release = 0.03f,
                       .decay = 2});
            break;
        case Instrument::Pluck:
            Place(Tone{.start = t,
                       .length = len,
                       .freq = f,
                       .wave = Wave::Square,
                       .amp = amp,
                       .attack = 0.002f,
                       .release = 0.05f,
                       .decay = 7,
                       .lowPass = 3200,
                       .lowPassEnd = 700,
                       .pan = pan});
            break;
        case Instrument::Pad:
            // Two saws 0.16 semitones apart beat slowly against each other. The detune is added
            // before the conversion to Hz, so the interval is the same at every pitch. It also
            // sets the width: 0.08 * 6 puts the voices 0.48 either side of pan. The 0.25 s attack
            // takes two steps at 120 bpm, so short pads barely swell.
            for (float detune : {-0.08f, 0.08f}) {
                Place(Tone{.start = t,
                           .length = len,
                           .freq = MidiToHz(midi + detune),
                           .wave = Wave::Saw,
                           .amp = amp * 0.5f,
                           .attack = 0.25f,
                           .release = 0.3f,
                           .lowPass = 1300,
                           .pan = pan + detune * 6.0f});
            }
            break;
        case Instrument::Lead:
            Place(Tone{.start = t,
                       .length = len,
                       .freq = f,
                       .wave = Wave::Triangle,
                       .amp = amp,
                       .attack = 0.006f,
                       .release = 0.06f,
                       .vibratoHz = 5.5f,
                       .vibratoSemitones = 0.12f,
                       .pan = pan});
            // A faint square adds edge to the triangle. It has no vibrato set, so the triangle's
            // wavering moves against it.
            Place(Tone{.start = t,
                       .length = len,
                       .freq = f,
                       .wave = Wave::Square,
                       .amp = amp * 0.18f,
                       .attack = 0.006f,
                       .release = 0.06f,
                       .lowPass = 3500,
                       .pan = pan});
            break;
        case Instrument::Bell:
            Place(Tone{.start = t,
                       .length = len,
                       .freq = f,
                       .amp = amp,
                       .attack = 0.002f,
                       .release = 0.08f,
                       .decay = 4,
                       .pan = pan});
            Place(Tone{.start = t,
                       .length = len,
                       .freq = f * 2.0f,
                       .amp = amp * 0.3f,
                       .attack = 0.002f,
                       .release = 0.06f,
                       .decay = 7,
                       .pan = pan});
            // Slightly off the third harmonic: for a 440 Hz note, 1324.4 Hz instead of 1320, which
            // gives a metallic shimmer. Higher partials have larger decay values and shorter
            // releases, so the bell mellows as it rings.
            Place(Tone{.start = t,
                       .length = len,
                       .freq = f * 3.01f,
                       .amp = amp * 0.1f,
                       .attack = 0.002f,
                       .release = 0.04f,
                       .decay = 10,
                       .pan = pan});
            break;
        case Instrument::Brass:
            Place(Tone{.start = t,
                       .length = len,
                       .freq = f,
                       .wave = Wave::Saw,
                       .amp = amp,
                       .attack = 0.02f,
                       .release = 0.06f,
                       .decay = 2.5f,
                       .lowPass = 2600,
                       .lowPassEnd = 800,
                       .pan = pan});
            break;
        case Instrument::Arp:
            Place(Tone{.start = t,
                       .length = len,
                       .freq = f,
                       .wave = Wave::Square,
                       .amp = amp,
                       .attack = 0.002f,
                       .release = 0.03f,
                       .decay = 9,
                       .lowPass = 2600,
                       .lowPassEnd = 900,
                       .pan = pan});
            break;
        case Instrument::Strings:
            // The middle voice stays in tune and holds the pitch while the outer two, 0.5 to
            // either side of pan, widen it. Three voices at 0.35 add up to about amp.
            for (float detune : {-0.1f, 0.0f, 0.1f}) {
                Place(Tone{.start = t,
                           .length = len,
                           .freq = MidiToHz(midi + detune),
                           .wave = Wave::Saw,
                           .amp = amp * 0.35f,
                           .attack = 0.12f,
                           .release = 0.2f,
                           .vibratoHz = 5.0f,
                           .vibratoSemitones = 0.06f,
                           .lowPass = 1800,
                           .pan = pan + detune * 5.0f});
            }
            break;
    }
}

// amp applies to each note, not to the chord, so adding notes makes it louder.
void SynthSong::Chord(int step, float lengthSteps, std::initializer_list<float> midi,
                      Instrument inst, float amp) {
    // Notes run from -0.25 to 0.25 in list order: three land at -0.25, 0 and 0.25. A single note
    // stays centred, and the size test also keeps the division from a zero divisor. An empty list
    // places nothing.
    float pan = midi.size() > 1 ? -0.25f : 0.0f;
    const float panStep = midi.size() > 1 ? 0.5f / static_cast<float>(midi.size() - 1) : 0.0f;
    for (float note : midi) {
        Note(step, lengthSteps, note, inst, amp, pan);
        pan += panStep;
    }
}

// Call this once all sounds are placed, as the clip holds only what synth_ has been given by then.
AudioClip SynthSong::Finish() {
    return synth_.Finish(0.85f, 0.005f, false);
}

}  // namespace ff
