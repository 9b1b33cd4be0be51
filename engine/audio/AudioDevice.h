#pragma once

#include <optional>

namespace ff {

enum class AudioSourceKind { Music, Effects, Ambient };

// The game's sound output: one music source and one ambient source that each play a looping
// track, and an effects source that plays clips once, overlapping. Every source has a volume in
// 0..1. Clip and track ids index the sound bank; an unknown id is logged and ignored, so a
// wrong number in the game never stops the game.
//
// Backends implement the protected hooks; the checks, clamping and bookkeeping live here so all
// backends agree. Main thread only.
class AudioDevice {
  public:
    AudioDevice(int effectCount, int trackCount);
    virtual ~AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Plays a clip once; its loudness is the effects volume times volumeScale (0..1).
    void PlayEffect(int clipId, float volumeScale = 1.0f);
    void StopEffects();

    // Starts a track from its beginning, even when it is the one already playing.
    void PlayMusic(int trackId, bool loop = true);
    void StopMusic();
    void PlayAmbient(int trackId, bool loop = true);
    void StopAmbient();

    // Clamped to 0..1; also applies to effects already sounding.
    void SetVolume(AudioSourceKind kind, float volume);
    float Volume(AudioSourceKind kind) const;

    // The track on the source, or none once stopped or once a one-shot play has ended.
    std::optional<int> MusicTrack() const;
    std::optional<int> AmbientTrack() const;

  protected:
    virtual void StartEffect(int clipId, float volumeScale) = 0;
    virtual void StopAllEffects() = 0;
    // kind is Music or Ambient.
    virtual void StartTrack(AudioSourceKind kind, int trackId, bool loop) = 0;
    virtual void StopTrack(AudioSourceKind kind) = 0;
    virtual void ApplyVolume(AudioSourceKind kind, float volume) = 0;
    // Whether the track last started on the source still sounds (a one-shot play ends).
    virtual bool TrackSounding(AudioSourceKind /*kind*/) const { return true; }
    // Whether the source's track was asked for as a loop.
    bool TrackLoops(AudioSourceKind kind) const;

  private:
    struct Source {
        float volume = 1.0f;
        std::optional<int> track;
        bool loop = true;
    };
    Source& SourceOf(AudioSourceKind kind);
    const Source& SourceOf(AudioSourceKind kind) const;
    std::optional<int> TrackOn(AudioSourceKind kind) const;
    void PlayTrack(AudioSourceKind kind, int trackId, bool loop);
    void EndTrack(AudioSourceKind kind);

    int effectCount_;
    int trackCount_;
    Source music_;
    Source effects_;
    Source ambient_;
};

const char* ToString(AudioSourceKind kind);

}  // namespace ff
