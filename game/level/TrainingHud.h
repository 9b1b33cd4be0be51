#pragma once

namespace ff {
class World;
}

namespace game {

class UIController;

// The training screen's canvas (hidden until training starts), linked to the UI root.
void BuildTrainingHud(ff::World& world, UIController& root);

}  // namespace game
