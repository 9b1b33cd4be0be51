/*
 * Holds the duel's rules as functions without state: elapsed time gives the arrow's place, the
 * place gives a section, and the section gives damage and slap type.
 */
#include "game/slap/SlapDuel.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace game {

float ArrowX(float seconds) {
    const float period = 2.f * kArrowSweepSeconds;
    // Time before zero counts as the left end. At 3 s the arrow is halfway back, 215 - 430 * 1 / 2
    // = 0; at 5 s the phase is 1 and it is at 0 again, moving right.
    const float phase = std::fmod(std::max(seconds, 0.f), period);
    const float span = kArrowRight - kArrowLeft;
    if (phase <= kArrowSweepSeconds) {
        return kArrowLeft + span * phase / kArrowSweepSeconds;
    }
    return kArrowRight - span * (phase - kArrowSweepSeconds) / kArrowSweepSeconds;
}

ColorSection SectionAt(float x) {
    // The limits belong to the outer section: exactly 35 is yellow and exactly 125 is red.
    if (std::abs(x) < kGreenHalfWidth) {
        return ColorSection::Green;
    }
    return std::abs(x) < kYellowHalfWidth ? ColorSection::Yellow : ColorSection::Red;
}

float MultiplierOf(ColorSection section) {
    switch (section) {
        case ColorSection::Green:
            return 1.2f;
        case ColorSection::Yellow:
            return 1.f;
        case ColorSection::Red:
            return 0.5f;
        case ColorSection::Orange:
        case ColorSection::LightGreen:
            break;
    }
    return 1.f;
}

bool IsMegaSlap(ColorSection section) {
    return section == ColorSection::Green;
}

ColorSection EnemySection(std::span<const float> percent, int roll) {
    float sum = 0.f;
    for (std::size_t i = 0; i < percent.size(); ++i) {
        sum += percent[i];
        // With odds 20, 50, 30 the sums are 20, 70, 100, so rolls 0 to 19 give red, 20 to 69
        // yellow and 70 to 99 green.
        if (sum > static_cast<float>(roll)) {
            if (i == 0) {
                return ColorSection::Red;
            }
            return i == 1 ? ColorSection::Yellow : ColorSection::Green;
        }
    }
    return ColorSection::Green;
}

}  // namespace game
