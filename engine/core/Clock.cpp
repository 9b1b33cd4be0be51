/*
 * Reads the machine's clock, or adds floored seconds to the start: 1.9 adds 1.
 */
#include "engine/core/Clock.h"

#include <cmath>

namespace ff {

std::time_t Clock::Now(double unscaledSeconds) const {
    if (!start_) {
        return std::time(nullptr);
    }
    return *start_ + static_cast<std::time_t>(std::floor(unscaledSeconds));
}

}  // namespace ff
