#pragma once

#include <array>
#include <string>

namespace ff {
class World;
}
namespace ff::ui {
class Button;
}

namespace game {

class UISetting;

// One of our other games the settings popup points to.
struct MoreGame {
    std::string title;  // the button's caption
    std::string url;    // its store page, http:// or https://
};

// The settings popup's authored values (content/ui/settings.json).
struct SettingsContent {
    std::string source;
    int testToolTaps = 7;  // taps on the hidden test button that unlock test mode
    std::array<MoreGame, 2> moreGames;
};

inline constexpr int kMaxTestToolTaps = 100;

// Reads and checks a settings file; throws ContentError naming the file, the entry and the
// field.
SettingsContent LoadSettingsContent(const std::string& path);

// The settings canvas above every screen: a dimmed backdrop and a panel with the switches,
// hidden until `open` (the main HUD's gear, may be null) or Esc opens it.
UISetting* BuildSettingsPopup(ff::World& world, const SettingsContent& content,
                              ff::ui::Button* open);

}  // namespace game
