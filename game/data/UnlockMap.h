#pragma once

#include <string>

namespace game {

// One map of the gym. Element 0 is the map open from the start; element k opens when the power
// level reaches levelpowerNeed.
struct UnlockMap {
    int levelpowerNeed = 0;
    // Name of the map's scene object in the level file ("Map2").
    std::string mapUnlock;
};

}  // namespace game
