/*
 * Turns the "Train" and "EndTrain" animation events into calls on the player, ignoring other names
 * and an unset player.
 */
#include "game/player/AnimationEventTrain.h"

#include "game/player/PlayerAnim.h"

namespace game {

void AnimationEventTrain::OnAnimationEvent(std::string_view name, int /*intParameter*/) {
    if (!player) {
        return;
    }
    if (name == "Train") {
        player->Training();
    } else if (name == "EndTrain") {
        player->EndTrain();
    }
}

}  // namespace game
