#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/StatusAction.h"

#include <array>
#include <functional>
#include <string>

namespace ff {
class GameObject;
}
namespace ff::ui {
class Button;
}

namespace game {

struct MesssageChangeStatusAction;

// The settings popup: music and sound switches, quit, two buttons to our other games, and a
// hidden test button that unlocks test mode and, with it, the button that clears every stored
// value. The component sits on the popup's always-shown canvas; Esc opens and closes it.
class UISetting : public ff::Component {
  public:
    // Stored values that mean "on".
    static constexpr float kMusicOn = 0.3f;
    static constexpr float kSoundOn = 1.f;

    ff::Handle<ff::ui::Button> btnMusic;
    ff::Handle<ff::ui::Button> btnSound;
    ff::Handle<ff::ui::Button> btnQuit;
    // Index 0 is the off look, index 1 the on look.
    std::array<ff::Handle<ff::GameObject>, 2> objMusic;
    std::array<ff::Handle<ff::GameObject>, 2> objSound;
    ff::Handle<ff::GameObject> btnClearData;
    // Taps on the hidden test button since the popup was made.
    int countTest = 0;

    // Authored (content/ui/settings.json).
    int tapsToTestTool = 7;
    std::array<std::string, 2> urlMoreGames;
    // The dimmed backdrop and panel, shown while the settings are open.
    ff::Handle<ff::GameObject> objPopup;

    void ChangeMusic();
    void ChangeSound();
    void QuitGame();
    void MoreGame1();
    void MoreGame2();
    void TurnOnTestTool();
    // Deletes every stored value and quits, so the next start is a first run.
    void ClearData();

    // A button action that runs `op` on this popup while it still exists.
    std::function<void()> Action(void (UISetting::*op)());

    void Open();
    void Close();
    bool IsOpen() const;
    // Walking and training may be interrupted by the popup; a mini-game runs on behind it and
    // would be lost, so there it neither opens nor stays open.
    static bool CanOpenDuring(StatusAction status);

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void OpenMoreGame(std::size_t index);
    void OnChangeStatus(const MesssageChangeStatusAction& msg);
    bool cleared_ = false;
};

}  // namespace game
