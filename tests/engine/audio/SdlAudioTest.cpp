#include "engine/audio/SdlAudio.h"
#include "engine/audio/SoundMaker.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include "tests/engine/audio/SharedBank.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace {

using ff::AudioSourceKind;
using ff::SdlAudio;
using ff::SynthBank;

using fftest::Bank;

// A stand-in track: `seconds` of a quiet square wave.
ff::Pcm16 Beep(float seconds) {
    ff::Pcm16 pcm;
    const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(pcm.sampleRate));
    for (std::size_t f = 0; f < frames; ++f) {
        const std::int16_t v = (f / 50) % 2 == 0 ? 2000 : -2000;
        pcm.samples.push_back(v);
        pcm.samples.push_back(v);
    }
    return pcm;
}

// Waits (up to a second) for the device to play what it was given.
template <typename Pred>
bool Eventually(Pred done) {
    for (int i = 0; i < 100 && !done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override { ff::Log::AddSink(log_); }
    void TearDown() override { ff::Log::RemoveSink(log_); }
    std::shared_ptr<ff::CaptureSink> log_ = std::make_shared<ff::CaptureSink>();
};

TEST_F(SdlAudioTest, PlaysEffectsAndTracksOnTheDummyDevice) {
    SdlAudio audio("dummy");
    ASSERT_TRUE(audio.IsOpen()) << (log_->Lines().empty() ? "" : log_->Lines().front());
    audio.PlayEffect(3);  // before the effects are made: not heard
    audio.SetEffects(Bank());
    audio.SetVolume(AudioSourceKind::Music, 0.3f);
    for (int id = 0; id < SynthBank::kTrackCount; ++id) {
        audio.SetTrack(id, Beep(1.f));
    }
    audio.PlayMusic(SynthBank::kTrackGym);
    audio.PlayAmbient(SynthBank::kTrackNature);
    // More effects than channels: the oldest make room.
    for (int i = 0; i < 40; ++i) {
        audio.PlayEffect(i % SynthBank::kEffectCount, 0.5f);
    }
    audio.SetVolume(AudioSourceKind::Effects, 0.2f);
    EXPECT_EQ(audio.MusicTrack(), SynthBank::kTrackGym);
    EXPECT_EQ(audio.AmbientTrack(), SynthBank::kTrackNature);
    audio.PlayMusic(SynthBank::kTrackFight);
    EXPECT_EQ(audio.MusicTrack(), SynthBank::kTrackFight);
    audio.StopEffects();
    audio.StopMusic();
    EXPECT_FALSE(audio.MusicTrack());
    EXPECT_TRUE(log_->Lines().empty());
}

TEST_F(SdlAudioTest, ATrackAskedForBeforeItIsMadeStartsWhenItComes) {
    SdlAudio audio("dummy");
    ASSERT_TRUE(audio.IsOpen());
    // Played once, so the source lets go of it when it has sounded to its end.
    audio.PlayMusic(SynthBank::kTrackGym, false);
    audio.PlayAmbient(SynthBank::kTrackNature, false);
    EXPECT_EQ(audio.MusicTrack(), SynthBank::kTrackGym) << "the source waits for it";
    audio.SetTrack(SynthBank::kTrackArena, Beep(0.05f));
    EXPECT_EQ(audio.MusicTrack(), SynthBank::kTrackGym) << "another track does not start it";
    audio.SetTrack(SynthBank::kTrackGym, Beep(0.05f));
    EXPECT_TRUE(Eventually([&] { return !audio.MusicTrack(); })) << "it never played through";
    EXPECT_EQ(audio.AmbientTrack(), SynthBank::kTrackNature) << "the ambient still waits";

    // Stopped before it came: it stays silent.
    audio.StopAmbient();
    audio.SetTrack(SynthBank::kTrackNature, Beep(0.05f));
    EXPECT_FALSE(audio.AmbientTrack());
    audio.PlayAmbient(SynthBank::kTrackNature, false);
    EXPECT_TRUE(Eventually([&] { return !audio.AmbientTrack(); }));
    EXPECT_TRUE(log_->Lines().empty());
}

// The window game opens its device after the first frame: what the game asked for until then
// plays once the tracks come, and a device opened twice stays as the first opening left it.
TEST_F(SdlAudioTest, OpenedLaterItStartsWhatItWasAskedForWhileClosed) {
    SdlAudio audio("dummy", SdlAudio::Opening::Later);
    EXPECT_FALSE(audio.IsOpen());
    audio.PlayMusic(SynthBank::kTrackGym, false);
    audio.PlayAmbient(SynthBank::kTrackNature);
    audio.StopAmbient();
    EXPECT_EQ(audio.MusicTrack(), SynthBank::kTrackGym);
    audio.Open();
    ASSERT_TRUE(audio.IsOpen());
    audio.Open();
    EXPECT_TRUE(audio.IsOpen());
    EXPECT_EQ(audio.MusicTrack(), SynthBank::kTrackGym) << "the source waits for it";
    audio.SetTrack(SynthBank::kTrackNature, Beep(0.05f));
    EXPECT_FALSE(audio.AmbientTrack()) << "stopped before the opening, it stays silent";
    audio.SetTrack(SynthBank::kTrackGym, Beep(0.05f));
    EXPECT_TRUE(Eventually([&] { return !audio.MusicTrack(); })) << "it never played through";
    EXPECT_TRUE(log_->Lines().empty());
}

TEST(SoundMaker, MakesTheEffectsThenEveryTrackOnceMusicFirst) {
    ff::SoundMaker maker;
    std::unique_ptr<SynthBank> effects;
    std::vector<ff::SoundMaker::Track> tracks;
    for (int i = 0; i < 3000 && tracks.size() < SynthBank::kTrackCount; ++i) {
        if (auto bank = maker.TakeEffects()) {
            EXPECT_FALSE(effects) << "the effects come once";
            EXPECT_TRUE(tracks.empty()) << "the effects come first";
            effects = std::move(bank);
        }
        for (ff::SoundMaker::Track& t : maker.TakeTracks()) {
            tracks.push_back(std::move(t));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(effects);
    EXPECT_EQ(effects->Effect(52).samples, Bank().Effect(52).samples);
    ASSERT_EQ(tracks.size(), static_cast<std::size_t>(SynthBank::kTrackCount));
    std::vector<int> ids;
    for (const ff::SoundMaker::Track& t : tracks) {
        ids.push_back(t.id);
    }
    EXPECT_EQ(ids.front(), SynthBank::kTrackGym) << "free roaming's music comes first";
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3})) << "every track, once";
    EXPECT_EQ(tracks.front().pcm.samples, SynthBank::MakeTrack(SynthBank::kTrackGym).samples);
    EXPECT_FALSE(maker.TakeEffects());
    EXPECT_TRUE(maker.TakeTracks().empty());
}

TEST_F(SdlAudioTest, WithoutADeviceItSaysSoOnceAndGoesOnSilent) {
    SdlAudio audio("no-such-driver");
    EXPECT_FALSE(audio.IsOpen());
    audio.PlayMusic(SynthBank::kTrackArena);
    audio.PlayEffect(12);
    audio.SetVolume(AudioSourceKind::Effects, 0.5f);
    audio.StopEffects();
    EXPECT_EQ(audio.MusicTrack(), SynthBank::kTrackArena) << "the silent player keeps its state";
    ASSERT_EQ(log_->Lines().size(), 1u);
    EXPECT_TRUE(log_->Contains("audio: no sound device"));
}

TEST_F(SdlAudioTest, OnlyOnePlayerOwnsTheMixer) {
    {
        SdlAudio first("dummy");
        ASSERT_TRUE(first.IsOpen());
        SdlAudio second("dummy");
        EXPECT_FALSE(second.IsOpen());
        second.PlayEffect(1);
        EXPECT_EQ(log_->Lines().size(), 1u);
        EXPECT_TRUE(log_->Contains("already in use"));
        first.PlayEffect(1);
    }
    SdlAudio again("dummy");
    EXPECT_TRUE(again.IsOpen()) << "the mixer is free again once its owner is gone";
}

}  // namespace
