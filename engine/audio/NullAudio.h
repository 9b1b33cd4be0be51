#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SynthBank.h"

#include <optional>
#include <vector>

namespace ff {

// Plays nothing and remembers everything it was asked to play, in order, so tests can check
// what the game would have sounded like. Also the output of a game without a sound device.
class NullAudio final : public AudioDevice {
  public:
    struct EffectPlay {
        int clipId;
        float volumeScale;
        // Effects volume times scale when the clip started.
        float volume;
    };
    // A start (trackId set) or a stop (trackId empty) on the music or ambient source.
    struct TrackChange {
        AudioSourceKind kind;
        std::optional<int> trackId;
        bool loop;
    };
    struct VolumeChange {
        AudioSourceKind kind;
        float volume;
    };

    explicit NullAudio(int effectCount = SynthBank::kEffectCount,
                       int trackCount = SynthBank::kTrackCount);

    const std::vector<EffectPlay>& Effects() const { return effects_; }
    std::vector<int> EffectIds() const;
    // Every start and stop on the music and ambient sources, in order.
    const std::vector<TrackChange>& TrackChanges() const { return trackChanges_; }
    std::vector<TrackChange> TrackChanges(AudioSourceKind kind) const;
    const std::vector<VolumeChange>& VolumeChanges() const { return volumeChanges_; }
    int EffectStops() const { return effectStops_; }
    void ClearRecord();

  protected:
    void StartEffect(int clipId, float volumeScale) override;
    void StopAllEffects() override;
    void StartTrack(AudioSourceKind kind, int trackId, bool loop) override;
    void StopTrack(AudioSourceKind kind) override;
    void ApplyVolume(AudioSourceKind kind, float volume) override;

  private:
    std::vector<EffectPlay> effects_;
    std::vector<TrackChange> trackChanges_;
    std::vector<VolumeChange> volumeChanges_;
    int effectStops_ = 0;
};

}  // namespace ff
