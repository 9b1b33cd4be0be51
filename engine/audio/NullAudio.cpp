/*
 * Turns the hook calls that pass the base class's id checks into entries in one list per kind of
 * event, so a refused id leaves no trace.
 */
#include "engine/audio/NullAudio.h"

namespace ff {

NullAudio::NullAudio(int effectCount, int trackCount) : AudioDevice(effectCount, trackCount) {}

std::vector<int> NullAudio::EffectIds() const {
    std::vector<int> ids;
    ids.reserve(effects_.size());
    for (const EffectPlay& e : effects_) {
        ids.push_back(e.clipId);
    }
    return ids;
}

std::vector<NullAudio::TrackChange> NullAudio::TrackChanges(AudioSourceKind kind) const {
    std::vector<TrackChange> out;
    for (const TrackChange& c : trackChanges_) {
        if (c.kind == kind) {
            out.push_back(c);
        }
    }
    return out;
}

// Volumes and the current tracks are untouched: a track started before is still reported by
// MusicTrack.
void NullAudio::ClearRecord() {
    effects_.clear();
    trackChanges_.clear();
    volumeChanges_.clear();
    effectStops_ = 0;
}

void NullAudio::StartEffect(int clipId, float volumeScale) {
    // With effects volume 0.5 and scale 0.5 this stores 0.25; a later volume change does not alter
    // the entry.
    effects_.push_back({clipId, volumeScale, Volume(AudioSourceKind::Effects) * volumeScale});
}

void NullAudio::StopAllEffects() {
    ++effectStops_;
}

void NullAudio::StartTrack(AudioSourceKind kind, int trackId, bool loop) {
    trackChanges_.push_back({kind, trackId, loop});
}

void NullAudio::StopTrack(AudioSourceKind kind) {
    trackChanges_.push_back({kind, std::nullopt, false});
}

void NullAudio::ApplyVolume(AudioSourceKind kind, float volume) {
    volumeChanges_.push_back({kind, volume});
}

}  // namespace ff
