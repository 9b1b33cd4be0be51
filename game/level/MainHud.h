#pragma once

namespace ff {
class GameObject;
class World;
}  // namespace ff
namespace ff::ui {
class Button;
}

namespace game {

class UIController;

// What the avatar's movement links to on the HUD.
struct MainHudParts {
    ff::GameObject* btnMovement = nullptr;  // shown only while the player may move
    ff::ui::Button* jump = nullptr;
    ff::ui::Button* dash = nullptr;
    ff::ui::Button* setting = nullptr;  // opens the settings popup
};

// Builds the UI root's main canvas (HUD counters, bars, boosters, joystick, camera field,
// movement buttons, the fade) and the toast, and links them to the UI root.
MainHudParts BuildMainHud(ff::World& world, UIController& root);

}  // namespace game
