/*
 * Compares the event name exactly, including case, and passes its integer to whichever of the bot
 * and player handles is set. Other names are ignored.
 */
#include "game/battle/AnimationEventIO.h"

#include "game/battle/BotRandomRun.h"
#include "game/battle/MainCharInMiniGameIO.h"

namespace game {

void AnimationEventIO::OnAnimationEvent(std::string_view name, int intParameter) {
    if (name == "hit") {
        if (bot) {
            bot->hit(intParameter);
        }
        if (player) {
            player->hit(intParameter);
        }
    } else if (name == "Attack") {
        if (bot) {
            bot->Attack(intParameter);
        }
        if (player) {
            player->Attack(intParameter);
        }
    }
}

}  // namespace game
