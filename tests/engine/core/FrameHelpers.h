#pragma once

#include "engine/core/World.h"

namespace fftest {

inline constexpr float kFrame = 1.f / 60;

// Steps the world at a fixed 60 frames per second for about `seconds` of real time.
inline void Advance(ff::World& w, float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
        w.Step(kFrame);
    }
}

}  // namespace fftest
