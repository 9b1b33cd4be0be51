#pragma once

#include <vector>

namespace game {

// The number of body models every body carries, from the slimmest (0) to the last form (4).
inline constexpr int kBodyModelCount = 5;

// One power level. Row i of the power-level table holds Power = i + 1, which keeps the exact
// power-to-model lookup and the (power - 1) size lookup on the same row.
struct DataUpgrade {
    float Power = 0.f;
    // Cost of one training repetition; also the base of the energy rewards of the level.
    float Energy = 0.f;
    // Uniform body scale, also the radius of the body's collision capsule.
    float Size = 1.f;
    int IdBody = 0;
    float DistanceCam = 0.f;
};

// A battle-ground reference row. The arena draws its bots afresh for every battle; these rows
// document the range of rivals met on each map.
struct DataIO {
    int IdMap = 1;
    float EnemyPower = 0.f;
    float Energy = 0.f;
};

struct DataGame {
    std::vector<DataUpgrade> Exercise;
    std::vector<DataIO> IO;
};

}  // namespace game
