/*
 * Checks that AudioManager picks the music track from the activity and the volumes from the stored
 * settings. A silent device stands in for the speakers and records each track change, effect and
 * volume. Tests change the status or a setting and then read those records.
 */
#include "engine/audio/NullAudio.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/services/AudioManager.h"

#include "tests/game/core/GameFixture.h"

namespace {

using game::PlayerprefSave;
using game::StatusAction;

class Audio : public fftest::GameFixture {
  protected:
    Audio() : audio(54, 4) {
        // Registered before the build so that the AudioManager finds the device when it starts.
        world->SetService<ff::AudioDevice>(&audio);
        world->Build([&] {
            gm = world->CreateObject("GameManager")->AddComponent<game::GameManager>();
            am = world->CreateObject("Audio")->AddComponent<game::AudioManager>();
        });
        Frames(1);
    }
    std::vector<int> Tracks() const {
        std::vector<int> out;
        for (const auto& c : audio.TrackChanges(ff::AudioSourceKind::Music)) {
            // A change that names no track is listed as -1, which keeps the number and order of
            // changes intact.
            out.push_back(c.trackId.value_or(-1));
        }
        return out;
    }
    ff::NullAudio audio;
    game::GameManager* gm = nullptr;
    game::AudioManager* am = nullptr;
};

TEST_F(Audio, MusicFollowsTheActivity) {
    gm->ChangeStatus(StatusAction::Train, {});
    EXPECT_TRUE(Tracks().empty()) << "training keeps the roaming track";
    gm->ChangeStatus(StatusAction::Free, {});
    gm->ChangeStatus(StatusAction::IO, {});
    gm->ChangeStatus(StatusAction::Free, {});
    gm->ChangeStatus(StatusAction::Slap, {});
    // Training adds no entry; the four changes after it give 0 for Free, 1 for IO, 0 again and 2
    // for Slap.
    EXPECT_EQ(Tracks(), (std::vector<int>{0, 1, 0, 2}));
    EXPECT_FLOAT_EQ(audio.Volume(ff::AudioSourceKind::Music), PlayerprefSave::Music());
}

TEST_F(Audio, VolumesComeFromTheSettings) {
    EXPECT_FLOAT_EQ(audio.Volume(ff::AudioSourceKind::Music), 0.3f);
    PlayerprefSave::SetSound(0.f);
    // Storing the setting does not reach the device by itself; this call applies it.
    am->OnChangeVolumeSound();
    am->PlaySound(43);
    ASSERT_FALSE(audio.Effects().empty());
    EXPECT_EQ(audio.Effects().back().clipId, 43);
    EXPECT_FLOAT_EQ(audio.Volume(ff::AudioSourceKind::Effects), 0.f) << "sound off plays silent";
    PlayerprefSave::SetMusic(0.f);
    am->OnChangeVolumeMusic();
    am->SoundChangeBG(1);
    EXPECT_FLOAT_EQ(audio.Volume(ff::AudioSourceKind::Music), 0.f) << "music off stays off";
    EXPECT_EQ(Tracks().back(), 1) << "the track still changes, silently";
    // The pick is random, so only its range is checked, which is enough because the three ids are
    // consecutive.
    am->PlayRandomSound({20, 21, 22});
    const int id = audio.Effects().back().clipId;
    EXPECT_TRUE(id >= 20 && id <= 22);
}

}  // namespace
