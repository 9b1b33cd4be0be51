/*
 * Checks ids, clamps volumes and records what a source was last asked to do, then hands the
 * request to the backend's virtual hooks. The record is written before the hook runs, so a hook
 * can read the new state back through Volume or TrackLoops. Asking for the current track joins
 * that record with the backend's word on whether it still sounds.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>
#include <utility>

namespace ff {

namespace {
// NaN counts as silence: a broken setting must not blow up the mix.
float Clamp01(float v) {
    // Comparisons with NaN are false, so testing v >= 0 sends NaN to the 0 branch along with
    // negatives; 1.7 becomes 1.
    return v >= 0.0f ? std::min(v, 1.0f) : 0.0f;
}
}  // namespace

const char* ToString(AudioSourceKind kind) {
    switch (kind) {
        case AudioSourceKind::Music:
            return "music";
        case AudioSourceKind::Effects:
            return "effects";
        case AudioSourceKind::Ambient:
            return "ambient";
    }
    return "unknown";
}

// A negative count becomes 0, and then the range checks refuse all ids.
AudioDevice::AudioDevice(int effectCount, int trackCount)
    : effectCount_(std::max(effectCount, 0)), trackCount_(std::max(trackCount, 0)) {}

void AudioDevice::PlayEffect(int clipId, float volumeScale) {
    if (clipId < 0 || clipId >= effectCount_) {
        Log::Write("audio: no effect clip " + std::to_string(clipId));
        return;
    }
    StartEffect(clipId, Clamp01(volumeScale));
}

void AudioDevice::StopEffects() {
    StopAllEffects();
}

void AudioDevice::PlayMusic(int trackId, bool loop) {
    PlayTrack(AudioSourceKind::Music, trackId, loop);
}

void AudioDevice::StopMusic() {
    EndTrack(AudioSourceKind::Music);
}

void AudioDevice::PlayAmbient(int trackId, bool loop) {
    PlayTrack(AudioSourceKind::Ambient, trackId, loop);
}

void AudioDevice::StopAmbient() {
    EndTrack(AudioSourceKind::Ambient);
}

void AudioDevice::SetVolume(AudioSourceKind kind, float volume) {
    const float v = Clamp01(volume);
    SourceOf(kind).volume = v;
    ApplyVolume(kind, v);
}

float AudioDevice::Volume(AudioSourceKind kind) const {
    return SourceOf(kind).volume;
}

std::optional<int> AudioDevice::MusicTrack() const {
    return TrackOn(AudioSourceKind::Music);
}

std::optional<int> AudioDevice::AmbientTrack() const {
    return TrackOn(AudioSourceKind::Ambient);
}

AudioDevice::Source& AudioDevice::SourceOf(AudioSourceKind kind) {
    // The cast takes off just the const that as_const added; this overload runs on a device that
    // is not const.
    return const_cast<Source&>(std::as_const(*this).SourceOf(kind));
}

const AudioDevice::Source& AudioDevice::SourceOf(AudioSourceKind kind) const {
    switch (kind) {
        case AudioSourceKind::Music:
            return music_;
        case AudioSourceKind::Effects:
            return effects_;
        case AudioSourceKind::Ambient:
            break;
    }
    return ambient_;
}

std::optional<int> AudioDevice::TrackOn(AudioSourceKind kind) const {
    const Source& s = SourceOf(kind);
    // The stored id is left in place when a one-shot play has ended; callers simply get none.
    if (s.track && !TrackSounding(kind)) {
        return std::nullopt;
    }
    return s.track;
}

bool AudioDevice::TrackLoops(AudioSourceKind kind) const {
    return SourceOf(kind).loop;
}

void AudioDevice::PlayTrack(AudioSourceKind kind, int trackId, bool loop) {
    // A refused id leaves the current track playing and its record as it was.
    if (trackId < 0 || trackId >= trackCount_) {
        Log::Write(std::string("audio: no ") + ToString(kind) + " track " +
                   std::to_string(trackId));
        return;
    }
    SourceOf(kind).track = trackId;
    SourceOf(kind).loop = loop;
    StartTrack(kind, trackId, loop);
}

void AudioDevice::EndTrack(AudioSourceKind kind) {
    // loop keeps its last value; StopTrack runs even when no track was set.
    SourceOf(kind).track.reset();
    StopTrack(kind);
}

}  // namespace ff
