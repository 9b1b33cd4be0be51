/*
 * Measures synthesised sounds to check what a listener would notice: level, pitch, length, clean
 * ends and whether two sounds can be told apart. Mono reduces a clip to one channel of floats, and
 * Rms, Brightness and Similarity turn that into numbers to hold against limits. Effects come from
 * the shared bank and tracks from a list made on first use, so the tests share one set of sounds.
 * The last two tests drive Synth directly with a single tone of known pitch and length.
 */
#include "engine/audio/Synth.h"
#include "engine/audio/SynthBank.h"

#include <gtest/gtest.h>

#include "tests/engine/audio/SharedBank.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using ff::AudioClip;
using ff::SynthBank;

using fftest::Bank;

// The tracks as made for the device, read back as floats.
AudioClip AsFloats(const ff::Pcm16& pcm) {
    AudioClip c;
    c.sampleRate = pcm.sampleRate;
    c.channels = 2;
    for (std::int16_t s : pcm.samples) {
        // Dividing by 32767 maps the largest positive sample to exactly 1. A sample of -32768
        // would come out just beyond -1 and fail the peak check in ExpectCleanPcm.
        c.samples.push_back(static_cast<float>(s) / 32767.f);
    }
    return c;
}

const std::vector<ff::Pcm16>& Tracks() {
    // Index and track id are the same, because the loop starts at 0 and skips nothing.
    static const std::vector<ff::Pcm16> tracks = [] {
        std::vector<ff::Pcm16> made;
        for (int id = 0; id < SynthBank::kTrackCount; ++id) {
            made.push_back(SynthBank::MakeTrack(id));
        }
        return made;
    }();
    return tracks;
}

// Left channel (or the only one) as a mono view.
std::vector<float> Mono(const AudioClip& c) {
    std::vector<float> out(c.Frames());
    for (std::size_t f = 0; f < out.size(); ++f) {
        out[f] = c.samples[f * static_cast<std::size_t>(c.channels)];
    }
    return out;
}

double Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    // An empty range gives 0 instead of a division by zero.
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Zero crossings per second / 2: the pitch of a tone, the brightness of a noise.
double Brightness(const std::vector<float>& s, std::size_t from, std::size_t to) {
    // Counts sign changes between neighbours, with 0 taken as positive, so silence scores 0. A
    // tone crosses twice per wave: 440 Hz over 0.5 s gives about 440 crossings, and 440 * 44100 /
    // 2 / 22049 is about 440. The rate is fixed here, so a clip at another rate would be misread.
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        crossings += (s[i - 1] < 0) != (s[i] < 0);
    }
    return to > from + 1 ? crossings * 44100.0 / 2.0 / static_cast<double>(to - from - 1) : 0.0;
}

double Brightness(const AudioClip& c) {
    const auto m = Mono(c);
    return Brightness(m, 0, m.size());
}

// Normalised correlation at zero lag over the common length.
double Similarity(const std::vector<float>& a, const std::vector<float>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += static_cast<double>(a[i]) * b[i];
        aa += static_cast<double>(a[i]) * a[i];
        bb += static_cast<double>(b[i]) * b[i];
    }
    // The result lies between 0 and 1. The absolute value makes an upside-down copy count as
    // alike, and a silent clip gives 0. A copy shifted in time may go unnoticed.
    return aa > 0 && bb > 0 ? std::fabs(ab) / std::sqrt(aa * bb) : 0.0;
}

void ExpectCleanPcm(const AudioClip& c, const std::string& what) {
    EXPECT_EQ(c.sampleRate, 44100) << what;
    EXPECT_TRUE(c.channels == 1 || c.channels == 2) << what;
    // A failed ASSERT leaves this helper only, and the calling test goes on. This one also guards
    // the indexing of the first and last samples below.
    ASSERT_GT(c.Frames(), 0u) << what;
    float peak = 0;
    for (float v : c.samples) {
        ASSERT_TRUE(std::isfinite(v)) << what;
        peak = std::max(peak, std::fabs(v));
    }
    EXPECT_LE(peak, 1.0f) << what << " clips";
    EXPECT_GT(peak, 0.1f) << what << " is nearly silent";
    // Faded ends: no click when the sound starts, stops or loops.
    for (int ch = 0; ch < c.channels; ++ch) {
        EXPECT_LT(std::fabs(c.samples[static_cast<std::size_t>(ch)]), 1e-3f) << what;
        // Counts back from the end, so for stereo it covers the right and then the left sample of
        // the last frame.
        EXPECT_LT(std::fabs(c.samples[c.samples.size() - 1 - static_cast<std::size_t>(ch)]), 1e-3f)
            << what;
    }
}

TEST(SynthBank, EveryEffectIsAShortCleanAudibleClip) {
    for (int id = 0; id < SynthBank::kEffectCount; ++id) {
        const AudioClip& c = Bank().Effect(id);
        ExpectCleanPcm(c, "effect " + std::to_string(id));
        EXPECT_GE(c.Seconds(), 0.03f) << id;
        EXPECT_LE(c.Seconds(), 3.0f) << id;
    }
    // Ids outside the range give an empty clip.
    EXPECT_EQ(Bank().Effect(SynthBank::kEffectCount).Frames(), 0u);
    EXPECT_EQ(Bank().Effect(-1).Frames(), 0u);
    EXPECT_EQ(SynthBank::MakeTrack(SynthBank::kTrackCount).Frames(), 0u);
    EXPECT_EQ(SynthBank::MakeTrack(-1).Frames(), 0u);
}

TEST(SynthBank, NoTwoEffectsSoundAlike) {
    std::vector<std::vector<float>> mono;
    for (int id = 0; id < SynthBank::kEffectCount; ++id) {
        mono.push_back(Mono(Bank().Effect(id)));
    }
    for (std::size_t a = 0; a < mono.size(); ++a) {
        // Starting at a + 1 compares each pair once and no clip with itself.
        for (std::size_t b = a + 1; b < mono.size(); ++b) {
            EXPECT_LT(Similarity(mono[a], mono[b]), 0.9) << "effects " << a << " and " << b;
        }
    }
}

// Each id sounds like its moment in the game: thuds are dark, slaps and pickups bright,
// level-ups climb, the loss sinks and the countdown rises towards "Fight!".
TEST(SynthBank, EffectsMatchTheirMoments) {
    for (int thud : {6, 13, 14, 15, 16, 17, 18, 19}) {
        EXPECT_LT(Brightness(Bank().Effect(thud)), 1000) << "punch " << thud << " is not a thud";
    }
    for (int slap = 20; slap <= 25; ++slap) {
        EXPECT_GT(Brightness(Bank().Effect(slap)), 3000) << "slap " << slap << " is dull";
    }
    for (int blip : {5, 35, 43, 52}) {
        EXPECT_GT(Brightness(Bank().Effect(blip)), 1000) << "pickup " << blip << " is dull";
    }
    // Sets the first third of an effect against its last. A rise needs over 10% more brightness
    // and a fall over 5% less, so small wobbles do not count.
    const auto thirds = [](int id) {
        const auto m = Mono(Bank().Effect(id));
        return std::pair{Brightness(m, 0, m.size() / 3), Brightness(m, 2 * m.size() / 3, m.size())};
    };
    for (int rising : {7, 43, 50, 51, 52, 53}) {
        const auto [first, last] = thirds(rising);
        EXPECT_GT(last, first * 1.1) << "effect " << rising << " does not rise";
    }
    for (int falling : {3, 8, 32, 48}) {
        const auto [first, last] = thirds(falling);
        EXPECT_LT(last, first * 0.95) << "effect " << falling << " does not fall";
    }
    // Shown 3, 2, 1: ids 11, 10, 9.
    EXPECT_LT(Brightness(Bank().Effect(11)), Brightness(Bank().Effect(10)));
    EXPECT_LT(Brightness(Bank().Effect(10)), Brightness(Bank().Effect(9)));
    EXPECT_LT(Bank().Effect(1).Seconds(), 0.1f) << "a button click must be short";
    EXPECT_GT(Bank().Effect(47).Seconds(), 1.0f) << "the win deserves a moment";
    EXPECT_GT(Bank().Effect(48).Seconds(), 1.0f) << "so does the loss";
}

TEST(SynthBank, TracksLoopWithoutACut) {
    std::vector<std::vector<float>> mono;
    for (int id = 0; id < SynthBank::kTrackCount; ++id) {
        const AudioClip c = AsFloats(Tracks()[static_cast<std::size_t>(id)]);
        const std::string what = "track " + std::to_string(id);
        ExpectCleanPcm(c, what);
        EXPECT_GE(c.Seconds(), 8.0f) << what;
        EXPECT_LE(c.Seconds(), 25.0f) << what;
        // The end fade must not chop a sounding note: the music is already quiet there.
        const auto m = Mono(c);
        // The tail is 882 frames, the last 20 ms, and has to stay below a tenth of the level of
        // the whole track.
        const std::size_t tail = 44100 / 50;
        EXPECT_LT(Rms(m, m.size() - tail, m.size()), 0.1 * Rms(m, 0, m.size())) << what;
        mono.push_back(m);
    }
    for (std::size_t a = 0; a < mono.size(); ++a) {
        for (std::size_t b = a + 1; b < mono.size(); ++b) {
            EXPECT_LT(Similarity(mono[a], mono[b]), 0.5) << "tracks " << a << " and " << b;
        }
    }
}

TEST(SynthBank, SameSoundsEveryTime) {
    // The bank is built on several threads; a shared random source would show up here.
    const SynthBank again;
    for (int id = 0; id < SynthBank::kEffectCount; ++id) {
        // Samples are compared exactly, with no tolerance, so a single differing value fails.
        EXPECT_EQ(again.Effect(id).samples, Bank().Effect(id).samples) << "effect " << id;
    }
    for (int id = 0; id < SynthBank::kTrackCount; ++id) {
        EXPECT_EQ(SynthBank::MakeTrack(id).samples, Tracks()[static_cast<std::size_t>(id)].samples)
            << "track " << id;
    }
}

TEST(Synth, TonesLandAtTheirPitchAndSide) {
    ff::Synth s(0.5f, 2, 7);
    // A pan of -1 puts the tone wholly on the left, and Finish brings its peak from 0.5 to 0.8.
    // The last argument of Finish is false, and the length stays at 0.5 s, which is 22050 frames.
    s.AddTone({.start = 0, .length = 0.5f, .freq = 440, .amp = 0.5f, .pan = -1});
    const AudioClip c = s.Finish(0.8f, 0.005f, false);
    ASSERT_EQ(c.Frames(), 22050u);
    std::vector<float> left(c.Frames()), right(c.Frames());
    for (std::size_t f = 0; f < c.Frames(); ++f) {
        left[f] = c.samples[2 * f];
        right[f] = c.samples[2 * f + 1];
    }
    EXPECT_NEAR(Brightness(left, 0, left.size()), 440, 10);
    EXPECT_NEAR(*std::max_element(left.begin(), left.end()), 0.8f, 1e-4f);
    EXPECT_LT(Rms(right, 0, right.size()), 1e-4);
}

TEST(Synth, FinishTrimsTheSilentTail) {
    ff::Synth s(1.0f, 1, 7);
    s.AddTone({.start = 0, .length = 0.2f, .freq = 300, .amp = 0.5f});
    // With true as the last argument the 0.8 s of silence after the tone is cut, leaving about 0.2
    // s of the 1 s buffer.
    const AudioClip c = s.Finish(0.5f, 0.003f, true);
    EXPECT_NEAR(c.Seconds(), 0.2f, 0.01f);
}

}  // namespace
