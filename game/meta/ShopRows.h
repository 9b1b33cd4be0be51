#pragma once

#include "engine/core/Handle.h"
#include "game/data/TypeSkin.h"

#include <glm/vec3.hpp>

#include <functional>

namespace ff::ui {
class Button;
class Image;
}  // namespace ff::ui

namespace game {

class ControlPet;
class ControlSkin;

// What the shop reaches on the player: its outfit and its pets (null without a player).
ControlSkin* PlayerSkin();
ControlPet* PlayerPets();

// Paints a row's picture in the item's two colours.
void PaintIcon(const ff::Handle<ff::ui::Image>& icon, glm::vec3 main, glm::vec3 accent);
// Paints a skin row's picture in the colours of the piece the avatar's current body would
// wear; white without the tables or outside them.
void PaintSkinIcon(const ff::Handle<ff::ui::Image>& icon, TypeSkin type, int id);

// Makes the button run `action` alone (earlier listeners removed).
void WireButton(const ff::Handle<ff::ui::Button>& button, std::function<void()> action);

// A row's operation as a button action that does nothing once the row is gone.
template <class Row>
std::function<void()> RowAction(ff::Handle<Row> row, void (Row::*op)()) {
    return [row, op] {
        if (row) {
            (row.get()->*op)();
        }
    };
}

}  // namespace game
