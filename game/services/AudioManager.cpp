/*
 * Plays music and effects through the audio device at the volumes stored in PlayerprefSave. A
 * change of status reaches OnChangeStatusAction, which looks up the activity's track and hands it
 * to SoundChangeBG. The device is looked up on each call, and without one the calls do nothing.
 */
#include "game/services/AudioManager.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"
#include "game/core/Activities.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PlayerprefSave.h"
#include "game/core/StatusAction.h"

namespace game {

AudioManager* AudioManager::instance = nullptr;

namespace {
// The battle ground's track is mixed louder than the others, so it plays at a fixed level.
constexpr float kBattleGroundMusicVolume = 0.3f;
}  // namespace

ff::AudioDevice* AudioManager::Device() const {
    return world().GetService<ff::AudioDevice>();
}

void AudioManager::Awake() {
    instance = this;
}

void AudioManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void AudioManager::Start() {
    OnChangeVolumeMusic();
    OnChangeVolumeSound();
}

void AudioManager::OnEnable() {
    RegisterListener<EventID::OnChangeStatusAction>(*this, &AudioManager::OnChangeStatusAction);
}

void AudioManager::OnChangeStatusAction(const MesssageChangeStatusAction& m) {
    // A negative track means the activity has no music of its own, so the current track plays on.
    if (const int track = ActivityOf(m.currentStatus).musicTrack; track >= 0) {
        SoundChangeBG(track);
    }
}

void AudioManager::SoundChangeBG(int idBg) {
    ff::AudioDevice* d = Device();
    if (d == nullptr) {
        return;
    }
    // With music stored as 0 the volume is left alone, or track 1 would become audible at its
    // fixed 0.3. At a stored 0.8, track 0 plays at 0.8 and track 1 at 0.3. The track is started in
    // either case.
    if (PlayerprefSave::Music() != 0.f) {
        d->SetVolume(ff::AudioSourceKind::Music,
                     idBg == 1 ? kBattleGroundMusicVolume : PlayerprefSave::Music());
    }
    d->PlayMusic(idBg, true);
}

void AudioManager::OnChangeVolumeMusic() {
    if (ff::AudioDevice* d = Device()) {
        d->SetVolume(ff::AudioSourceKind::Music, PlayerprefSave::Music());
    }
}

void AudioManager::OnChangeVolumeSound() {
    if (ff::AudioDevice* d = Device()) {
        d->SetVolume(ff::AudioSourceKind::Effects, PlayerprefSave::Sound());
        d->SetVolume(ff::AudioSourceKind::Ambient, PlayerprefSave::Sound());
    }
}

void AudioManager::PlaySound(int id) {
    if (ff::AudioDevice* d = Device()) {
        d->PlayEffect(id, PlayerprefSave::Sound());
    }
}

void AudioManager::PlayRandomSound(const std::vector<int>& listRdSound) {
    // An empty list has no index to draw.
    if (listRdSound.empty()) {
        return;
    }
    const int i = world().random().Range(0, static_cast<int>(listRdSound.size()));
    PlaySound(listRdSound[static_cast<std::size_t>(i)]);
}

void AudioManager::MuteForAdvert(bool muted) {
    ff::AudioDevice* d = Device();
    if (d == nullptr) {
        return;
    }
    // Muting saves no levels, because the stored settings are never overwritten and can simply be
    // read again.
    if (!muted) {
        OnChangeVolumeMusic();
        OnChangeVolumeSound();
        return;
    }
    for (auto kind :
         {ff::AudioSourceKind::Music, ff::AudioSourceKind::Effects, ff::AudioSourceKind::Ambient}) {
        d->SetVolume(kind, 0.f);
    }
}

void AudioManager::StopSound() {
    if (ff::AudioDevice* d = Device()) {
        d->StopEffects();
    }
}

void SoundClick::OnClick() {
    // A click while no manager exists is silent.
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySound(idSound);
    }
}

}  // namespace game
