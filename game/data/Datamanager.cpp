/*
 * Answers lookups by power level or face id from the tables it was given. Level and id lookups
 * clamp through ClampIndex, while the body model is searched by exact power.
 */
#include "game/data/Datamanager.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <utility>

namespace game {
namespace {

// With 3 entries, -2 gives 0 and 7 gives 2. `count` must be at least 1, since count - 1 would wrap
// at 0.
std::size_t ClampIndex(int index, std::size_t count) {
    if (index <= 0) {
        return 0;
    }
    return std::min(static_cast<std::size_t>(index), count - 1);
}

}  // namespace

Datamanager* Datamanager::instance = nullptr;

Datamanager::Datamanager(GameTables tables) : tables_(std::move(tables)) {
    instance = this;
}

Datamanager::~Datamanager() {
    // A newer manager may have taken over `instance`; destroying the older one must not clear it.
    if (instance == this) {
        instance = nullptr;
    }
}

const DataUpgrade& Datamanager::Row(int levelPower) const {
    const auto& rows = tables_.dataGame.Exercise;
    return rows[ClampIndex(levelPower, rows.size())];
}

float Datamanager::GetEnergy(int levelPower) const {
    return Row(levelPower).Energy;
}
float Datamanager::GetPower(int levelPower) const {
    return Row(levelPower).Power;
}
float Datamanager::GetSize(int levelPower) const {
    return Row(levelPower).Size;
}
float Datamanager::GetCameraDistance(int levelPower) const {
    return Row(levelPower).DistanceCam;
}

int Datamanager::GetIdModelMuscle(float power) const {
    for (const DataUpgrade& row : tables_.dataGame.Exercise) {
        // Exact comparison: a fractional power such as 2.5 matches no whole-number row and yields
        // model 0.
        if (row.Power == power) {
            return row.IdBody;
        }
    }
    return 0;
}

int Datamanager::RandomIdSkin(std::size_t length, ff::Random& random) {
    return random.Range(0, static_cast<int>(length) - 1);
}

int Datamanager::RandomIdEmoji(ff::Random& random) const {
    return RandomIdSkin(tables_.dataEmoji.size(), random);
}

const FaceMaterial& Datamanager::GetEmoji(int id) const {
    return tables_.dataEmoji[ClampIndex(id, tables_.dataEmoji.size())];
}

}  // namespace game
