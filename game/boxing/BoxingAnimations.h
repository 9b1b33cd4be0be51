#pragma once

#include <string>

namespace ff {
class AnimatorController;
}

namespace game {

// Whose animation controller is checked: the player's avatar boxes with its normal set, the
// opponent with the boxer's.
enum class BoxerSide { Player, Opponent };

// What the boxer of that side sets and waits for that the controller lacks, as one line
// ("no int parameter \"TypeAttack\""); empty when it has everything.
std::string MissingBoxingAnimation(const ff::AnimatorController& controller, BoxerSide side);

}  // namespace game
