#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SynthBank.h"

#include <memory>
#include <string>
#include <vector>

namespace ff {

// Sound through SDL_mixer: effects on a pool of channels (the oldest is cut when all are busy),
// music and ambient each on a channel of their own. Without a usable sound device it says so in
// one log line and carries on silent, keeping the same bookkeeping as NullAudio. One instance
// owns the mixer at a time; a second one stays silent.
class SdlAudio final : public AudioDevice {
  public:
    // driver: an SDL audio driver name ("dummy", "pulseaudio", ...); empty lets SDL choose,
    // honouring SDL_AUDIODRIVER. The sounds come later, by SetEffects and SetTrack: effects
    // played before theirs come are not heard.
    // Later: made silent, to be opened by Open (finding the device can take a tenth of a
    // second, which the window game spends after its first frame).
    enum class Opening { Now, Later };
    explicit SdlAudio(const std::string& driver = {}, Opening opening = Opening::Now);
    ~SdlAudio() override;

    // Opens a device made to open later, once. The tracks its sources were asked for until
    // then start as they are handed over.
    void Open();
    bool IsOpen() const;

    // Copies the bank's effects, once; the bank may go afterwards.
    void SetEffects(const SynthBank& bank);

    // Hands over a background track once it is made. A source that was asked for it before
    // starts it now, from its beginning; until then the source counts it as playing. A track
    // is kept only while a source plays it or waits for it: one that no source holds, or that
    // is already handed over, is let go.
    void SetTrack(int trackId, Pcm16 pcm);
    // The tracks the sources wait for, to be made and handed over; none while closed.
    std::vector<int> MissingTracks() const;

  protected:
    void StartEffect(int clipId, float volumeScale) override;
    void StopAllEffects() override;
    void StartTrack(AudioSourceKind kind, int trackId, bool loop) override;
    void StopTrack(AudioSourceKind kind) override;
    void ApplyVolume(AudioSourceKind kind, float volume) override;
    bool TrackSounding(AudioSourceKind kind) const override;

  private:
    struct Mixer;
    std::unique_ptr<Mixer> mixer_;
    std::string driver_;
    bool tried_ = false;
};

}  // namespace ff
