#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace ff {
class AudioDevice;
}

namespace game {

struct MesssageChangeStatusAction;

// The game's one sound player: background music that follows the activity, effects by id.
class AudioManager : public ff::Component {
  public:
    static AudioManager* instance;

    void PlaySound(int id);
    void PlayRandomSound(const std::vector<int>& listRdSound);
    void SoundChangeBG(int idBg);
    void OnChangeVolumeMusic();
    void OnChangeVolumeSound();
    void StopSound();
    // Silences every source while an advert is up; unmuted, the stored volumes apply again.
    void MuteForAdvert(bool muted);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void OnChangeStatusAction(const MesssageChangeStatusAction& m);
    ff::AudioDevice* Device() const;
};

// Plays its effect when its UI element is clicked.
class SoundClick : public ff::Component {
  public:
    int idSound = 0;
    void OnClick();
};

}  // namespace game
