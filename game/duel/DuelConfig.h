#pragma once

#include "game/core/StatusAction.h"

#include <string_view>

namespace game {

// What sets one duel's screen apart from another's: the activity it runs in, its analytics
// names and advert placements, the gems a win pays, the daily task a win counts for and the
// wait between matches. Everything else about the screen is shared.
struct DuelConfig {
    StatusAction status = StatusAction::Free;
    std::string_view fightEvent;
    std::string_view winEvent;
    std::string_view loseEvent;
    std::string_view claimPlacement;
    std::string_view rematchPlacement;
    std::string_view skipPlacement;
    int gemsLow = 0;   // a win's gems up to power level kDuelGemLevel
    int gemsHigh = 0;  // ... and above it
    int dailyMiniGame = 0;
    float waitSeconds = 90.f;
};

// The power level above which a win pays the higher gem reward.
inline constexpr int kDuelGemLevel = 50;
// A win pays this share of the level's repetition cost; a loss a tenth of it.
inline constexpr float kDuelEnergyShare = 0.5f;
inline constexpr float kDuelLossDivisor = 10.f;
// The claim offer's advert multiplies the win's reward.
inline constexpr int kDuelClaimFactor = 5;
// The daily task that counts wins.
inline constexpr int kDuelWinTask = 3;

// A win's reward at a power level: energy and gems before any claim.
struct DuelReward {
    float energy = 0.f;
    int gems = 0;
};
DuelReward DuelWinReward(const DuelConfig& config, int levelPower);

}  // namespace game
