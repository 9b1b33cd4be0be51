#pragma once

namespace ff {
class World;
}

namespace game {

class UIController;

// The four offer popups of the main screen (energy chest, magnet, skateboard, map unlock),
// hidden on the main canvas and linked to the main screen for the NPCs that show them.
void BuildOfferPopups(ff::World& world, UIController& ui);

}  // namespace game
