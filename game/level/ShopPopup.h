#pragma once

namespace ff {
class World;
}

namespace game {

class PlayerController;
class ShopController;
class UIController;

// The shop canvas: a popup with the skin and pet pages and their tabs, opened on the skin page
// by the main screen's shop button and by the shop keeper. Its upper part is left clear so the
// avatar, shown at unit size while the shop is open, is the preview of what it tries on.
ShopController* BuildShopPopup(ff::World& world, UIController& ui);

// The shop's preview camera on the avatar: in front of it, looking back and down a little so
// the avatar at unit size stands in the clear band above the popup; shown while the shop is.
void BuildShopPreview(ff::World& world, ShopController& shop, PlayerController& player);

// The avatar's pets: one model per pet of the catalogue, following a point behind the avatar.
void BuildPets(ff::World& world, PlayerController& player);

}  // namespace game
