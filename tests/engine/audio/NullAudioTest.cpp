/*
 * Checks an audio player that keeps a record of what it was asked to do: effects played, tracks
 * started and stopped, and volumes set. Accepted calls change the current state and add an entry,
 * and the tests read both back. Music and ambient are separate sources, and a call with an unknown
 * id leaves state and record as they were.
 */
#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using ff::AudioSourceKind;
using ff::NullAudio;
using ff::SynthBank;

TEST(NullAudio, RecordsEffectsInOrderWithTheirLoudness) {
    NullAudio audio;
    audio.SetVolume(AudioSourceKind::Effects, 0.5f);
    audio.PlayEffect(3);
    audio.PlayEffect(19, 0.5f);
    audio.PlayEffect(3, 4.0f);
    // Sound switched off: effects still play, silently.
    audio.SetVolume(AudioSourceKind::Effects, 0.0f);
    audio.PlayEffect(52);
    audio.StopEffects();

    EXPECT_EQ(audio.EffectIds(), (std::vector<int>{3, 19, 3, 52}));
    const auto& e = audio.Effects();
    ASSERT_EQ(e.size(), 4u);
    // An entry keeps the loudness of the moment it was played, source volume times scale: 0.5 here
    // although the volume is 0 by now, and 0.5 * 0.5 = 0.25 for the next.
    EXPECT_FLOAT_EQ(e[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(e[1].volumeScale, 0.5f);
    EXPECT_FLOAT_EQ(e[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(e[2].volumeScale, 1.0f) << "a scale above 1 would clip";
    EXPECT_FLOAT_EQ(e[3].volume, 0.0f);
    EXPECT_EQ(audio.EffectStops(), 1);

    audio.ClearRecord();
    EXPECT_TRUE(audio.Effects().empty());
    EXPECT_EQ(audio.EffectStops(), 0);
}

TEST(NullAudio, TracksRestartAndStopPerSource) {
    NullAudio audio;
    EXPECT_FALSE(audio.MusicTrack());
    audio.PlayMusic(SynthBank::kTrackGym);
    audio.PlayAmbient(SynthBank::kTrackNature);
    audio.PlayMusic(SynthBank::kTrackArena);
    audio.PlayMusic(SynthBank::kTrackArena, false);
    EXPECT_EQ(audio.MusicTrack(), SynthBank::kTrackArena);
    EXPECT_EQ(audio.AmbientTrack(), SynthBank::kTrackNature);
    audio.StopMusic();
    EXPECT_FALSE(audio.MusicTrack());
    EXPECT_EQ(audio.AmbientTrack(), SynthBank::kTrackNature) << "ambient is its own source";

    // Three plays and one stop make four music entries; the stop is the one without a track id.
    // The ambient start is the fifth in the full list.
    const auto music = audio.TrackChanges(AudioSourceKind::Music);
    ASSERT_EQ(music.size(), 4u);
    EXPECT_EQ(music[0].trackId, 0);
    EXPECT_TRUE(music[0].loop);
    EXPECT_EQ(music[1].trackId, 1);
    EXPECT_EQ(music[2].trackId, 1) << "playing the same track again restarts it";
    EXPECT_FALSE(music[2].loop);
    EXPECT_FALSE(music[3].trackId);
    ASSERT_EQ(audio.TrackChanges(AudioSourceKind::Ambient).size(), 1u);
    EXPECT_EQ(audio.TrackChanges().size(), 5u);
}

TEST(NullAudio, VolumesAreClampedAndRecorded) {
    NullAudio audio;
    EXPECT_FLOAT_EQ(audio.Volume(AudioSourceKind::Music), 1.0f);
    audio.SetVolume(AudioSourceKind::Music, 0.3f);
    audio.SetVolume(AudioSourceKind::Ambient, 1.5f);
    audio.SetVolume(AudioSourceKind::Effects, -2.0f);
    // Comparisons with NaN are false, so a plain clamp could let it through; it has to end up as
    // 0.
    audio.SetVolume(AudioSourceKind::Music, std::nanf(""));
    EXPECT_FLOAT_EQ(audio.Volume(AudioSourceKind::Ambient), 1.0f);
    EXPECT_FLOAT_EQ(audio.Volume(AudioSourceKind::Effects), 0.0f);
    EXPECT_FLOAT_EQ(audio.Volume(AudioSourceKind::Music), 0.0f);
    // The record holds one entry per call with the value after clamping, so -2 appears as 0.
    const auto& v = audio.VolumeChanges();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].kind, AudioSourceKind::Music);
    EXPECT_FLOAT_EQ(v[0].volume, 0.3f);
    EXPECT_EQ(v[2].kind, AudioSourceKind::Effects);
    EXPECT_FLOAT_EQ(v[2].volume, 0.0f);
}

TEST(NullAudio, UnknownIdsAreLoggedAndIgnored) {
    auto sink = std::make_shared<ff::CaptureSink>();
    ff::Log::AddSink(sink);
    NullAudio audio;
    audio.PlayMusic(SynthBank::kTrackFight);
    // Ids start at 0, so the count itself is the first bad one: 54 for effects and 4 for tracks.
    audio.PlayEffect(SynthBank::kEffectCount);
    audio.PlayEffect(-1);
    audio.PlayMusic(SynthBank::kTrackCount);
    audio.PlayAmbient(-3);
    ff::Log::RemoveSink(sink);

    EXPECT_TRUE(audio.Effects().empty());
    EXPECT_EQ(audio.MusicTrack(), SynthBank::kTrackFight) << "a bad id keeps the music going";
    EXPECT_FALSE(audio.AmbientTrack());
    EXPECT_EQ(audio.TrackChanges().size(), 1u);
    EXPECT_EQ(sink->Lines().size(), 4u);
    EXPECT_TRUE(sink->Contains("no effect clip 54"));
    EXPECT_TRUE(sink->Contains("no music track 4"));
    EXPECT_TRUE(sink->Contains("no ambient track -3"));
}

}  // namespace
