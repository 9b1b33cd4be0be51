/*
 * Plays effects and tracks through SDL's dummy device and checks how the player works with tracks
 * that are made outside it. PlayMusic and PlayAmbient note which track a source wants,
 * MissingTracks names those still to be made, and SetTrack hands one over, which starts a source
 * waiting for it. A source lets go of its track when it stops, changes to another or, played once,
 * reaches the end. SoundMaker is tested on its own: Make asks for a track, and finished sounds are
 * collected by polling.
 */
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
        // The sign flips every 50 frames, so one wave takes 100 frames, or 441 Hz at a rate of
        // 44100. Each frame stores the value twice, for left and right.
        const std::int16_t v = (f / 50) % 2 == 0 ? 2000 : -2000;
        pcm.samples.push_back(v);
        pcm.samples.push_back(v);
    }
    return pcm;
}

// Waits (up to a second) for the device to play what it was given.
template <typename Pred>
bool Eventually(Pred done) {
    // 100 sleeps of 10 ms make up the second. done is asked once more after the loop, so a change
    // during the last sleep counts; it has to give the same answer when asked again.
    for (int i = 0; i < 100 && !done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

class SdlAudioTest : public ::testing::Test {
  protected:
    // The sink is created with the fixture, before SetUp runs, and each test gets its own, so a
    // check for an empty log sees no lines from an earlier test.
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
    audio.PlayMusic(SynthBank::kTrackGym);
    audio.PlayAmbient(SynthBank::kTrackNature);
    audio.SetTrack(SynthBank::kTrackGym, Beep(1.f));
    audio.SetTrack(SynthBank::kTrackNature, Beep(1.f));
    // More effects than channels: the oldest make room.
    for (int i = 0; i < 40; ++i) {
        audio.PlayEffect(i % SynthBank::kEffectCount, 0.5f);
    }
    audio.SetVolume(AudioSourceKind::Effects, 0.2f);
    EXPECT_EQ(audio.MusicTrack(), SynthBank::kTrackGym);
    EXPECT_EQ(audio.AmbientTrack(), SynthBank::kTrackNature);
    // No sound is supplied for this track in the test; MusicTrack gives the track asked for, heard
    // or not.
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

    // Stopped before it came: it stays silent, and is made again when it is asked for again.
    audio.StopAmbient();
    // No source waits for the track now, so the data is not kept: the next PlayAmbient finds it
    // missing and it must be supplied a second time.
    audio.SetTrack(SynthBank::kTrackNature, Beep(0.05f));
    EXPECT_FALSE(audio.AmbientTrack());
    audio.PlayAmbient(SynthBank::kTrackNature, false);
    EXPECT_EQ(audio.MissingTracks(), std::vector<int>{SynthBank::kTrackNature});
    audio.SetTrack(SynthBank::kTrackNature, Beep(0.05f));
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
    // The stop cancels the request made just before, so after the opening only the music is still
    // waiting.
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

// Tracks are made only while a source holds them: a scene's track is made when the scene
// asks for it and let go when the next scene plays another.
TEST_F(SdlAudioTest, KeepsOnlyTheTracksItsSourcesHold) {
    SdlAudio audio("dummy");
    ASSERT_TRUE(audio.IsOpen());
    EXPECT_TRUE(audio.MissingTracks().empty());
    audio.PlayMusic(SynthBank::kTrackGym);
    audio.PlayAmbient(SynthBank::kTrackNature);
    EXPECT_EQ(audio.MissingTracks(),
              (std::vector<int>{SynthBank::kTrackGym, SynthBank::kTrackNature}));
    audio.SetTrack(SynthBank::kTrackGym, Beep(1.f));
    audio.SetTrack(SynthBank::kTrackNature, Beep(1.f));
    EXPECT_TRUE(audio.MissingTracks().empty());

    // Changing to the fight's track releases the gym's sound, which is why going back reports the
    // gym's as missing again. The fight's track has left the list by then, since no source wants
    // it any more.
    audio.PlayMusic(SynthBank::kTrackFight);
    EXPECT_EQ(audio.MissingTracks(), std::vector<int>{SynthBank::kTrackFight});
    audio.PlayMusic(SynthBank::kTrackGym);
    EXPECT_EQ(audio.MissingTracks(), std::vector<int>{SynthBank::kTrackGym})
        << "let go while the fight's track was asked for";
    audio.SetTrack(SynthBank::kTrackGym, Beep(1.f));
    audio.PlayAmbient(SynthBank::kTrackNature);
    EXPECT_TRUE(audio.MissingTracks().empty()) << "a source starting its own track again keeps it";
    // Stopping and playing differs from playing again: the stop releases the sound even though the
    // same track is asked for next.
    audio.StopAmbient();
    audio.PlayAmbient(SynthBank::kTrackNature);
    EXPECT_EQ(audio.MissingTracks(), std::vector<int>{SynthBank::kTrackNature})
        << "let go when its source stopped";
    EXPECT_TRUE(log_->Lines().empty());
}

TEST(SoundMaker, MakesTheEffectsFirstThenEachTrackAskedForOnce) {
    ff::SoundMaker maker;
    // Five calls leave two tracks to make: the repeat is ignored while the first is still
    // outstanding, and the count and -1 lie outside the valid ids.
    maker.Make(SynthBank::kTrackFight);
    maker.Make(SynthBank::kTrackFight);
    maker.Make(SynthBank::kTrackGym);
    maker.Make(SynthBank::kTrackCount);
    maker.Make(-1);
    std::unique_ptr<SynthBank> effects;
    std::vector<ff::SoundMaker::Track> tracks;
    // The sounds are not ready at once, so the test polls for up to 3000 rounds of 10 ms, about 30
    // s, and stops as soon as both tracks are in.
    for (int i = 0; i < 3000 && tracks.size() < 2; ++i) {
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
    // Ends the test before effects is dereferenced, in case the wait ran out.
    ASSERT_TRUE(effects);
    EXPECT_EQ(effects->Effect(52).samples, Bank().Effect(52).samples);
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[0].id, SynthBank::kTrackFight) << "in the order asked for";
    EXPECT_EQ(tracks[1].id, SynthBank::kTrackGym) << "the second ask for the fight's is not made";
    // Equal samples show that a track from the maker is the same as one made directly.
    EXPECT_EQ(tracks[1].pcm.samples, SynthBank::MakeTrack(SynthBank::kTrackGym).samples);
    EXPECT_FALSE(maker.TakeEffects());

    // Taken, a track is made again when it is asked for again.
    maker.Make(SynthBank::kTrackGym);
    std::vector<ff::SoundMaker::Track> again;
    for (int i = 0; i < 3000 && again.empty(); ++i) {
        again = maker.TakeTracks();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].id, SynthBank::kTrackGym);
}

TEST_F(SdlAudioTest, WithoutADeviceItSaysSoOnceAndGoesOnSilent) {
    SdlAudio audio("no-such-driver");
    EXPECT_FALSE(audio.IsOpen());
    audio.PlayMusic(SynthBank::kTrackArena);
    audio.PlayEffect(12);
    audio.SetVolume(AudioSourceKind::Effects, 0.5f);
    audio.StopEffects();
    EXPECT_EQ(audio.MusicTrack(), SynthBank::kTrackArena) << "the silent player keeps its state";
    // One line in all: the failed opening is reported, and the calls made after it add nothing.
    ASSERT_EQ(log_->Lines().size(), 1u);
    EXPECT_TRUE(log_->Contains("audio: no sound device"));
}

TEST_F(SdlAudioTest, OnlyOnePlayerOwnsTheMixer) {
    {
        // The inner block ends the life of both players before the last one is made, which frees
        // the mixer.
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
