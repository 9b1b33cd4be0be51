/*
 * Keeps the settings popup, its two audio switches and the hidden test tools in step with the
 * stored preferences. Start wires the three main buttons and draws the switches from the store;
 * after that each tap writes the new value first, then redraws, then tells AudioManager. Esc and
 * the status event both go through CanOpenDuring, so opening by key and forced closing follow one
 * rule. ClearData and OnDestroy share cleared_, which makes a wipe hold through shutdown.
 */
#include "game/screens/UISetting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/ui/Button.h"
#include "game/core/Activities.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/screens/NotiManager.h"
#include "game/services/AudioManager.h"

#include <utility>

namespace game {

namespace {

// Shows exactly one of the two looks: with on true, index 0 is hidden and index 1 shown. An unset
// handle is skipped, so a switch may have just one look.
void ShowLook(const std::array<ff::Handle<ff::GameObject>, 2>& looks, bool on) {
    if (looks[0]) {
        looks[0]->SetActive(!on);
    }
    if (looks[1]) {
        looks[1]->SetActive(on);
    }
}

}  // namespace

// The closure holds a handle instead of a raw this, so a button that outlives the popup calls
// nothing. The handle is tested at each call, not when the listener is added.
std::function<void()> UISetting::Action(void (UISetting::*op)()) {
    return [self = handle<UISetting>(), op] {
        if (self) {
            (self.get()->*op)();
        }
    };
}

bool UISetting::CanOpenDuring(StatusAction status) {
    return ActivityOf(status).settingsOpen;
}

void UISetting::Start() {
    for (auto [button, op] :
         {std::pair{btnMusic, &UISetting::ChangeMusic},
          std::pair{btnSound, &UISetting::ChangeSound}, std::pair{btnQuit, &UISetting::QuitGame}}) {
        if (button) {
            button->AddListener(Action(op));
        }
    }
    ShowLook(objMusic, PlayerprefSave::Music() == kMusicOn);
    ShowLook(objSound, PlayerprefSave::Sound() == kSoundOn);
    if (btnClearData) {
        btnClearData->SetActive(PlayerprefSave::TestTool() == 1);
    }
}

void UISetting::Update() {
    if (!world().input().GetKeyDown(ff::Key::Escape)) {
        return;
    }
    // Closing is tried first and needs no status check; the activity rule limits opening alone.
    // Without a GameManager there is no activity to protect, so the popup may open.
    if (IsOpen()) {
        Close();
    } else if (GameManager::instance == nullptr || CanOpenDuring(GameManager::instance->Status())) {
        Open();
    }
}

void UISetting::OnEnable() {
    RegisterListener<EventID::OnChangeStatusAction>(*this, &UISetting::OnChangeStatus);
}

void UISetting::OnChangeStatus(const MesssageChangeStatusAction& msg) {
    if (!CanOpenDuring(msg.currentStatus)) {
        Close();
    }
}

void UISetting::Open() {
    if (objPopup) {
        objPopup->SetActive(true);
    }
}

void UISetting::Close() {
    if (objPopup) {
        objPopup->SetActive(false);
    }
}

bool UISetting::IsOpen() const {
    return objPopup && objPopup->activeSelf();
}

void UISetting::ChangeMusic() {
    // A stored value other than exactly kMusicOn counts as off. From 0.3 a tap stores 0, and from
    // 0 it stores 0.3. Start uses the same comparison, so the look drawn at start agrees with what
    // the next tap does.
    const bool on = PlayerprefSave::Music() != kMusicOn;
    PlayerprefSave::SetMusic(on ? kMusicOn : 0.f);
    ShowLook(objMusic, on);
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->OnChangeVolumeMusic();
    }
}

void UISetting::ChangeSound() {
    const bool on = PlayerprefSave::Sound() != kSoundOn;
    PlayerprefSave::SetSound(on ? kSoundOn : 0.f);
    ShowLook(objSound, on);
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->OnChangeVolumeSound();
    }
}

void UISetting::QuitGame() {
    if (auto* app = world().GetService<ff::App>()) {
        app->Quit();
    }
}

void UISetting::MoreGame1() {
    OpenMoreGame(0);
}

void UISetting::MoreGame2() {
    OpenMoreGame(1);
}

void UISetting::OpenMoreGame(std::size_t index) {
    if (auto* app = world().GetService<ff::App>()) {
        app->OpenUrl(urlMoreGames[index]);
    }
}

void UISetting::TurnOnTestTool() {
    ++countTest;
    // With the default of 7, taps 1 to 6 return here and the seventh unlocks. Later taps pass as
    // well and set the same values again. The stored 1 is what Start reads to show the clear
    // button in later sessions.
    if (countTest < tapsToTestTool) {
        return;
    }
    PlayerprefSave::SetTestTool(1);
    if (GameManager::instance != nullptr) {
        GameManager::instance->isTest = true;
    }
    if (btnClearData) {
        btnClearData->SetActive(true);
    }
}

void UISetting::ClearData() {
    // The store keeps everything when the delete fails; quitting would then pass the failure
    // off as a fresh start.
    if (!PlayerprefSave::DeleteAll()) {
        ShowToast("Could not clear the data!");
        return;
    }
    // Must be set before quitting, since OnDestroy repeats the delete only when it finds this
    // flag.
    cleared_ = true;
    ff::Log::Write("every stored value deleted; quitting so that the next start is a first run");
    QuitGame();
}

void UISetting::OnDestroy() {
    // What the game wrote between the clear and its shutdown (a reward landing in the same
    // frame, the last counters) must not come back at the next start.
    if (cleared_) {
        PlayerprefSave::DeleteAll();
    }
}

}  // namespace game
