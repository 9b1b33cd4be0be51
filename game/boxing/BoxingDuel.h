#pragma once

#include "game/duel/DuelConfig.h"

namespace game {

// Boxing's values for the shared duel screen.
inline constexpr DuelConfig kBoxingDuel{
    .status = StatusAction::Boxing,
    .fightEvent = "FightBoxing",
    .winEvent = "win_boxing",
    .loseEvent = "lose_boxing",
    .claimPlacement = "rv_claim_win_boxing",
    .rematchPlacement = "rv_rematch_boxing",
    .skipPlacement = "rv_skip_wait_boxing",
    .gemsLow = 5,
    .gemsHigh = 15,
    .dailyMiniGame = 1,
    .waitSeconds = 90.f,
};

}  // namespace game
