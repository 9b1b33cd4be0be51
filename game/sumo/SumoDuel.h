#pragma once

#include "game/duel/DuelAnimations.h"
#include "game/duel/DuelConfig.h"

namespace game {

// Sumo's values for the shared duel screen.
inline constexpr DuelConfig kSumoDuel{
    .status = StatusAction::Sumo,
    .fightEvent = "FightSumo",
    .winEvent = "win_sumo",
    .loseEvent = "lose_sumo",
    .claimPlacement = "rv_claim_win_sumo",
    .rematchPlacement = "rv_rematch_sumo",
    .skipPlacement = "rv_skip_wait_sumo",
    .gemsLow = 5,
    .gemsHigh = 15,
    .dailyMiniGame = 1,
    .waitSeconds = 90.f,
};

// What the wrestlers set on and wait for from their animation set.
inline constexpr std::pair<std::string_view, ff::AnimatorParameterType> kSumoParameters[] = {
    {"Sumo", ff::AnimatorParameterType::Bool}};
inline constexpr std::string_view kSumoStates[] = {"Move", "Win", "Lose"};
inline constexpr DuelAnimationNeeds kSumoAnimations{kSumoParameters, kSumoStates, {}};

// The two wrestlers share a pool of 30 points, 15 each at the start; the first at 0 loses.
inline constexpr float kSumoPool = 30.f;
inline constexpr float kSumoStartHealth = 15.f;
// An exchange every half second moves 1 to 5 points.
inline constexpr float kSumoExchangeSeconds = 0.5f;
inline constexpr float kSumoMinPoints = 1.f;
inline constexpr float kSumoMaxPoints = 5.f;

// The points one exchange moves to the player (negative: to the bot): the pushes weighed by
// each side's strength; the winner takes its strength over the loser's, within 1..5; a tie
// moves nothing.
float SumoExchange(float playerStrength, float playerPushes, float botStrength, float botPushes);

}  // namespace game
