/*
 * Builds a sound offline by adding tones, noise and voices into one float buffer, then hands it
 * over as an AudioClip. An Add call turns start and length into a span of frames, shapes a source
 * with an envelope and filters, and sums it in through Put, so layers may exceed 1 until Finish
 * scales the loudest sample to the peak. Echo and Saturate work on what the buffer holds at that
 * moment, so call order changes the sound. The noise state runs on from call to call, so the
 * random numbers also depend on that order.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace ff {

namespace {

constexpr float kFs = static_cast<float>(Synth::kSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Filter coefficients follow moving cutoffs in steps this many samples apart.
constexpr std::size_t kControlStep = 16;

// Zero-delay state-variable filter: low, band and high outputs from one state.
class Svf {
  public:
    // The cutoff stops at 0.45 of the sample rate because tan runs off to infinity at half of it;
    // the floor on q avoids dividing by zero. The filter's memory is left alone, so the cutoff can
    // move in mid-sound.
    void Set(float cutoff, float q) {
        const float fc = std::clamp(cutoff, 10.0f, 0.45f * kFs);
        const float g = std::tan(std::numbers::pi_v<float> * fc / kFs);
        k_ = 1.0f / std::max(q, 0.1f);
        a1_ = 1.0f / (1.0f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    struct Out {
        float low, band, high;
    };
    Out Run(float v0) {
        const float v3 = v0 - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        // Trapezoidal integration: the state moves to twice the new output less the old state, and
        // carries over, so one filter serves one signal.
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        // The band output is scaled to a gain of one at its centre.
        return {v2, k_ * v1, v0 - k_ * v1 - v2};
    }

  private:
    float ic1_ = 0, ic2_ = 0, a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1;
};

// Smooths the jump where a wave wraps, to cut aliasing. t is the phase in 0..1 and dt the phase
// step per sample; outside one step of the wrap the result is 0. Right at the wrap it is -1, which
// lifts a saw's -1 to the midpoint 0.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// sin(2π·phase) for phase in [0, 1): folded to a quarter turn, then a short series; the error is
// far below what a 16-bit sample can hold.
float Sine(float phase) {
    // Phase 0.6 becomes -0.4, then -0.1: the same sine, within a quarter turn where the series is
    // accurate.
    float x = phase < 0.5f ? phase : phase - 1.0f;
    if (x > 0.25f) {
        x = 0.5f - x;
    } else if (x < -0.25f) {
        x = -0.5f - x;
    }
    const float a = kTwoPi * x;
    const float a2 = a * a;
    return a * (1.0f + a2 * (-1.0f / 6.0f + a2 * (1.0f / 120.0f + a2 * (-1.0f / 5040.0f +
                                                                        a2 * (1.0f / 362880.0f)))));
}

// One subtraction is enough because callers add less than 1 to a phase below 1.
float Wrap(float phase) {
    return phase >= 1.0f ? phase - 1.0f : phase;
}

float Oscillate(Synth::Wave wave, float phase, float dt) {
    switch (wave) {
        case Synth::Wave::Sine:
            return Sine(phase);
        case Synth::Wave::Triangle:
            // Shifted so a note starts at zero and rises.
            return 4.0f * std::fabs(Wrap(phase + 0.75f) - 0.5f) - 1.0f;
        case Synth::Wave::Square: {
            const float v = phase < 0.5f ? 1.0f : -1.0f;
            return v + PolyBlep(phase, dt) - PolyBlep(Wrap(phase + 0.5f), dt);
        }
        case Synth::Wave::Saw:
            break;
    }
    return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
}

// Attack, release and exponential decay, stepped sample by sample.
class Envelope {
  public:
    Envelope(std::size_t count, float attack, float release, float decay) : count_(count) {
        const float len = static_cast<float>(count) / kFs;
        // Attack and release share a note that is too short for both.
        if (attack + release > len && attack + release > 0) {
            // A 0.1 s note with attack and release of 0.1 s each gets 0.05 s of both.
            const float s = len / (attack + release);
            attack *= s;
            release *= s;
        }
        attackFrames_ = static_cast<std::size_t>(attack * kFs);
        const auto releaseFrames = std::min(static_cast<std::size_t>(release * kFs), count);
        releaseStart_ = count - releaseFrames;
        invAttack_ = attackFrames_ > 0 ? 1.0f / static_cast<float>(attackFrames_) : 0.0f;
        invRelease_ = releaseFrames > 0 ? 1.0f / static_cast<float>(releaseFrames) : 0.0f;
        // decay is a rate per second: 5 leaves exp(-5), about 0.007, after one second.
        decayStep_ = decay > 0 ? std::exp(-decay / kFs) : 1.0f;
    }
    float Next() {
        float g = decayLevel_;
        if (index_ < attackFrames_) {
            g *= static_cast<float>(index_) * invAttack_;
        }
        if (index_ >= releaseStart_) {
            // Reaches 0 on the last sample. Next must not run more than count_ times, or the
            // unsigned subtraction wraps.
            g *= static_cast<float>(count_ - 1 - index_) * invRelease_;
        }
        decayLevel_ *= decayStep_;
        ++index_;
        return g;
    }
    // Past this point a decaying note is inaudible and need not be drawn.
    bool Faded() const { return decayLevel_ < 1e-4f; }

  private:
    std::size_t count_;
    std::size_t index_ = 0;
    std::size_t attackFrames_ = 0;
    std::size_t releaseStart_ = 0;
    float invAttack_ = 0, invRelease_ = 0;
    float decayStep_ = 1, decayLevel_ = 1;
};

// xorshift32 in -1..1: cheap, and the same on every machine.
float XorShift(std::uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s) / 2147483648.0f - 1.0f;
}

// Smooth random motion in 0..1, a new target every 1/rate seconds.
class Flutter {
  public:
    // Draws from the caller's noise state by reference, so building one shifts the noise that
    // follows, even at rate 0.
    Flutter(float rate, std::uint32_t& seed) : seed_(seed) {
        period_ = rate > 0 ? kFs / rate : 0;
        from_ = Unit();
        to_ = Unit();
    }
    // Advances by `frames` samples.
    float Next(float frames) {
        if (period_ <= 0) {
            return 1.0f;
        }
        while (pos_ >= period_) {
            pos_ -= period_;
            from_ = to_;
            to_ = Unit();
        }
        const float u = pos_ / period_;
        pos_ += frames;
        const float s = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * u);
        return from_ + (to_ - from_) * s;
    }

  private:
    float Unit() { return 0.5f + 0.5f * XorShift(seed_); }
    std::uint32_t& seed_;
    float period_ = 0, pos_ = 0, from_ = 0, to_ = 0;
};

// The log lets callers glide by exp(log * u), equal musical steps in equal time: 200 to 800 Hz
// passes 400 halfway. An unset end gives 0, no glide.
float GlideRatio(float from, float to) {
    return (to > 0 && from > 0) ? std::log(to / from) : 0.0f;
}

}  // namespace

struct Synth::PanGains {
    float left, right;
};

// Equal power: -1..1 maps to a quarter turn, so the squares of both gains add up to 1; the centre
// gives about 0.707 on each side.
Synth::PanGains Synth::Pan(float pan) {
    const float a = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    return {std::cos(a), std::sin(a)};
}

float MidiToHz(float note) {
    // Note 69 is 440 Hz and 12 semitones double it, so 81 is 880 Hz.
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

Synth::Synth(float seconds, int channels, std::uint32_t seed)
    : channels_(std::clamp(channels, 1, 2)),
      frames_(static_cast<std::size_t>(std::max(seconds, 0.0f) * kFs)),
      noise_(seed == 0 ? 0x9E3779B9u : seed),
      data_(frames_ * static_cast<std::size_t>(channels_), 0.0f) {}

// Clips to the buffer: in a 1 s synth, start 0.8 and length 0.5 yield 0.2 s. A count of 0 tells
// callers to add nothing. A negative start moves to 0 with the length unchanged.
Synth::Span Synth::SpanOf(float start, float length) const {
    const auto first = static_cast<std::size_t>(std::max(start, 0.0f) * kFs);
    if (first >= frames_ || length <= 0) {
        return {first, 0};
    }
    const auto count = static_cast<std::size_t>(length * kFs);
    return {first, std::min(count, frames_ - first)};
}

float Synth::Rand01() {
    return 0.5f + 0.5f * NextNoise();
}

float Synth::NextNoise() {
    return XorShift(noise_);
}

void Synth::Put(std::size_t frame, float value, const PanGains& pan) {
    if (channels_ == 1) {
        data_[frame] += value;
        return;
    }
    data_[frame * 2] += value * pan.left;
    data_[frame * 2 + 1] += value * pan.right;
}

void Synth::AddTone(const Tone& tone) {
    const Span span = SpanOf(tone.start, tone.length);
    if (span.count == 0) {
        return;
    }
    // Built from the clipped count, so a tone cut short by the buffer still gets its release.
    Envelope env(span.count, tone.attack, tone.release, tone.decay);
    const float glideTime = tone.glide > 0 ? tone.glide : tone.length;
    const float glideLog = GlideRatio(tone.freq, tone.freqEnd);
    const float lpEnd = tone.lowPassEnd > 0 ? tone.lowPassEnd : tone.lowPass;
    const float lpLog = GlideRatio(tone.lowPass, lpEnd);
    const PanGains pan = Pan(tone.pan);
    Svf lp;
    float phase = 0;
    float dt = 0;
    for (std::size_t i = 0; i < span.count; ++i) {
        if (i % kControlStep == 0) {
            const float t = static_cast<float>(i) / kFs;
            float f = tone.freq;
            if (glideLog != 0) {
                f *= std::exp(glideLog * std::min(t / glideTime, 1.0f));
            }
            if (tone.vibratoSemitones > 0) {
                f *= std::exp2(tone.vibratoSemitones / 12.0f *
                               std::sin(kTwoPi * tone.vibratoHz * t));
            }
            dt = std::min(f / kFs, 0.5f);
            if (tone.lowPass > 0) {
                lp.Set(tone.lowPass * std::exp(lpLog * t / tone.length), 0.707f);
            }
            // The decay factor does not rise again, so the rest can be skipped.
            if (env.Faded()) {
                break;
            }
        }
        float v = Oscillate(tone.wave, phase, dt);
        phase += dt;
        phase = Wrap(phase);
        if (tone.lowPass > 0) {
            v = lp.Run(v).low;
        }
        Put(span.first + i, v * tone.amp * env.Next(), pan);
    }
}

void Synth::AddNoise(const Noise& noise) {
    const Span span = SpanOf(noise.start, noise.length);
    if (span.count == 0) {
        return;
    }
    Envelope env(span.count, noise.attack, noise.release, noise.decay);
    Flutter flutter(noise.flutterHz, noise_);
    const float lpEnd = noise.lowPassEnd > 0 ? noise.lowPassEnd : noise.lowPass;
    const float lpLog = GlideRatio(noise.lowPass, lpEnd);
    const float bandEnd = noise.bandEnd > 0 ? noise.bandEnd : noise.band;
    const float bandLog = GlideRatio(noise.band, bandEnd);
    const PanGains pan = Pan(noise.pan);
    Svf hp, lp, bp;
    if (noise.highPass > 0) {
        hp.Set(noise.highPass, 0.707f);
    }
    float wobble = 1.0f;
    for (std::size_t i = 0; i < span.count; ++i) {
        // Measured against the clipped span, so the filter sweeps complete even if the buffer cuts
        // the noise short.
        const float u = static_cast<float>(i) / static_cast<float>(span.count);
        if (i % kControlStep == 0) {
            if (env.Faded()) {
                break;
            }
            if (noise.flutter > 0) {
                wobble = 1.0f - noise.flutter + noise.flutter * flutter.Next(kControlStep);
            }
        }
        float v = NextNoise();
        // The filters run in series, high, low, then band, and a cutoff of 0 skips its stage.
        if (noise.highPass > 0) {
            v = hp.Run(v).high;
        }
        if (noise.lowPass > 0) {
            if (i % kControlStep == 0) {
                lp.Set(noise.lowPass * std::exp(lpLog * u), 0.707f);
            }
            v = lp.Run(v).low;
        }
        if (noise.band > 0) {
            if (i % kControlStep == 0) {
                bp.Set(noise.band * std::exp(bandLog * u), noise.q);
            }
            v = bp.Run(v).band;
        }
        Put(span.first + i, v * noise.amp * wobble * env.Next(), pan);
    }
}

// A saw plus breath noise feeds three band filters side by side; their weighted sum makes the
// vowel. The filter centres slide in a straight line from one vowel to the other, the pitch by
// equal ratios.
void Synth::AddVoice(const Voice& voice) {
    const Span span = SpanOf(voice.start, voice.length);
    if (span.count == 0) {
        return;
    }
    Envelope env(span.count, voice.attack, voice.release, 0);
    // A little pitch unsteadiness keeps the buzz from sounding like a machine.
    Flutter jitter(9.0f, noise_);
    const Vowel to = voice.to.f1 > 0 ? voice.to : voice.from;
    const float pitchLog = GlideRatio(voice.pitch, voice.pitchEnd);
    constexpr float kBandwidth[3] = {90, 120, 180};
    constexpr float kGain[3] = {1.0f, 0.55f, 0.25f};
    const PanGains pan = Pan(voice.pan);
    Svf formant[3];
    float phase = 0;
    float dt = 0;
    for (std::size_t i = 0; i < span.count; ++i) {
        if (i % kControlStep == 0) {
            const float t = static_cast<float>(i) / kFs;
            const float u = static_cast<float>(i) / static_cast<float>(span.count);
            const float f[3] = {voice.from.f1 + (to.f1 - voice.from.f1) * u,
                                voice.from.f2 + (to.f2 - voice.from.f2) * u,
                                voice.from.f3 + (to.f3 - voice.from.f3) * u};
            for (int k = 0; k < 3; ++k) {
                // Q is centre over bandwidth: 900 Hz over 90 gives 10.
                formant[k].Set(f[k], f[k] / kBandwidth[k]);
            }
            float f0 = voice.pitch * std::exp(pitchLog * u);
            f0 *=
                std::exp2(voice.vibratoSemitones / 12.0f * std::sin(kTwoPi * voice.vibratoHz * t));
            // Next gives 0..1, so the pitch strays by at most 0.5 percent.
            f0 *= 1.0f + 0.01f * (jitter.Next(kControlStep) - 0.5f);
            dt = std::min(f0 / kFs, 0.5f);
        }
        const float src = Oscillate(Wave::Saw, phase, dt) + voice.breath * NextNoise();
        phase += dt;
        phase = Wrap(phase);
        float v = 0;
        for (int k = 0; k < 3; ++k) {
            v += kGain[k] * formant[k].Run(src).band;
        }
        Put(span.first + i, v * voice.amp * env.Next(), pan);
    }
}

void Synth::Echo(float delay, float feedback) {
    const auto d = static_cast<std::size_t>(std::max(delay, 0.0f) * kFs);
    if (d == 0 || d >= frames_) {
        return;
    }
    const std::size_t step = d * static_cast<std::size_t>(channels_);
    // Going forward in place, it reads samples that already hold echoes, so feedback 0.5 repeats
    // at 0.5, 0.25, 0.125. The step counts whole frames, so left echoes into left. Echoes past the
    // end of the buffer are lost.
    for (std::size_t i = step; i < data_.size(); ++i) {
        data_[i] += feedback * data_[i - step];
    }
}

void Synth::Saturate(float drive) {
    if (drive <= 0) {
        return;
    }
    // Scales so that an input of 1 stays 1; louder input can end slightly above it, at drive 2 up
    // to about 1.04.
    const float norm = 1.0f / std::tanh(drive);
    for (float& v : data_) {
        v = std::tanh(drive * v) * norm;
    }
}

AudioClip Synth::Finish(float peak, float fade, bool trimTail) {
    const auto ch = static_cast<std::size_t>(channels_);
    float loudest = 0;
    for (float v : data_) {
        loudest = std::max(loudest, std::fabs(v));
    }
    std::size_t frames = frames_;
    if (trimTail && loudest > 0) {
        const float floor = loudest * 1e-3f;
        while (frames > 0) {
            const float* f = &data_[(frames - 1) * ch];
            if (std::fabs(f[0]) > floor || std::fabs(f[ch - 1]) > floor) {
                break;
            }
            --frames;
        }
    }
    data_.resize(frames * ch);
    // At most half the clip, so the fades in and out do not overlap.
    const std::size_t fadeFrames =
        std::min(static_cast<std::size_t>(std::max(fade, 0.0f) * kFs), frames / 2);
    for (std::size_t i = 0; i < fadeFrames; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fadeFrames);
        for (std::size_t c = 0; c < ch; ++c) {
            data_[i * ch + c] *= g;
            data_[(frames - 1 - i) * ch + c] *= g;
        }
    }
    if (loudest > 0) {
        // Measured again, because the fades may have lowered the loudest sample; if they left
        // nothing, the gain is 0 rather than a division by zero.
        float after = 0;
        for (float v : data_) {
            after = std::max(after, std::fabs(v));
        }
        const float gain = after > 0 ? std::clamp(peak, 0.0f, 1.0f) / after : 0.0f;
        for (float& v : data_) {
            v *= gain;
        }
    }
    AudioClip clip;
    clip.sampleRate = kSampleRate;
    clip.channels = channels_;
    // The samples move out and the synth is left with no frames, so later Add calls find an empty
    // span and do nothing.
    clip.samples = std::move(data_);
    data_.clear();
    frames_ = 0;
    return clip;
}

}  // namespace ff
