/*
 * Builds the settings popup in a small scene and works it through button presses and the Escape
 * key, checking the stored values, device volumes, visible looks and requests to the app. Values
 * written before Begin act as an earlier session's save; Begin then builds the scene and runs a
 * frame. After that, tests press buttons by name and read the results back. Clearing data and
 * quitting go through the app service, which only records the quit request here, so a test can
 * carry on and tear the world down itself.
 */
#include "engine/audio/NullAudio.h"
#include "engine/platform/App.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/core/ContentPaths.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/level/SettingsPopup.h"
#include "game/level/UiKit.h"
#include "game/screens/UISetting.h"
#include "game/services/AudioManager.h"

#include "tests/game/core/GameFixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using ff::AudioSourceKind;
using game::PlayerprefSave;
using game::StatusAction;

// The popup as the main scene builds it, from the shipped settings file, with the game state,
// the audio player over a recording device, and a gear button that opens it.
class Settings : public fftest::GameFixture {
  protected:
    Settings() : audio(54, 4) {
        // The services are registered before Begin creates the objects that use them.
        world->SetService<ff::AudioDevice>(&audio);
        world->SetService<ff::App>(&app);
    }
    // The world goes before the services it was given.
    ~Settings() override { world.reset(); }

    // Builds the scene and runs its first frame; store values set before count as saved ones.
    void Begin() {
        world->Build([&] {
            gm = world->CreateObject("GameManager")->AddComponent<game::GameManager>();
            world->CreateObject("Audio")->AddComponent<game::AudioManager>();
            ff::GameObject* hud = &ff::ui::CreateCanvas(*world, "Hud")->gameObject();
            ff::ui::Button* gear = game::uikit::ButtonWith(*world, hud, "BtnSetting",
                                                           game::uikit::Center({}, {100.f, 100.f}),
                                                           game::uikit::kWhite, "gear", "");
            // The gear button must exist first, because the popup is handed it as its opener.
            setting = game::BuildSettingsPopup(
                *world, game::LoadSettingsContent(game::ContentPath("ui/settings.json")), gear);
        });
        Frames(1);
    }
    bool Press(const char* name) { return ff::ui::ClickButton(*world, name); }
    // A complete key press: the release and its frame let the next call count as a new press,
    // which matters because Escape both opens and closes the popup.
    void Escape() {
        world->input().KeyEvent(ff::Key::Escape, true);
        Frames(1);
        world->input().KeyEvent(ff::Key::Escape, false);
        Frames(1);
    }
    // Index 0 is the off look and index 1 the on look. A call also checks that they differ, so
    // both showing or both hidden is reported wherever this is used.
    static bool LooksOn(const std::array<ff::Handle<ff::GameObject>, 2>& looks) {
        EXPECT_NE(looks[0]->activeSelf(), looks[1]->activeSelf()) << "exactly one look shows";
        return looks[1]->activeSelf();
    }
    bool ClearDataShown() const { return setting->btnClearData->activeSelf(); }

    ff::NullAudio audio;
    ff::App app;
    game::GameManager* gm = nullptr;
    game::UISetting* setting = nullptr;
};

TEST_F(Settings, LooksAndTheClearDataButtonFollowTheStoredValuesAtStart) {
    Begin();
    EXPECT_TRUE(LooksOn(setting->objMusic)) << "a fresh install has music on";
    EXPECT_TRUE(LooksOn(setting->objSound)) << "and sound on";
    EXPECT_FALSE(ClearDataShown());
    EXPECT_FALSE(setting->IsOpen()) << "the popup waits to be opened";
}

TEST_F(Settings, SavedOffSwitchesAndUnlockedTestModeShowAtTheNextStart) {
    // Stored before Begin, so the popup has to pick these up while it starts.
    PlayerprefSave::SetMusic(0.f);
    PlayerprefSave::SetSound(0.f);
    PlayerprefSave::SetTestTool(1);
    Begin();
    EXPECT_FALSE(LooksOn(setting->objMusic));
    EXPECT_FALSE(LooksOn(setting->objSound));
    EXPECT_TRUE(ClearDataShown());
}

TEST_F(Settings, SwitchesStoreTheirValuesAndTheVolumesFollowAtOnce) {
    Begin();
    setting->Open();
    struct Step {
        const char* button;
        float stored;
        bool on;
    };
    // Music starts on, so the first press turns it off and the second brings it back to 0.3, its
    // on volume, not to 1.
    const Step music[] = {{"BtnMusic", 0.f, false}, {"BtnMusic", 0.3f, true}};
    for (const Step& s : music) {
        ASSERT_TRUE(Press(s.button));
        EXPECT_FLOAT_EQ(PlayerprefSave::Music(), s.stored);
        EXPECT_FLOAT_EQ(audio.Volume(AudioSourceKind::Music), s.stored);
        EXPECT_EQ(LooksOn(setting->objMusic), s.on);
    }
    // Sound returns to 1, and its one stored value drives two device volumes, effects and ambient.
    const Step sound[] = {{"BtnSound", 0.f, false}, {"BtnSound", 1.f, true}};
    for (const Step& s : sound) {
        ASSERT_TRUE(Press(s.button));
        EXPECT_FLOAT_EQ(PlayerprefSave::Sound(), s.stored);
        EXPECT_FLOAT_EQ(audio.Volume(AudioSourceKind::Effects), s.stored);
        EXPECT_FLOAT_EQ(audio.Volume(AudioSourceKind::Ambient), s.stored);
        EXPECT_EQ(LooksOn(setting->objSound), s.on);
    }
    EXPECT_TRUE(LooksOn(setting->objMusic)) << "the sound switch leaves the music look alone";
}

// On means exactly 0.3 for music, so 0.7 shows as off although it is audible, and the switch moves
// it to 0.3 instead of 0.
TEST_F(Settings, AStoredMusicVolumeOtherThanOnCountsAsOffAndTheSwitchTurnsItOn) {
    PlayerprefSave::SetMusic(0.7f);
    Begin();
    EXPECT_FALSE(LooksOn(setting->objMusic));
    setting->ChangeMusic();
    EXPECT_FLOAT_EQ(PlayerprefSave::Music(), 0.3f);
}

TEST_F(Settings, TheSeventhTapOnTheTitleUnlocksTestMode) {
    Begin();
    setting->Open();
    for (int i = 1; i <= 6; ++i) {
        ASSERT_TRUE(Press("BtnTestTool"));
    }
    // Looks for the key itself: six taps must not even store a 0.
    EXPECT_FALSE(store.HasKey("TestTool"));
    EXPECT_FALSE(gm->isTest);
    EXPECT_FALSE(ClearDataShown());
    ASSERT_TRUE(Press("BtnTestTool"));
    EXPECT_EQ(PlayerprefSave::TestTool(), 1);
    EXPECT_TRUE(gm->isTest) << "the running game's test buttons work at once";
    EXPECT_TRUE(ClearDataShown());
    ASSERT_TRUE(Press("BtnTestTool"));
    // The counter runs on past seven, so unlocking mustn't toggle back on a later tap.
    EXPECT_EQ(setting->countTest, 8);
    EXPECT_TRUE(ClearDataShown()) << "further taps change nothing";
}

TEST_F(Settings, EscAndTheGearOpenItEscAndTheCloseButtonCloseIt) {
    Begin();
    // The same key opens the closed popup and closes the open one.
    Escape();
    EXPECT_TRUE(setting->IsOpen());
    Escape();
    EXPECT_FALSE(setting->IsOpen());
    EXPECT_FALSE(Press("BtnMusic")) << "a closed popup takes no presses";
    ASSERT_TRUE(Press("BtnSetting"));
    EXPECT_TRUE(setting->IsOpen());
    ASSERT_TRUE(Press("BtnCloseSetting"));
    EXPECT_FALSE(setting->IsOpen());
}

TEST_F(Settings, EscOpensItWhileWalkingOrTrainingButNotDuringAMiniGame) {
    Begin();
    gm->ChangeStatus(StatusAction::Train, {});
    Escape();
    EXPECT_TRUE(setting->IsOpen()) << "training goes on underneath";
    // The change of status alone closes the popup, with no frame in between.
    gm->ChangeStatus(StatusAction::Boxing, {});
    EXPECT_FALSE(setting->IsOpen()) << "a mini-game closes it";
    Escape();
    EXPECT_FALSE(setting->IsOpen());
    // Back in free walking Escape works again, so the mini-game's block isn't permanent.
    gm->ChangeStatus(StatusAction::Free, {});
    Escape();
    EXPECT_TRUE(setting->IsOpen());
}

// Keeps values like the game's store but cannot delete them.
class UndeletableStore final : public ff::KeyValueStore {
  public:
    bool HasKey(std::string_view k) const override { return inner.HasKey(k); }
    int GetInt(std::string_view k, int d) const override { return inner.GetInt(k, d); }
    float GetFloat(std::string_view k, float d) const override { return inner.GetFloat(k, d); }
    std::string GetString(std::string_view k, const std::string& d) const override {
        return inner.GetString(k, d);
    }
    bool SetInt(std::string_view k, int v) override { return inner.SetInt(k, v); }
    bool SetFloat(std::string_view k, float v) override { return inner.SetFloat(k, v); }
    bool SetString(std::string_view k, std::string_view v) override {
        return inner.SetString(k, v);
    }
    bool DeleteKey(std::string_view k) override { return inner.DeleteKey(k); }
    // The one call that doesn't forward. Single keys can still be deleted, so only clearing the
    // whole store reports failure.
    bool DeleteAll() override { return false; }
    std::vector<Entry> All() const override { return inner.All(); }
    std::size_t UnsavedCount() const override { return inner.UnsavedCount(); }

    // Public so that a test can read what was kept without going through the bound save.
    ff::MemoryStore inner;
};

TEST_F(Settings, ClearingDataDeletesEverythingQuitsAndKeepsLateWritesOut) {
    // The clear button is shown only in test mode, so the press below depends on this value.
    PlayerprefSave::SetTestTool(1);
    PlayerprefSave::SetGem(40);
    Begin();
    setting->Open();
    ASSERT_TRUE(Press("BtnClearData"));
    EXPECT_TRUE(store.All().empty());
    EXPECT_TRUE(app.QuitRequested());
    // A reward landing before the app has shut down writes again.
    PlayerprefSave::SetLevelPower(3);
    // Tearing the world down here brings any saving done on the way out before the last check.
    world.reset();
    EXPECT_TRUE(store.All().empty()) << "the next start is a first run";
}

TEST_F(Settings, AClearThatFailsKeepsTheGameRunning) {
    // Bound before Begin, so the scene reads and writes through this store from its first frame.
    UndeletableStore undeletable;
    PlayerprefSave::Bind(&undeletable);
    PlayerprefSave::SetTestTool(1);
    Begin();
    setting->ClearData();
    EXPECT_FALSE(app.QuitRequested()) << "quitting would pass the failure off as a fresh start";
    EXPECT_EQ(PlayerprefSave::CountPlay(), 1);
    // The store is a local and dies before the fixture's destructor runs, so the world has to go
    // now while the store still exists.
    world.reset();
    // The fallback 0 would show a lost value; 1 means the save survived both the failed clear and
    // the shutdown.
    EXPECT_EQ(undeletable.inner.GetInt("TestTool", 0), 1);
}

TEST_F(Settings, QuitAndTheTwoGameButtonsGoThroughTheApp) {
    const std::string dir = ::testing::TempDir() + "/settings_opener";
    std::filesystem::create_directories(dir);
    const std::string log = dir + "/opened.txt";
    // The script appends, so lines left by an earlier run would be taken for presses of this one.
    std::filesystem::remove(log);
    const std::string opener = dir + "/opener.sh";
    // Stands in for the system's opener and writes its first argument as a line of the log. The
    // stream closes with this statement, since a script still open for writing may refuse to run.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log << "'\n";
    // A newly written file isn't executable, and the app has to be able to start it.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    ff::App recording(opener);
    world->SetService<ff::App>(&recording);
    Begin();
    setting->Open();
    // One at a time, so the log keeps the order of the presses.
    for (const char* button : {"BtnMoreGame2", "BtnMoreGame1"}) {
        ASSERT_TRUE(Press(button));
        // The opener runs as a separate process, so this polls until none is left, for at most 500
        // * 10 ms = 5 s per button.
        for (int i = 0; i < 500 && recording.ReapOpeners() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    std::ifstream in(log);
    std::vector<std::string> opened;
    for (std::string line; std::getline(in, line);) {
        opened.push_back(line);
    }
    // With equal addresses, swapped buttons would go unnoticed in the comparison below.
    ASSERT_NE(setting->urlMoreGames[0], setting->urlMoreGames[1]);
    EXPECT_EQ(opened,
              (std::vector<std::string>{setting->urlMoreGames[1], setting->urlMoreGames[0]}));
    // Opening a game's page must not end the app; only the quit button does.
    EXPECT_FALSE(recording.QuitRequested());
    ASSERT_TRUE(Press("BtnQuit"));
    EXPECT_TRUE(recording.QuitRequested());
    // The recording app is destroyed when this test ends, before the fixture drops the world, so
    // the fixture's longer-lived app takes its place again.
    world->SetService<ff::App>(&app);
}

}  // namespace
