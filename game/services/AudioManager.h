#pragma once

#include "engine/core/Component.h"

#include <any>
#include <vector>

namespace ff {
class AudioDevice;
}

namespace game {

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

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnChangeStatusAction(const std::any& payload);
    ff::AudioDevice* Device() const;
};

// Plays its effect when its UI element is clicked.
class SoundClick : public ff::Component {
  public:
    int idSound = 0;
    void OnClick();
};

}  // namespace game
