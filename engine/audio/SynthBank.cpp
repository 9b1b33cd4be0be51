/*
 * Renders the game's sound effects and background tracks from code rather than from recorded
 * files. Each effect is a function that builds its own seeded Synth, layers tones, noise and
 * voices through the shared building blocks, and ends in Done, which evens out loudness. The
 * tracks are step-sequenced through SynthSong, apart from the nature bed, which is drawn straight
 * on a stereo Synth. Two tables map ids to these functions. The constructor renders every effect
 * up front across several threads, while tracks are rendered when asked for. Since a recipe shares
 * no mutable state with another, the thread that runs it has no influence on the result.
 */
#include "engine/audio/SynthBank.h"

#include "engine/audio/Synth.h"
#include "engine/audio/SynthSong.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <thread>
#include <utility>
#include <vector>

namespace ff {

namespace {

using Tone = Synth::Tone;
using Noise = Synth::Noise;
using Voice = Synth::Voice;
using Vowel = Synth::Vowel;
using Wave = Synth::Wave;
using Inst = SynthSong::Instrument;

// Formants of the vowels the voices use.
constexpr Vowel kA{800, 1200, 2500};
constexpr Vowel kUh{640, 1190, 2390};
constexpr Vowel kE{530, 1840, 2480};
constexpr Vowel kI{300, 2250, 3000};
constexpr Vowel kO{570, 840, 2410};
constexpr Vowel kU{330, 800, 2300};
// The neutral vowel: its formants sit at 1, 3 and 5 times 500 Hz, the resonances of an evenly
// shaped tube. Voices glide from or to it where the mouth should sound slack.
constexpr Vowel kSchwa{500, 1500, 2500};
constexpr Vowel kAe{660, 1720, 2410};

// Sustained sounds normalised to the same peak as a hit would drown it out, so every effect is
// also held under one loudness.
constexpr double kMaxRms = 0.2;

// Last call of an effect recipe, since Finish empties the synth. Finish scales to the peak first,
// then the level is measured on what is left after trimming, so a long silent tail does not make a
// clip look quieter than it sounds.
AudioClip Done(Synth& s, float peak = 0.9f) {
    AudioClip clip = s.Finish(peak, 0.003f, true);
    double sum = 0;
    for (float v : clip.samples) {
        sum += static_cast<double>(v) * v;
    }
    // The empty check keeps a fully trimmed clip from dividing zero by zero.
    const double rms = clip.samples.empty() ? 0.0 : std::sqrt(sum / clip.samples.size());
    // The gain can only turn a clip down, so the requested peak stays an upper limit. A sustained
    // sound with an RMS of 0.4 gets a gain of 0.5, which takes a 0.9 peak to 0.45; a short hit
    // whose RMS is 0.1 passes unchanged.
    if (rms > kMaxRms) {
        const auto gain = static_cast<float>(kMaxRms / rms);
        for (float& v : clip.samples) {
            v *= gain;
        }
    }
    return clip;
}

// ---- building blocks -----------------------------------------------------------------------

// A glove or fist landing: a falling low body, a thump of flesh and an optional crack.
void Punch(Synth& s, float t0, float pitch, float crack, float body = 1.0f) {
    // The pitch drop gives the blow its weight: with pitch 70 the tone starts at 196 Hz and
    // reaches 70 Hz after 0.05 s. Fields left out of these initialisers keep the defaults of the
    // struct, and those given must follow its declaration order or the code won't compile.
    s.AddTone({.start = t0,
               .length = 0.28f,
               .freq = pitch * 2.8f,
               .freqEnd = pitch,
               .glide = 0.05f,
               .amp = 0.9f * body,
               .attack = 0.001f,
               .release = 0.05f,
               .decay = 14});
    // The closing low-pass dulls the thump as it fades. Its level is fixed: `body` scales just the
    // tone above, so a weaker body leaves this layer relatively stronger.
    s.AddNoise({.start = t0,
                .length = 0.18f,
                .amp = 0.7f,
                .attack = 0.0005f,
                .release = 0.04f,
                .decay = 28,
                .lowPass = 2500,
                .lowPassEnd = 300});
    if (crack > 0) {
        // The crack lives above 2500 Hz, where the thump's low-pass starts, so the two layers add
        // up without masking each other. A crack of 0 leaves the layer out altogether, for callers
        // that bring their own bright attack.
        s.AddNoise({.start = t0,
                    .length = 0.03f,
                    .amp = 0.5f * crack,
                    .attack = 0.0003f,
                    .release = 0.01f,
                    .decay = 120,
                    .highPass = 2500});
    }
}

// An open hand on a cheek: a bright crack of skin and a short hollow body.
void Slap(Synth& s, float t0, float bright, float body, float len) {
    // Here `body` is a pitch in Hz, unlike the level factor of the same name in Punch. `bright`
    // moves the filters rather than the level: 1.5 lifts this high-pass from 900 to 1350 Hz and
    // the band below from 2200 to 3300 Hz.
    s.AddNoise({.start = t0,
                .length = len,
                .amp = 0.9f,
                .attack = 0.0003f,
                .release = 0.02f,
                .decay = 45,
                .highPass = 900 * bright,
                .lowPass = 9000});
    // Starting 4 ms late roughens the attack, so the two noise layers are not heard as a single
    // click.
    s.AddNoise({.start = t0 + 0.004f,
                .length = len * 0.6f,
                .amp = 0.5f,
                .attack = 0.0003f,
                .release = 0.02f,
                .decay = 70,
                .band = 2200 * bright,
                .q = 1.2f});
    // The hollow body lasts 0.09 s whatever `len` is, so a longer slap gets more skin noise but no
    // longer a tone.
    s.AddTone({.start = t0,
               .length = 0.09f,
               .freq = body * 1.6f,
               .freqEnd = body,
               .glide = 0.03f,
               .amp = 0.35f,
               .attack = 0.0005f,
               .release = 0.03f,
               .decay = 35});
}

// Air moving past: a swelling band of noise sweeping between two pitches.
void Whoosh(Synth& s, float t0, float len, float from, float to, float amp) {
    // Attack and release add up to the whole length, which leaves no steady part: the sound swells
    // and then dies away at once. A 0.26 s whoosh peaks at about 0.14 s.
    s.AddNoise({.start = t0,
                .length = len,
                .amp = amp,
                .attack = len * 0.55f,
                .release = len * 0.45f,
                .band = from,
                .bandEnd = to,
                .q = 2.2f});
    // A narrower, quieter band 1.6 times higher, peaking slightly later than the first, gives the
    // moving air an edge.
    s.AddNoise({.start = t0,
                .length = len,
                .amp = amp * 0.4f,
                .attack = len * 0.6f,
                .release = len * 0.4f,
                .band = from * 1.6f,
                .bandEnd = to * 1.6f,
                .q = 5});
}

// A crowd: a wash of many voices plus a few that stand out, gliding from one vowel to another
// and bending their pitch by `rise` (1.2 = up a fifth or so, 0.9 = sinking).
void Crowd(Synth& s, float t0, float len, Vowel from, Vowel to, float rise, float amp) {
    // Two fluttering noise bands stand for the many voices nobody can pick out. Their wobble rates
    // of 7 and 11 Hz differ so that the bands do not pulse together.
    s.AddNoise({.start = t0,
                .length = len,
                .amp = amp * 0.5f,
                .attack = len * 0.25f,
                .release = len * 0.5f,
                .band = 900,
                .q = 0.8f,
                .flutterHz = 7,
                .flutter = 0.5f});
    s.AddNoise({.start = t0,
                .length = len,
                .amp = amp * 0.25f,
                .attack = len * 0.3f,
                .release = len * 0.5f,
                .band = 2300,
                .q = 1.2f,
                .flutterHz = 11,
                .flutter = 0.6f});
    // Each singer draws its own pitch, entry, length, bend and vibrato, because nine equal voices
    // would fuse into one. Draws in a braced initialiser run left to right, so the random stream
    // is fixed; adding or moving a Rand01 call changes everything drawn after it.
    for (int i = 0; i < 9; ++i) {
        const float pitch = 150.0f + 230.0f * s.Rand01();
        const float lateness = 0.12f * s.Rand01();
        // Lateness is taken off the length before the random shortening, so no singer runs past t0
        // + len. This needs `len` to be above the largest lateness, 0.12 s. For a pitch of 200 and
        // a rise of 1.2 the voice ends between 228 and 252 Hz.
        s.AddVoice({.start = t0 + lateness,
                    .length = (len - lateness) * (0.75f + 0.25f * s.Rand01()),
                    .pitch = pitch,
                    .pitchEnd = pitch * rise * (0.95f + 0.1f * s.Rand01()),
                    .from = from,
                    .to = to,
                    .amp = amp * 0.22f,
                    .attack = len * 0.2f,
                    .release = len * 0.45f,
                    .breath = 0.4f,
                    .vibratoHz = 4.5f + 2.0f * s.Rand01(),
                    .vibratoSemitones = 0.3f});
    }
}

// Hands clapping at random across `len` seconds.
void Claps(Synth& s, float t0, float len, int count, float amp) {
    // Starts fall within the first 85% of the span, so with len 0.9 the last clap begins by 0.765
    // s and is over by 0.795 s. Spans shorter than 0.2 s could let a clap spill over the end. The
    // band centre varies per clap, as hands differ in size.
    for (int i = 0; i < count; ++i) {
        s.AddNoise({.start = t0 + len * 0.85f * s.Rand01(),
                    .length = 0.03f,
                    .amp = amp * (0.5f + 0.5f * s.Rand01()),
                    .attack = 0.0004f,
                    .release = 0.012f,
                    .decay = 90,
                    .band = 1100.0f + 1500.0f * s.Rand01(),
                    .q = 1.3f});
    }
}

// A struck bar of metal: a partial series that dies faster the higher it is.
void Chime(Synth& s, float t0, float freq, float len, float amp,
           std::initializer_list<float> ratios) {
    // Level and decay follow a partial's position in the list, not its ratio, so the ratios must
    // be listed from low to high. With amp 0.5 the first three partials get levels 0.5, 0.275 and
    // 0.151 and decays 3, 4.8 and 7.68.
    float partAmp = amp;
    float decay = 3.0f;
    for (float r : ratios) {
        s.AddTone({.start = t0,
                   .length = len,
                   .freq = freq * r,
                   .amp = partAmp,
                   .attack = 0.001f,
                   .release = 0.05f,
                   .decay = decay});
        partAmp *= 0.55f;
        decay *= 1.6f;
    }
}

// A Chime tuned by note number, with the partials of a bar that is free at both ends, roughly 1,
// 2.76 and 5.4. They are not whole multiples, which is what makes it ring like metal instead of
// like a string.
void Glock(Synth& s, float t0, float midi, float len, float amp) {
    Chime(s, t0, MidiToHz(midi), len, amp, {1.0f, 2.76f, 5.4f});
}

// A soft square-wave tone for beeps and coins.
void Beep(Synth& s, float t0, float freq, float len, float amp, float decay = 0) {
    // The low-pass takes the harsh upper harmonics off the square, and the sine an octave up puts
    // back a controlled amount of shine. A decay of 0 holds the beep level until its release.
    s.AddTone({.start = t0,
               .length = len,
               .freq = freq,
               .wave = Wave::Square,
               .amp = amp,
               .attack = 0.003f,
               .release = 0.04f,
               .decay = decay,
               .lowPass = 3800});
    s.AddTone({.start = t0,
               .length = len,
               .freq = freq * 2.0f,
               .amp = amp * 0.3f,
               .attack = 0.003f,
               .release = 0.04f,
               .decay = decay});
}

// Little high pings scattered over a span: sparkle and magic.
void Twinkles(Synth& s, float t0, float len, int count, float amp) {
    // The span limits where pings start, not where they end: one may ring up to 0.18 s past it, so
    // the synth must be that much longer. In Coin the latest start is 0.35 s and the latest end
    // 0.53 s, inside its 0.6 s.
    for (int i = 0; i < count; ++i) {
        s.AddTone({.start = t0 + len * s.Rand01(),
                   .length = 0.18f,
                   .freq = 2800.0f + 3600.0f * s.Rand01(),
                   .amp = amp * (0.5f + 0.5f * s.Rand01()),
                   .attack = 0.001f,
                   .release = 0.04f,
                   .decay = 18});
    }
}

// A rising run of bright notes, each a triangle with a sine an octave up.
void Arpeggio(Synth& s, float t0, float gap, std::initializer_list<float> notes, float len,
              float amp) {
    // `gap` runs from start to start, so notes overlap whenever `len` is larger. Six notes with a
    // gap of 0.06 and a length of 0.25 take 5 * 0.06 + 0.25 = 0.55 s in all.
    float t = t0;
    for (float n : notes) {
        const float f = MidiToHz(n);
        s.AddTone({.start = t,
                   .length = len,
                   .freq = f,
                   .wave = Wave::Triangle,
                   .amp = amp,
                   .attack = 0.002f,
                   .release = 0.05f,
                   .decay = 6});
        s.AddTone({.start = t,
                   .length = len,
                   .freq = f * 2.0f,
                   .amp = amp * 0.3f,
                   .attack = 0.002f,
                   .release = 0.04f,
                   .decay = 9});
        t += gap;
    }
}

// A sine dropping in pitch over the first 40% of its length and then holding the low note while it
// fades. For the knockout that means 160 Hz down to 38 Hz in 0.4 s, followed by 0.6 s of rumble.
void Boom(Synth& s, float t0, float from, float to, float len, float amp) {
    s.AddTone({.start = t0,
               .length = len,
               .freq = from,
               .freqEnd = to,
               .glide = len * 0.4f,
               .amp = amp,
               .attack = 0.001f,
               .release = len * 0.3f,
               .decay = 4});
}

// A cymbal made of noise between 5 and 13 kHz, which keeps it clear of the low hits it is layered
// with.
void Crash(Synth& s, float t0, float len, float amp) {
    s.AddNoise({.start = t0,
                .length = len,
                .amp = amp,
                .attack = 0.001f,
                .release = len * 0.3f,
                .decay = 5,
                .highPass = 5000,
                .lowPass = 13000});
}

// ---- the effects, by id --------------------------------------------------------------------

// 0: the bell that opens a boxing fight, struck twice.
AudioClip FightBell() {
    // Effects are seeded with 100 plus their id, so each has its own random stream and renders the
    // same on every run. Keep the pattern when adding one.
    Synth s(2.2f, 1, 100);
    for (float t : {0.0f, 0.3f}) {
        // The first stroke is cut to 0.45 s, so it overlaps the second by just 0.15 s and doesn't
        // blur it. The second rings from 0.3 to 2.1 s, inside the 2.2 s buffer. Comparing t with 0
        // is exact here, as it comes straight from the literal list.
        Chime(s, t, 780, t == 0 ? 0.45f : 1.8f, 0.5f, {1.0f, 2.0f, 2.76f, 3.9f, 5.4f, 6.8f});
        s.AddNoise({.start = t,
                    .length = 0.01f,
                    .amp = 0.3f,
                    .attack = 0.0003f,
                    .release = 0.005f,
                    .highPass = 3000});
    }
    return Done(s);
}

// 1: a crisp button tick.
AudioClip UiClick() {
    Synth s(0.08f, 1, 101);
    s.AddTone({.start = 0,
               .length = 0.05f,
               .freq = 2100,
               .freqEnd = 1500,
               .amp = 0.6f,
               .attack = 0.0005f,
               .release = 0.02f,
               .decay = 90});
    s.AddNoise({.start = 0,
                .length = 0.012f,
                .amp = 0.4f,
                .attack = 0.0003f,
                .release = 0.005f,
                .band = 4000,
                .q = 1.5f});
    return Done(s, 0.6f);
}

// 2: a rounder pop for toggles and closing.
AudioClip UiPop() {
    Synth s(0.12f, 1, 102);
    s.AddTone({.start = 0,
               .length = 0.08f,
               .freq = 480,
               .freqEnd = 1150,
               .glide = 0.04f,
               .amp = 0.7f,
               .attack = 0.001f,
               .release = 0.03f,
               .decay = 30});
    return Done(s, 0.65f);
}

// 3: going down in the battle ground: a thump, then a sinking wobbly "womp".
AudioClip DefeatFall() {
    Synth s(1.2f, 1, 103);
    // The thump lands 50 ms before the falling tones start, so the impact is heard on its own.
    Punch(s, 0, 70, 0.2f, 0.7f);
    s.AddTone({.start = 0.05f,
               .length = 0.9f,
               .freq = 330,
               .freqEnd = 70,
               .wave = Wave::Saw,
               .amp = 0.5f,
               .attack = 0.02f,
               .release = 0.25f,
               .vibratoHz = 7,
               .vibratoSemitones = 0.4f,
               .lowPass = 1400,
               .lowPassEnd = 300});
    // Runs an octave below the saw and ends near an octave below it too, 36 against 70 Hz. With no
    // glide time given, both tones slide over their full 0.9 s.
    s.AddTone({.start = 0.05f,
               .length = 0.9f,
               .freq = 165,
               .freqEnd = 36,
               .wave = Wave::Square,
               .amp = 0.2f,
               .attack = 0.02f,
               .release = 0.25f,
               .lowPass = 600});
    return Done(s);
}

// 4: stepping into the battle ground: a rising rush into a power-chord hit.
AudioClip ArenaEntry() {
    Synth s(1.6f, 1, 104);
    // The rush swells for 0.5 s and is gone by 0.56 s, just as the chord and boom strike at 0.55
    // s.
    s.AddNoise({.start = 0,
                .length = 0.56f,
                .amp = 0.5f,
                .attack = 0.5f,
                .release = 0.04f,
                .band = 300,
                .bandEnd = 3000,
                .q = 1.8f});
    // Notes 45, 52, 57 and 69 are a root, its fifth and two octaves. With no third the chord is
    // neither major nor minor, and the saws stay clear when stacked.
    for (float n : {45.0f, 52.0f, 57.0f, 69.0f}) {
        s.AddTone({.start = 0.55f,
                   .length = 0.7f,
                   .freq = MidiToHz(n),
                   .wave = Wave::Saw,
                   .amp = 0.3f,
                   .attack = 0.004f,
                   .release = 0.2f,
                   .decay = 3,
                   .lowPass = 3000,
                   .lowPassEnd = 600});
    }
    Boom(s, 0.55f, 140, 50, 0.4f, 0.8f);
    // Echo works on what is already in the buffer, so it has to follow every layer that should
    // sound in the room.
    s.Echo(0.12f, 0.3f);
    return Done(s);
}

// 5: a coin: two quick rising notes with a glint.
AudioClip Coin() {
    Synth s(0.6f, 1, 105);
    Beep(s, 0, 988, 0.07f, 0.35f);
    // Starts exactly where the first note stops, a fourth higher, and unlike it decays so that the
    // coin rings out.
    Beep(s, 0.07f, 1319, 0.4f, 0.35f, 7);
    Twinkles(s, 0.05f, 0.3f, 4, 0.08f);
    return Done(s, 0.8f);
}

// 6: the knockout blow: a deep boom with a crack and a rumbling room.
AudioClip Knockout() {
    Synth s(1.8f, 1, 106);
    Boom(s, 0, 160, 38, 1.0f, 1.0f);
    s.AddNoise({.start = 0,
                .length = 0.8f,
                .amp = 0.8f,
                .attack = 0.0005f,
                .release = 0.2f,
                .decay = 5,
                .lowPass = 1800,
                .lowPassEnd = 120});
    s.AddNoise({.start = 0,
                .length = 0.05f,
                .amp = 0.7f,
                .attack = 0.0003f,
                .release = 0.02f,
                .decay = 60,
                .highPass = 1800});
    // Saturating before the echo thickens the blow itself. The other way round, the repeats would
    // be squeezed together with the hit and the room would lose its depth.
    s.Saturate(1.5f);
    // Each repeat keeps 0.35 of the one before: about 0.12 is left at 0.22 s and 0.04 at 0.33 s.
    // Feedback has to stay below 1 for the echoes to die out.
    s.Echo(0.11f, 0.35f);
    return Done(s, 0.95f);
}

// 7: a quick dash whoosh, rising.
AudioClip DashWhoosh() {
    Synth s(0.3f, 1, 107);
    Whoosh(s, 0, 0.26f, 700, 3200, 0.8f);
    return Done(s, 0.75f);
}

// 8: a throw: a longer falling whoosh with a faint whistle.
AudioClip ThrowWhoosh() {
    Synth s(0.5f, 1, 108);
    Whoosh(s, 0, 0.45f, 2600, 500, 0.8f);
    // The whistle falls along with the air but at a level of 0.06, so it is felt more than heard.
    s.AddTone({.start = 0,
               .length = 0.45f,
               .freq = 1800,
               .freqEnd = 700,
               .amp = 0.06f,
               .attack = 0.2f,
               .release = 0.2f});
    return Done(s, 0.75f);
}

// 9, 10, 11: countdown beeps for 1, 2 and 3; the pitch climbs as the fight nears.
AudioClip CountdownBeep(float freq, std::uint32_t seed) {
    // The ids run against the order of play: a countdown from 3 sounds 659, then 784, then 988 Hz.
    Synth s(0.25f, 1, seed);
    Beep(s, 0, freq, 0.2f, 0.5f);
    return Done(s, 0.8f);
}
AudioClip CountOne() {
    return CountdownBeep(988, 109);
}
AudioClip CountTwo() {
    return CountdownBeep(784, 110);
}
AudioClip CountThree() {
    return CountdownBeep(659, 111);
}

// 12: "Fight!": a punchy hit under a bright stab and a splash; also one of the hit sounds.
AudioClip FightStab() {
    Synth s(0.9f, 1, 112);
    Punch(s, 0, 90, 0.8f);
    // Root, fifth and octave again, entering 5 ms after the punch so that its attack comes through
    // first.
    for (float n : {76.0f, 83.0f, 88.0f}) {
        s.AddTone({.start = 0.005f,
                   .length = 0.45f,
                   .freq = MidiToHz(n),
                   .wave = Wave::Saw,
                   .amp = 0.2f,
                   .attack = 0.004f,
                   .release = 0.12f,
                   .decay = 5,
                   .lowPass = 4000,
                   .lowPassEnd = 1200});
    }
    Crash(s, 0, 0.5f, 0.25f);
    s.Echo(0.07f, 0.25f);
    return Done(s);
}

// 13 to 18: punches, each its own weight.
AudioClip PunchBag() {
    Synth s(0.4f, 1, 113);
    Punch(s, 0, 62, 0.1f);
    // A band around 450 Hz adds the dull slap of leather, and the faint crack of 0.1 keeps the bag
    // from sounding like skin.
    s.AddNoise({.start = 0.003f,
                .length = 0.12f,
                .amp = 0.4f,
                .attack = 0.0005f,
                .release = 0.03f,
                .decay = 30,
                .band = 450,
                .q = 1});
    s.Saturate(1.2f);
    return Done(s);
}
AudioClip PunchJab() {
    Synth s(0.35f, 1, 114);
    Punch(s, 0, 88, 0.5f);
    s.Saturate(1.2f);
    return Done(s);
}
AudioClip PunchSnap() {
    Synth s(0.3f, 1, 115);
    Punch(s, 0, 110, 0.85f, 0.8f);
    s.Saturate(1.2f);
    return Done(s);
}
AudioClip PunchDouble() {
    Synth s(0.45f, 1, 116);
    Punch(s, 0, 74, 0.3f);
    // The second blow comes 75 ms later, higher and with a body of 0.6, close enough to be heard
    // as a pair rather than as two punches.
    Punch(s, 0.075f, 96, 0.4f, 0.6f);
    s.Saturate(1.2f);
    return Done(s);
}
AudioClip PunchHook() {
    Synth s(0.35f, 1, 117);
    Punch(s, 0, 132, 1.0f, 0.8f);
    // The 200 here is the slap's body pitch in Hz, while the 0.8 passed to Punch above is a level.
    Slap(s, 0, 0.8f, 200, 0.06f);
    s.Saturate(1.3f);
    return Done(s);
}
AudioClip PunchSwing() {
    Synth s(0.45f, 1, 118);
    Whoosh(s, 0, 0.08f, 900, 2400, 0.35f);
    // The blow lands at 0.07 s, while the tail of the 0.08 s whoosh is still fading, so there is
    // no hole between swing and hit.
    Punch(s, 0.07f, 96, 0.6f);
    s.Saturate(1.2f);
    return Done(s);
}

// 19: a smashing knock-down hit.
AudioClip Smash() {
    Synth s(0.7f, 1, 119);
    // This layer reaches down to 1500 Hz and lasts 0.1 s, so it fills the space between the
    // punch's thump and its much shorter crack.
    s.AddNoise({.start = 0,
                .length = 0.1f,
                .amp = 0.9f,
                .attack = 0.0003f,
                .release = 0.03f,
                .decay = 40,
                .highPass = 1500});
    Punch(s, 0, 100, 0.9f);
    s.Saturate(1.6f);
    s.Echo(0.06f, 0.3f);
    return Done(s, 0.95f);
}

// 20 to 25: slaps landing, from crisp to meaty.
AudioClip SlapVariant(std::uint32_t seed, float bright, float body, float len, bool flick,
                      float room) {
    Synth s(0.45f, 1, seed);
    Slap(s, 0, bright, body, len);
    if (flick) {
        // Slap has no level setting, so the flick is set apart by being shorter, brighter and
        // higher. SlapD's values of 1.15, 240 and 0.12 become 1.38, 264 and 0.06.
        Slap(s, 0.05f, bright * 1.2f, body * 1.1f, len * 0.5f);
    }
    // `room` is the echo delay in seconds; the feedback stays the same for all variants. SlapE's
    // 0.07 is twice SlapA's delay and suggests a larger space.
    s.Echo(room, 0.2f);
    return Done(s);
}
AudioClip SlapA() {
    return SlapVariant(120, 1.0f, 220, 0.14f, false, 0.035f);
}
AudioClip SlapB() {
    return SlapVariant(121, 1.3f, 260, 0.11f, false, 0.03f);
}
AudioClip SlapC() {
    return SlapVariant(122, 0.8f, 180, 0.18f, false, 0.04f);
}
AudioClip SlapD() {
    return SlapVariant(123, 1.15f, 240, 0.12f, true, 0.035f);
}
AudioClip SlapE() {
    return SlapVariant(124, 0.9f, 200, 0.16f, false, 0.07f);
}
AudioClip SlapF() {
    return SlapVariant(125, 1.5f, 300, 0.1f, false, 0.025f);
}

// 26 to 34: reactions at the end of a slap turn.
AudioClip CrowdOoh() {
    Synth s(1.0f, 1, 126);
    Crowd(s, 0, 0.9f, kO, kU, 0.9f, 0.6f);
    return Done(s, 0.8f);
}
AudioClip CrowdCheerShort() {
    Synth s(1.1f, 1, 127);
    Crowd(s, 0, 1.0f, kE, kA, 1.15f, 0.6f);
    // Claps start 0.1 s in, once the voices have begun to swell.
    Claps(s, 0.1f, 0.9f, 25, 0.35f);
    return Done(s, 0.8f);
}
AudioClip SwingBack() {
    Synth s(0.35f, 1, 128);
    Whoosh(s, 0, 0.3f, 1200, 600, 0.6f);
    return Done(s, 0.7f);
}
AudioClip Boing() {
    Synth s(0.75f, 1, 129);
    s.AddTone({.start = 0,
               .length = 0.7f,
               .freq = 190,
               .freqEnd = 260,
               .glide = 0.1f,
               .amp = 0.6f,
               .attack = 0.002f,
               .release = 0.1f,
               .decay = 4,
               .vibratoHz = 14,
               .vibratoSemitones = 2.5f});
    // An octave above the first tone, with the same glide time and vibrato, so both bend together
    // and are heard as one spring.
    s.AddTone({.start = 0,
               .length = 0.5f,
               .freq = 380,
               .freqEnd = 520,
               .glide = 0.1f,
               .wave = Wave::Triangle,
               .amp = 0.2f,
               .attack = 0.002f,
               .release = 0.1f,
               .decay = 6,
               .vibratoHz = 14,
               .vibratoSemitones = 2.5f});
    return Done(s, 0.8f);
}
AudioClip CrowdAah() {
    Synth s(1.0f, 1, 130);
    Crowd(s, 0, 0.9f, kSchwa, kA, 1.25f, 0.6f);
    return Done(s, 0.8f);
}
// 31: the slap that ends a duel: a huge crack on a boom, and the crowd gasps.
AudioClip MegaSlap() {
    Synth s(1.4f, 1, 131);
    Slap(s, 0, 1.2f, 230, 0.2f);
    // A crack of 0 drops the punch's own bright layer, as the slap already supplies it; what stays
    // is the low weight.
    Punch(s, 0, 55, 0, 0.9f);
    // The gasp waits 0.12 s so the hit stands alone first, and a rise of 0.85 makes the voices
    // sink.
    Crowd(s, 0.12f, 1.0f, kA, kO, 0.85f, 0.35f);
    s.Echo(0.09f, 0.3f);
    return Done(s, 0.95f);
}
AudioClip SlideWhistle() {
    Synth s(0.55f, 1, 132);
    s.AddTone({.start = 0,
               .length = 0.5f,
               .freq = 2200,
               .freqEnd = 800,
               .amp = 0.5f,
               .attack = 0.02f,
               .release = 0.08f,
               .vibratoHz = 6,
               .vibratoSemitones = 0.3f});
    // A faint octave partial, then breath noise whose band runs between the same two pitches as
    // the whistle, so the air seems to belong to the note.
    s.AddTone({.start = 0,
               .length = 0.5f,
               .freq = 4400,
               .freqEnd = 1600,
               .amp = 0.05f,
               .attack = 0.02f,
               .release = 0.08f});
    s.AddNoise({.start = 0,
                .length = 0.5f,
                .amp = 0.08f,
                .attack = 0.02f,
                .release = 0.08f,
                .band = 2200,
                .bandEnd = 800,
                .q = 6});
    return Done(s, 0.75f);
}
AudioClip Applause() {
    Synth s(1.3f, 1, 133);
    Claps(s, 0, 1.2f, 50, 0.5f);
    // The fluttering wash fills the gaps between single claps and carries the fade, as the last
    // clap starts by 1.02 s.
    s.AddNoise({.start = 0,
                .length = 1.2f,
                .amp = 0.12f,
                .attack = 0.1f,
                .release = 0.5f,
                .band = 1800,
                .q = 0.8f,
                .flutterHz = 15,
                .flutter = 0.6f});
    return Done(s, 0.8f);
}
AudioClip Rimshot() {
    Synth s(1.0f, 1, 134);
    // The pairs are spelled out because a braced list in a range-for needs elements of one known
    // type. Each drum falls from 1.2 times its pitch: 216 to 180 Hz, then 156 to 130 Hz.
    for (auto [t, f] : {std::pair{0.0f, 180.0f}, std::pair{0.14f, 130.0f}}) {
        s.AddTone({.start = t,
                   .length = 0.3f,
                   .freq = f * 1.2f,
                   .freqEnd = f,
                   .glide = 0.04f,
                   .amp = 0.7f,
                   .attack = 0.001f,
                   .release = 0.06f,
                   .decay = 10});
    }
    // Boom and cymbal share the start 0.32 s, forming the final hit after the two drums.
    Boom(s, 0.32f, 140, 50, 0.3f, 0.6f);
    Crash(s, 0.32f, 0.6f, 0.35f);
    return Done(s, 0.85f);
}

// 35 to 38: pickups, purchases, unlocks and popups.
AudioClip GemSparkle() {
    Synth s(0.7f, 1, 135);
    float t = 0;
    // A major arpeggio over more than an octave. Notes start 45 ms apart and last 0.3 s, so they
    // pile up into a shimmer that ends at 0.48 s.
    for (float n : {88.0f, 92.0f, 95.0f, 100.0f, 104.0f}) {
        s.AddTone({.start = t,
                   .length = 0.3f,
                   .freq = MidiToHz(n),
                   .amp = 0.3f,
                   .attack = 0.001f,
                   .release = 0.05f,
                   .decay = 9});
        t += 0.045f;
    }
    s.AddNoise({.start = 0,
                .length = 0.4f,
                .amp = 0.05f,
                .attack = 0.02f,
                .release = 0.2f,
                .highPass = 6000,
                .flutterHz = 20,
                .flutter = 0.8f});
    return Done(s, 0.75f);
}
AudioClip Purchase() {
    Synth s(0.9f, 1, 136);
    // Two very short, high chimes play the part of jingling coins before the major chord settles
    // at 0.1 s.
    Chime(s, 0, 2800, 0.15f, 0.3f, {1.0f, 1.5f});
    Chime(s, 0.06f, 3400, 0.15f, 0.3f, {1.0f, 1.5f});
    for (float n : {84.0f, 88.0f, 91.0f}) {
        s.AddTone({.start = 0.1f,
                   .length = 0.7f,
                   .freq = MidiToHz(n),
                   .wave = Wave::Triangle,
                   .amp = 0.2f,
                   .attack = 0.002f,
                   .release = 0.15f,
                   .decay = 4});
    }
    return Done(s, 0.8f);
}
AudioClip UnlockChime() {
    Synth s(1.3f, 1, 137);
    float t = 0;
    for (float n : {72.0f, 79.0f, 84.0f, 88.0f}) {
        // The last note rings twice as long as the others, from 0.27 to 1.27 s, which just fits
        // the 1.3 s buffer. The equality test is exact because small whole numbers have exact
        // float values.
        Glock(s, t, n, n == 88.0f ? 1.0f : 0.5f, 0.35f);
        t += 0.09f;
    }
    return Done(s, 0.8f);
}
AudioClip PopupOpen() {
    Synth s(0.35f, 1, 138);
    Whoosh(s, 0, 0.2f, 500, 2500, 0.4f);
    // The pop starts 30 ms before the whoosh ends, so the window seems to snap open at the end of
    // the movement.
    s.AddTone({.start = 0.17f,
               .length = 0.07f,
               .freq = 500,
               .freqEnd = 1100,
               .amp = 0.5f,
               .attack = 0.001f,
               .release = 0.03f,
               .decay = 25});
    return Done(s, 0.65f);
}

// 39 to 46: the fighters' voices (and the training pick-me-up at 43).
AudioClip Grunt(std::uint32_t seed, float len, float pitch, float pitchEnd, Vowel from, Vowel to,
                float breath) {
    // The buffer is 0.05 s longer than the voice, and the release scales with it: Ugh, at 0.38 s,
    // gets a 0.43 s buffer and a release of about 0.13 s.
    Synth s(len + 0.05f, 1, seed);
    s.AddVoice({.start = 0,
                .length = len,
                .pitch = pitch,
                .pitchEnd = pitchEnd,
                .from = from,
                .to = to,
                .amp = 0.9f,
                .attack = 0.01f,
                .release = len * 0.35f,
                .breath = breath});
    return Done(s, 0.8f);
}
AudioClip Hup() {
    return Grunt(139, 0.18f, 130, 150, kUh, kUh, 0.15f);
}
AudioClip Hah() {
    return Grunt(140, 0.3f, 150, 120, kA, kA, 0.35f);
}
AudioClip Ugh() {
    return Grunt(141, 0.38f, 120, 85, {450, 1030, 2380}, kSchwa, 0.2f);
}
AudioClip Hoo() {
    return Grunt(142, 0.32f, 140, 190, kU, kO, 0.15f);
}
// 43: a training repetition pays out: a bright little lift.
AudioClip PowerBlip() {
    Synth s(0.35f, 1, 143);
    s.AddTone({.start = 0,
               .length = 0.08f,
               .freq = 784,
               .wave = Wave::Triangle,
               .amp = 0.45f,
               .attack = 0.002f,
               .release = 0.02f});
    // Overlaps the first note by 20 ms and jumps up by a fifth; the sine added below doubles it an
    // octave higher.
    s.AddTone({.start = 0.06f,
               .length = 0.24f,
               .freq = 1175,
               .wave = Wave::Triangle,
               .amp = 0.5f,
               .attack = 0.002f,
               .release = 0.05f,
               .decay = 9});
    s.AddTone({.start = 0.06f,
               .length = 0.2f,
               .freq = 2349,
               .amp = 0.15f,
               .attack = 0.002f,
               .release = 0.04f,
               .decay = 14});
    return Done(s, 0.7f);
}
AudioClip Laugh() {
    Synth s(0.6f, 1, 144);
    float t = 0;
    for (float p : {200.0f, 185.0f, 170.0f}) {
        // A puff of noise before each voice makes the "h" of "ha". The voice enters 25 ms later,
        // while the puff is still fading.
        s.AddNoise({.start = t,
                    .length = 0.04f,
                    .amp = 0.2f,
                    .attack = 0.005f,
                    .release = 0.02f,
                    .band = 1500,
                    .q = 1});
        // `to` is left at zero, so the vowel stays the same. Each laugh falls by a tenth, from 200
        // to 180 Hz for the first, and starts lower than the one before.
        s.AddVoice({.start = t + 0.025f,
                    .length = 0.11f,
                    .pitch = p,
                    .pitchEnd = p * 0.9f,
                    .from = kA,
                    .amp = 0.9f,
                    .attack = 0.01f,
                    .release = 0.04f,
                    .breath = 0.3f});
        t += 0.15f;
    }
    return Done(s, 0.8f);
}
AudioClip Yeah() {
    Synth s(0.6f, 1, 145);
    s.AddVoice({.start = 0,
                .length = 0.2f,
                .pitch = 140,
                .pitchEnd = 190,
                .from = kI,
                .to = kE,
                .amp = 0.8f,
                .attack = 0.015f,
                .release = 0.04f,
                .breath = 0.15f});
    // The halves are joined by a crossfade: this one attacks over 0.16 to 0.2 s, exactly while the
    // first releases. Both are at 190 Hz and on kE there, so changing one side's end pitch, vowel
    // or timing means changing the other too.
    s.AddVoice({.start = 0.16f,
                .length = 0.34f,
                .pitch = 190,
                .pitchEnd = 150,
                .from = kE,
                .to = kAe,
                .amp = 0.9f,
                .attack = 0.04f,
                .release = 0.12f,
                .breath = 0.15f});
    return Done(s, 0.8f);
}
// 46: the greeting NPC's friendly "hey!".
AudioClip Hey() {
    Synth s(0.5f, 1, 146);
    // Breath noise for the "h", overlapping the voice by 20 ms so that the two sounds join.
    s.AddNoise({.start = 0,
                .length = 0.07f,
                .amp = 0.25f,
                .attack = 0.01f,
                .release = 0.03f,
                .band = 1800,
                .q = 1});
    // Formants above those of the shared vowels, together with a pitch of 240 to 300 Hz, suggest a
    // smaller and lighter speaker than the fighters.
    s.AddVoice({.start = 0.05f,
                .length = 0.36f,
                .pitch = 240,
                .pitchEnd = 300,
                .from = {600, 2000, 2800},
                .to = {360, 2500, 3200},
                .amp = 0.9f,
                .attack = 0.02f,
                .release = 0.14f,
                .breath = 0.12f});
    return Done(s, 0.8f);
}

// 47: the win: a brassy rising fanfare over a cheering crowd.
AudioClip WinFanfare() {
    Synth s(2.4f, 1, 147);
    float t = 0;
    for (float n : {72.0f, 76.0f, 79.0f, 84.0f}) {
        // Subtracting t from the length makes all notes stop together at 1.5 s however late they
        // enter: the first lasts 1.5 s, the last 1.14 s. The chord is built up and then held as
        // one.
        s.AddTone({.start = t,
                   .length = 1.5f - t,
                   .freq = MidiToHz(n),
                   .wave = Wave::Saw,
                   .amp = 0.18f,
                   .attack = 0.015f,
                   .release = 0.35f,
                   .decay = 1.2f,
                   .lowPass = 2500,
                   .lowPassEnd = 1200});
        s.AddTone({.start = t,
                   .length = 1.5f - t,
                   .freq = MidiToHz(n + 12),
                   .wave = Wave::Triangle,
                   .amp = 0.12f,
                   .attack = 0.01f,
                   .release = 0.35f,
                   .decay = 1.5f});
        t += 0.12f;
    }
    // Timed to the entry of the fourth and highest note, at 3 * 0.12 = 0.36 s.
    Crash(s, 0.36f, 1.0f, 0.2f);
    Crowd(s, 0.2f, 1.6f, kE, kA, 1.2f, 0.35f);
    Claps(s, 0.3f, 1.4f, 30, 0.2f);
    s.Echo(0.13f, 0.25f);
    return Done(s);
}

// 48: the loss: a sad muted horn sliding down four steps.
AudioClip LoseTrombone() {
    Synth s(2.2f, 1, 148);
    const std::array<float, 4> notes = {392, 370, 349, 330};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // The first three notes last 0.34 s of their 0.38 s slots, leaving a small breath between
        // them. The last holds for 0.9 s, sags from 330 to about 304 Hz and gains vibrato; zeros
        // switch the slide and vibrato off for the rest. It ends at 2.04 s of 2.2.
        const bool last = i + 1 == notes.size();
        const float t = 0.38f * static_cast<float>(i);
        s.AddTone({.start = t,
                   .length = last ? 0.9f : 0.34f,
                   .freq = notes[i],
                   .freqEnd = last ? notes[i] * 0.92f : 0.0f,
                   .wave = Wave::Saw,
                   .amp = 0.45f,
                   .attack = 0.03f,
                   .release = last ? 0.3f : 0.06f,
                   .vibratoHz = last ? 5.0f : 0.0f,
                   .vibratoSemitones = last ? 0.35f : 0.0f,
                   .lowPass = 600,
                   .lowPassEnd = 1800});
    }
    return Done(s, 0.85f);
}

// 49: an offer opens: a magic upward shimmer.
AudioClip MagicShimmer() {
    Synth s(1.0f, 1, 149);
    // Climbs two octaves in 0.5 s and holds the top note for the last 0.1 s, over a soft major
    // seventh chord.
    s.AddTone({.start = 0,
               .length = 0.6f,
               .freq = 523,
               .freqEnd = 2093,
               .glide = 0.5f,
               .amp = 0.15f,
               .attack = 0.05f,
               .release = 0.2f});
    for (float n : {72.0f, 76.0f, 79.0f, 83.0f}) {
        s.AddTone({.start = 0,
                   .length = 0.85f,
                   .freq = MidiToHz(n),
                   .wave = Wave::Triangle,
                   .amp = 0.1f,
                   .attack = 0.1f,
                   .release = 0.35f});
    }
    Twinkles(s, 0.05f, 0.7f, 12, 0.12f);
    return Done(s, 0.75f);
}

// 50: the more-energy offer: a buzzing electric charge-up.
AudioClip PowerCharge() {
    Synth s(0.75f, 1, 150);
    s.AddTone({.start = 0,
               .length = 0.5f,
               .freq = 110,
               .freqEnd = 880,
               .wave = Wave::Saw,
               .amp = 0.35f,
               .attack = 0.02f,
               .release = 0.05f,
               .vibratoHz = 18,
               .vibratoSemitones = 0.6f,
               .lowPass = 800,
               .lowPassEnd = 5000});
    // An octave above the saw and rising the same three octaves over the same time, but with no
    // vibrato, so the saw buzzes against a steady line.
    s.AddTone({.start = 0,
               .length = 0.5f,
               .freq = 220,
               .freqEnd = 1760,
               .wave = Wave::Square,
               .amp = 0.12f,
               .attack = 0.02f,
               .release = 0.05f,
               .lowPass = 3000});
    // Pings at the square's end pitch of 1760 Hz as both sweeps begin their release, so the charge
    // seems to arrive somewhere.
    s.AddTone({.start = 0.45f,
               .length = 0.2f,
               .freq = 1760,
               .amp = 0.4f,
               .attack = 0.002f,
               .release = 0.05f,
               .decay = 15});
    return Done(s, 0.8f);
}

// 51: a new body: a whoosh, a climbing arpeggio and a ringing chord on a boom.
AudioClip BodyLevelUp() {
    Synth s(1.8f, 1, 151);
    Whoosh(s, 0, 0.45f, 400, 4000, 0.3f);
    // The sixth note starts at 0.3 s, leaving a short wait before chord and boom land together at
    // 0.38 s.
    Arpeggio(s, 0, 0.06f, {72, 76, 79, 84, 88, 91}, 0.25f, 0.3f);
    for (float n : {84.0f, 88.0f, 91.0f, 96.0f}) {
        s.AddTone({.start = 0.38f,
                   .length = 1.0f,
                   .freq = MidiToHz(n),
                   .wave = Wave::Triangle,
                   .amp = 0.16f,
                   .attack = 0.005f,
                   .release = 0.3f,
                   .decay = 2.5f});
    }
    Boom(s, 0.38f, 150, 50, 0.4f, 0.6f);
    Twinkles(s, 0.4f, 0.8f, 8, 0.1f);
    s.Echo(0.1f, 0.3f);
    return Done(s);
}

// 52: an energy ball eaten: a quick bright upward blip.
AudioClip PickupBlip() {
    Synth s(0.16f, 1, 152);
    s.AddTone({.start = 0,
               .length = 0.12f,
               .freq = 900,
               .freqEnd = 1800,
               .glide = 0.05f,
               .amp = 0.6f,
               .attack = 0.001f,
               .release = 0.03f,
               .decay = 20});
    // Picks up at 1800 Hz, the pitch the first tone is heading for, and carries the rise on to
    // 2400 Hz.
    s.AddTone({.start = 0.03f,
               .length = 0.08f,
               .freq = 1800,
               .freqEnd = 2400,
               .wave = Wave::Triangle,
               .amp = 0.2f,
               .attack = 0.001f,
               .release = 0.03f,
               .decay = 20});
    return Done(s, 0.7f);
}

// 53: growing with the power level: a short rising three-note arpeggio.
AudioClip GrowArpeggio() {
    Synth s(0.45f, 1, 153);
    Arpeggio(s, 0, 0.06f, {76, 80, 83}, 0.16f, 0.4f);
    return Done(s, 0.75f);
}

using Recipe = AudioClip (*)();
// The position in this table is the effect's id, so entries must not be reordered, and a new one
// goes at the end. The assertion below catches a wrong count but not two entries swapped.
constexpr Recipe kEffects[] = {
    FightBell,        // 0
    UiClick,          // 1
    UiPop,            // 2
    DefeatFall,       // 3
    ArenaEntry,       // 4
    Coin,             // 5
    Knockout,         // 6
    DashWhoosh,       // 7
    ThrowWhoosh,      // 8
    CountOne,         // 9
    CountTwo,         // 10
    CountThree,       // 11
    FightStab,        // 12
    PunchBag,         // 13
    PunchJab,         // 14
    PunchSnap,        // 15
    PunchDouble,      // 16
    PunchHook,        // 17
    PunchSwing,       // 18
    Smash,            // 19
    SlapA,            // 20
    SlapB,            // 21
    SlapC,            // 22
    SlapD,            // 23
    SlapE,            // 24
    SlapF,            // 25
    CrowdOoh,         // 26
    CrowdCheerShort,  // 27
    SwingBack,        // 28
    Boing,            // 29
    CrowdAah,         // 30
    MegaSlap,         // 31
    SlideWhistle,     // 32
    Applause,         // 33
    Rimshot,          // 34
    GemSparkle,       // 35
    Purchase,         // 36
    UnlockChime,      // 37
    PopupOpen,        // 38
    Hup,              // 39
    Hah,              // 40
    Ugh,              // 41
    Hoo,              // 42
    PowerBlip,        // 43
    Laugh,            // 44
    Yeah,             // 45
    Hey,              // 46
    WinFanfare,       // 47
    LoseTrombone,     // 48
    MagicShimmer,     // 49
    PowerCharge,      // 50
    BodyLevelUp,      // 51
    PickupBlip,       // 52
    GrowArpeggio,     // 53
};
static_assert(std::size(kEffects) == SynthBank::kEffectCount);

// ---- the background tracks -----------------------------------------------------------------

struct Bar {
    // Note numbers, where 12 is an octave; the tracks shift them by 12 or 24 to move a part to
    // another register.
    float bass;
    std::array<float, 3> chord;
};

// Free roaming: a bright, bouncy four-on-the-floor workout groove in F major.
AudioClip GymTrack() {
    // Time is counted in steps of a sixteenth, 16 to a bar, so eight bars run from step 0 to 127.
    // A drum pattern has one character per step.
    SynthSong song(118, 8, 200);
    const std::array<Bar, 8> bars = {{{41, {65, 69, 72}},
                                      {36, {64, 67, 72}},
                                      {38, {62, 65, 69}},
                                      {34, {62, 65, 70}},
                                      {41, {65, 69, 72}},
                                      {36, {64, 67, 72}},
                                      {34, {62, 65, 70}},
                                      {36, {64, 67, 72}}}};
    song.Crash(0, 0.12f);
    song.EveryBar("x...x...x...x...", [&](int s) { song.Kick(s, 0.9f); });
    song.EveryBar("....x.......x...", [&](int s) { song.Clap(s, 0.45f); });
    // The step passed in counts from the start of the song, not of the bar, so 64 is the first
    // step of the fifth bar and the offbeat hat changes for the second half.
    song.EveryBar("..x...x...x...x.", [&](int s) { song.Hat(s, 0.16f, s >= 64); });
    song.EveryBar("x.x.x.x.x.x.x.x.", [&](int s) { song.Hat(s, 0.07f, false); });
    for (int b = 0; b < 8; ++b) {
        const Bar& bar = bars[b];
        const int s0 = b * 16;
        for (int e = 0; e < 8; ++e) {
            // The bass jumps between root and octave on every eighth, 41, 53, 41, 53 in the first
            // bar. Lasting 1.6 of 2 steps leaves a gap that keeps it bouncing.
            song.Note(s0 + e * 2, 1.6f, bar.bass + (e % 2 == 1 ? 12.0f : 0.0f), Inst::Bass, 0.4f);
        }
        for (int off : {2, 6, 10, 14}) {
            song.Chord(s0 + off, 1.5f, {bar.chord[0], bar.chord[1], bar.chord[2]}, Inst::Pluck,
                       0.09f);
        }
        // The pad holds the chord for the whole bar an octave below the plucks, out of the bell's
        // way.
        song.Chord(s0, 16, {bar.chord[0] - 12, bar.chord[1] - 12, bar.chord[2] - 12}, Inst::Pad,
                   0.05f);
        // A bell figure on the chord tones, louder in the second half.
        const float amp = b < 4 ? 0.12f : 0.2f;
        // `at` holds the steps and `tone` the chord notes of the same figure, so both lists must
        // keep the same length.
        const std::array<int, 6> at = {0, 3, 6, 8, 10, 13};
        const std::array<int, 6> tone = {0, 1, 2, 1, 2, 0};
        for (std::size_t i = 0; i < at.size(); ++i) {
            // The root is lifted an extra octave except at the start, so the figure ends on top.
            // In the first bar it plays 77, 81, 84, 81, 84 and 89.
            const float octave = tone[i] == 0 && i > 0 ? 24.0f : 12.0f;
            song.Note(s0 + at[i], 2.5f, bar.chord[tone[i]] + octave, Inst::Bell, amp,
                      i % 2 == 0 ? -0.3f : 0.3f);
        }
    }
    // A snare run leads back to the top.
    for (int i = 0; i < 4; ++i) {
        // Fills the last four steps, 124 to 127, growing from 0.2 to 0.44. The number is tied to
        // eight bars and has to move if the length changes.
        song.Snare(124 + i, 0.2f + 0.08f * static_cast<float>(i));
    }
    return song.Finish();
}

// The battle ground: driving sixteenth arpeggios over a pumping bass in A minor.
AudioClip ArenaTrack() {
    SynthSong song(126, 8, 201);
    const std::array<Bar, 4> bars = {
        {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}}};
    song.Crash(0, 0.14f);
    song.EveryBar("x...x...x...x...", [&](int s) {
        // Of the kick's steps only 124 is dropped, which clears the last beat for the toms.
        if (s < 124) {
            song.Kick(s, 0.9f);
        }
    });
    song.EveryBar("....x.......x...", [&](int s) { song.Snare(s, 0.5f); });
    song.EveryBar("xxxxxxxxxxxxxxxx",
                  [&](int s) { song.Hat(s, s % 4 == 2 ? 0.14f : 0.06f, false); });
    song.EveryBar("..x...x...x...x.", [&](int s) { song.Hat(s, 0.1f, true); });
    for (int b = 0; b < 8; ++b) {
        // Four chords played twice to fill eight bars; the second pass differs in its lead and
        // louder arpeggio.
        const Bar& bar = bars[b % 4];
        const int s0 = b * 16;
        for (int off : {2, 6, 10, 14}) {
            // Bass notes sit between the kicks and end before the next one: a note on step 2 lasts
            // until 3.8, and the kick falls on 4. That alternation is the pumping. The low note
            // below lands on the first kick of the bar.
            song.Note(s0 + off, 1.8f, bar.bass, Inst::Bass, 0.45f);
        }
        song.Note(s0, 1.0f, bar.bass - 12, Inst::Bass, 0.3f);
        // Climbs the chord and tops it with the root another octave up: 69, 72, 76, 81 in the
        // first bar. Four notes repeat evenly in sixteen steps, so each bar starts on the root,
        // while the alternating pan spreads them sideways.
        const std::array<float, 4> arp = {bar.chord[0] + 12, bar.chord[1] + 12, bar.chord[2] + 12,
                                          bar.chord[0] + 24};
        for (int i = 0; i < 16; ++i) {
            song.Note(s0 + i, 0.9f, arp[static_cast<std::size_t>(i % 4)], Inst::Arp,
                      b < 4 ? 0.1f : 0.13f, i % 2 == 0 ? -0.35f : 0.35f);
        }
        song.Chord(s0, 3, {bar.chord[0], bar.chord[1], bar.chord[2]}, Inst::Pluck, 0.1f);
        if (b >= 4) {
            // The lead plays two long notes per bar, top chord note then middle one, each a step
            // short of half a bar so they don't run together.
            song.Note(s0, 7, bar.chord[2] + 12, Inst::Lead, 0.12f);
            song.Note(s0 + 8, 7, bar.chord[1] + 12, Inst::Lead, 0.12f);
        }
    }
    // Toms tumble into the loop point.
    for (int i = 0; i < 4; ++i) {
        // Falling toms on 50, 47, 44 and 41, one per step, in the beat the kick left free.
        song.Tom(124 + i, 50.0f - 3.0f * static_cast<float>(i), 0.5f);
    }
    return song.Finish();
}

// Boxing and slaps: a tense half-time beat with a growling ostinato and brass stabs in D minor.
AudioClip FightTrack() {
    SynthSong song(140, 8, 202);
    // The last bar is the major chord on 33, whose note 61 leans up into 62. It pulls back to the
    // first bar, so the loop seems to have to go on.
    const std::array<Bar, 8> bars = {{{38, {62, 65, 69}},
                                      {38, {62, 65, 69}},
                                      {34, {62, 65, 70}},
                                      {36, {64, 67, 72}},
                                      {38, {62, 65, 69}},
                                      {38, {62, 65, 69}},
                                      {34, {62, 65, 70}},
                                      {33, {61, 64, 69}}}};
    song.EveryBar("x.....x...x.....", [&](int s) { song.Kick(s, 1.0f); });
    // One snare in the middle of the bar, instead of two, makes the fast tempo feel half as fast,
    // while bass and hats keep pushing.
    song.EveryBar("........x.......", [&](int s) { song.Snare(s, 0.6f); });
    song.EveryBar("x.x.x.x.x.x.x.x.", [&](int s) { song.Hat(s, 0.1f, false); });
    for (int b = 0; b < 8; ++b) {
        const Bar& bar = bars[b];
        const int s0 = b * 16;
        const std::array<float, 4> riff = {0, 0, 12, 0};
        for (int i = 0; i < 16; ++i) {
            // The third note of each group of four jumps an octave: 38, 38, 50, 38. A length of
            // 0.8 step separates the repeated notes.
            song.Note(s0 + i, 0.8f, bar.bass + riff[static_cast<std::size_t>(i % 4)], Inst::Bass,
                      0.33f);
        }
        // The brass falls on steps 0 and 6, the first two kicks of the bar, so the stabs hit with
        // the drum.
        for (int off : {0, 6}) {
            song.Chord(s0 + off, 2, {bar.chord[0], bar.chord[1], bar.chord[2]}, Inst::Brass, 0.13f);
        }
        // Just the outer chord notes an octave down; leaving out the middle one keeps the low
        // strings from getting muddy.
        song.Chord(s0, 16, {bar.chord[0] - 12, bar.chord[2] - 12}, Inst::Strings, 0.1f);
        // A high ticking pulse keeps the clock in the listener's ear.
        for (int i = 0; i < 16; i += 2) {
            // The pitch stays at 86 through every chord, so it is heard as a clock and not as
            // melody. Every other tick is louder.
            song.Note(s0 + i, 0.5f, 86, Inst::Bell, i % 4 == 0 ? 0.05f : 0.03f, 0.4f);
        }
        // True for the fourth and eighth bars, so a fill closes each half. The uneven steps 12, 14
        // and 15 rush into the next bar.
        if (b % 4 == 3) {
            song.Tom(s0 + 12, 45, 0.6f);
            song.Tom(s0 + 14, 41, 0.6f);
            song.Tom(s0 + 15, 38, 0.6f);
        }
    }
    return song.Finish();
}

// The ambient bed: wind that gusts and settles, rustling leaves and the odd bird.
AudioClip NatureTrack() {
    Synth s(16.0f, 2, 203);
    // Both wind layers last the full 16 s with fades of 2.5 and 3 s, so the bed rises from silence
    // and returns to it. They lean to opposite sides and flutter at different slow rates, which
    // makes the gusts wander.
    s.AddNoise({.start = 0,
                .length = 16.0f,
                .amp = 0.5f,
                .attack = 2.5f,
                .release = 2.5f,
                .lowPass = 500,
                .flutterHz = 0.4f,
                .flutter = 0.6f,
                .pan = -0.3f});
    s.AddNoise({.start = 0,
                .length = 16.0f,
                .amp = 0.25f,
                .attack = 3.0f,
                .release = 3.0f,
                .band = 900,
                .q = 1.5f,
                .flutterHz = 0.3f,
                .flutter = 0.7f,
                .pan = 0.3f});
    // Leaves rustle from 3.5 to 7 s and from 9 to 12.5 s, on opposite sides.
    for (float g : {3.5f, 9.0f}) {
        s.AddNoise({.start = g,
                    .length = 3.5f,
                    .amp = 0.08f,
                    .attack = 1.2f,
                    .release = 1.6f,
                    .highPass = 3000,
                    .flutterHz = 6,
                    .flutter = 0.8f,
                    .pan = g < 6 ? 0.5f : -0.5f});
    }
    for (int call = 0; call < 7; ++call) {
        // Each draw has its own statement, which fixes the order of the random stream. A call
        // starts between 1.8 and 13.8 s, late enough to follow the opening fade and early enough
        // to finish inside the buffer.
        float t = 1.8f + 12.0f * s.Rand01();
        const float pan = s.Rand01() * 1.6f - 0.8f;
        const float base = 2600.0f + 1200.0f * s.Rand01();
        // Truncation makes this a whole number: a draw of 0.5 gives 1.5, cut to 1, hence three
        // chirps. They share one place and pitch so that they sound like the same bird.
        const int chirps = 2 + static_cast<int>(3.0f * s.Rand01());
        for (int c = 0; c < chirps; ++c) {
            s.AddTone({.start = t,
                       .length = 0.07f,
                       .freq = base,
                       .freqEnd = base * 1.5f,
                       .amp = 0.05f,
                       .attack = 0.005f,
                       .release = 0.03f,
                       .pan = pan});
            t += 0.11f;
        }
    }
    // Goes to Finish directly rather than through Done: the quiet ends must not be trimmed, so the
    // bed keeps its full 16 s, and the loudness limit for effects does not apply. The lower peak
    // of 0.6 keeps it in the background.
    return s.Finish(0.6f, 0.05f, false);
}

// As with the effects, the position is the id, and the assertion checks the count alone.
constexpr Recipe kTracks[] = {GymTrack, ArenaTrack, FightTrack, NatureTrack};
static_assert(std::size(kTracks) == SynthBank::kTrackCount);

// Gives Effect something lasting to refer to for an unknown id; returning a reference to a local
// clip would dangle.
const AudioClip& EmptyClip() {
    static const AudioClip empty;
    return empty;
}

}  // namespace

// The vector gets its full size before any thread starts and is not resized here, so each recipe
// can write its own slot without a lock.
SynthBank::SynthBank(unsigned threads) : effects_(std::size(kEffects)) {
    // Every recipe is independent, so they are shared out over a few threads.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // The atomic increment hands each index to exactly one thread. Whoever is free takes the
        // next, so slow recipes don't hold up a fixed share, and a thread stops once its index is
        // past the table.
        for (std::size_t e = next++; e < std::size(kEffects); e = next++) {
            effects_[e] = kEffects[e]();
        }
    };
    // Declared after the counter and `work`, so it is destroyed first. A jthread joins when
    // destroyed, which means the helpers are done before what they refer to goes away and before
    // the constructor returns with all effects ready.
    std::vector<std::jthread> helpers;
    // Counting from 1 leaves a share for the calling thread: 4 means three helpers. Both 0 and 1
    // mean no helper at all, and anything above 8 is treated as 8.
    for (unsigned k = 1; k < std::clamp(threads, 1u, 8u); ++k) {
        helpers.emplace_back(work);
    }
    work();
}

// The clip is not copied: the reference for a known id points into the bank and is good for as
// long as the bank lives. Any other id, negative ones included, yields an empty clip instead of an
// error.
const AudioClip& SynthBank::Effect(int id) const {
    if (id < 0 || id >= static_cast<int>(effects_.size())) {
        return EmptyClip();
    }
    return effects_[static_cast<std::size_t>(id)];
}

// Renders the track afresh on every call and keeps no copy, so callers should hold on to the
// result. An unknown id gives an empty Pcm16.
Pcm16 SynthBank::MakeTrack(int id) {
    if (id < 0 || id >= kTrackCount) {
        return {};
    }
    return ToStereoPcm16(kTracks[static_cast<std::size_t>(id)]());
}

}  // namespace ff
