#pragma once

#include <cstdint>

namespace game {

// How hard a hit shakes the view.
enum class TypeShakeCam : std::int32_t {
    shakenormal = 0,
    shakestrong = 1,
};

}  // namespace game
