/*
 * Decides one exchange: pushes and strength together pick the winner, while strength alone sets
 * how many points move.
 */
#include "game/sumo/SumoDuel.h"

#include <algorithm>

namespace game {

float SumoExchange(float playerStrength, float playerPushes, float botStrength, float botPushes) {
    const float a = playerStrength * playerPushes;
    const float b = botStrength * botPushes;
    if (a > b) {
        // Strength 2 over 0.5 gives 4 points; 3 over 0.5 gives 6, cut to 5. A weaker winner, 0.5
        // over 2, still gets 1.
        return std::clamp(playerStrength / botStrength, kSumoMinPoints, kSumoMaxPoints);
    }
    if (a < b) {
        return -std::clamp(botStrength / playerStrength, kSumoMinPoints, kSumoMaxPoints);
    }
    return 0.f;
}

}  // namespace game
