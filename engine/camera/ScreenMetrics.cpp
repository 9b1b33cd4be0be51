/*
 * Supplies the window size with each side at least one pixel, so dividing by it stays finite.
 */
#include "engine/camera/ScreenMetrics.h"

#include "engine/core/World.h"

#include <glm/common.hpp>

namespace ff {

glm::vec2 ScreenSizeOf(const World& world) {
    const ScreenMetrics* m = world.GetService<ScreenMetrics>();
    return m != nullptr ? glm::max(m->size, glm::vec2(1.f)) : ScreenMetrics{}.size;
}

}  // namespace ff
