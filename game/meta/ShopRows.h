#pragma once

#include "engine/core/Handle.h"

#include <functional>

namespace ff::ui {
class Button;
}

namespace game {

class ControlPet;
class ControlSkin;

// What the shop reaches on the player: its outfit and its pets (null without a player).
ControlSkin* PlayerSkin();
ControlPet* PlayerPets();

// Makes the button run `action` alone (earlier listeners removed).
void WireButton(const ff::Handle<ff::ui::Button>& button, std::function<void()> action);

}  // namespace game
