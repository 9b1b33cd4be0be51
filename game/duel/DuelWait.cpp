/*
 * Runs the wait down to zero and no further, and bounds what is read from it.
 */
#include "game/duel/DuelWait.h"

#include <algorithm>
#include <cmath>

namespace game {

void DuelWait::Count(float deltaTime) {
    if (TimeWaitFight > 0.f) {
        TimeWaitFight = std::max(0.f, TimeWaitFight - deltaTime);
    }
}

float DuelWait::Left() const {
    // std::clamp would pass a NaN through, as its comparisons are all false.
    if (std::isnan(TimeWaitFight)) {
        return 0.f;
    }
    return std::clamp(TimeWaitFight, 0.f, std::max(0.f, timeWait));
}

}  // namespace game
