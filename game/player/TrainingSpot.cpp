/*
 * Takes the current area from GameManager and passes it to the world's registered reader, giving
 * nothing when either, or the manager itself, is absent.
 */
#include "game/player/TrainingSpot.h"

#include "engine/core/World.h"
#include "game/core/GameManager.h"

namespace game {

std::optional<TrainingSpot> CurrentTrainingSpot(const ff::World& world) {
    const GameManager* gm = GameManager::instance;
    const auto* reader = world.GetService<TrainingSpotReader>();
    if (gm == nullptr || !gm->area || reader == nullptr) {
        return std::nullopt;
    }
    return reader->Read(*gm->area);
}

}  // namespace game
