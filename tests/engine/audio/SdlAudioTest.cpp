#include "engine/audio/SdlAudio.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include "tests/engine/audio/SharedBank.h"

#include <memory>

namespace {

using ff::AudioSourceKind;
using ff::SdlAudio;
using ff::SynthBank;

using fftest::Bank;

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override { ff::Log::AddSink(log_); }
    void TearDown() override { ff::Log::RemoveSink(log_); }
    std::shared_ptr<ff::CaptureSink> log_ = std::make_shared<ff::CaptureSink>();
};

TEST_F(SdlAudioTest, PlaysEffectsAndTracksOnTheDummyDevice) {
    SdlAudio audio(Bank(), "dummy");
    ASSERT_TRUE(audio.IsOpen()) << (log_->Lines().empty() ? "" : log_->Lines().front());
    audio.SetVolume(AudioSourceKind::Music, 0.3f);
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

TEST_F(SdlAudioTest, WithoutADeviceItSaysSoOnceAndGoesOnSilent) {
    SdlAudio audio(Bank(), "no-such-driver");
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
        SdlAudio first(Bank(), "dummy");
        ASSERT_TRUE(first.IsOpen());
        SdlAudio second(Bank(), "dummy");
        EXPECT_FALSE(second.IsOpen());
        second.PlayEffect(1);
        EXPECT_EQ(log_->Lines().size(), 1u);
        EXPECT_TRUE(log_->Contains("already in use"));
        first.PlayEffect(1);
    }
    SdlAudio again(Bank(), "dummy");
    EXPECT_TRUE(again.IsOpen()) << "the mixer is free again once its owner is gone";
}

}  // namespace
