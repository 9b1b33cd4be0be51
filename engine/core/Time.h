#pragma once

#include <cstdint>

namespace ff {

// Frame clock. Game time follows timeScale; unscaled time does not. A frame longer than
// maxDeltaTime is clamped so a stall (debugger, window drag) does not make the game jump.
struct Time {
    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double timeSinceLevelLoad = 0.0;
    float timeScale = 1.f;
    float maxDeltaTime = 1.f / 3.f;
    std::int64_t frameCount = 0;
};

}  // namespace ff
