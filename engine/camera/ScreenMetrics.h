#pragma once

#include <glm/vec2.hpp>

namespace ff {

class World;

// Size of the window's drawing area in pixels. The app owns one, registers it with
// world.SetService(&metrics) and updates `size` when the window changes; cameras and canvases
// read it from there.
struct ScreenMetrics {
    glm::vec2 size{1080.f, 1920.f};
};

// The registered size (at least one pixel each way), or the portrait 1080 x 1920 when the app
// registered none.
glm::vec2 ScreenSizeOf(const World& world);

}  // namespace ff
