#include "game/duel/DuelConfig.h"

#include "game/data/Datamanager.h"

namespace game {

// Energy stays 0 when no Datamanager exists, while gems depend only on the config and the level:
// 50 pays gemsLow, 51 gemsHigh.
DuelReward DuelWinReward(const DuelConfig& config, int levelPower) {
    DuelReward reward;
    if (Datamanager::instance != nullptr) {
        reward.energy = kDuelEnergyShare * Datamanager::instance->GetEnergy(levelPower);
    }
    reward.gems = levelPower > kDuelGemLevel ? config.gemsHigh : config.gemsLow;
    return reward;
}

}  // namespace game
