#pragma once

#include "game/duel/DuelAnimations.h"
#include "game/duel/DuelConfig.h"

#include <span>

namespace game {

// The slap duel's values for the shared duel screen.
inline constexpr DuelConfig kSlapDuel{
    .status = StatusAction::Slap,
    .fightEvent = "FightSlapking",
    .winEvent = "win_slap",
    .loseEvent = "lose_slap",
    .claimPlacement = "rv_claim_win_slap",
    .rematchPlacement = "rv_rematch_slap",
    .skipPlacement = "rv_skip_slap",
    .gemsLow = 10,
    .gemsHigh = 15,
    .dailyMiniGame = 2,
    .waitSeconds = 90.f,
};

// What the slap fighters set on and wait for from their animation set.
inline constexpr std::pair<std::string_view, ff::AnimatorParameterType> kSlapParameters[] = {
    {"NormalSlap", ff::AnimatorParameterType::Trigger},
    {"IDNormalSlap", ff::AnimatorParameterType::Int},
    {"MegaSlap", ff::AnimatorParameterType::Trigger},
    {"IDMegaSlap", ff::AnimatorParameterType::Int},
    {"GetNormalSlap", ff::AnimatorParameterType::Trigger},
    {"GetMegaSlap", ff::AnimatorParameterType::Trigger},
    {"Win", ff::AnimatorParameterType::Trigger},
    {"Lose", ff::AnimatorParameterType::Trigger}};
inline constexpr std::string_view kSlapStates[] = {"Idle"};
inline constexpr std::string_view kSlapEvents[] = {"OnSlapHit"};
inline constexpr DuelAnimationNeeds kSlapAnimations{kSlapParameters, kSlapStates, kSlapEvents};

// The duel's state.
enum class StatusSlap {
    None = 0,
    Ready = 1,
    PlayerReadySlap = 2,
    EnemyReadySlap = 3,
    Slap = 4,
    Result = 5
};

// A slap's strength. Only Red, Yellow and Green are dealt.
enum class ColorSection { Red = 0, Orange = 1, Yellow = 2, LightGreen = 3, Green = 4 };

// The timing bar, in its own units: the arrow sweeps from -215 to +215 in 2 s and back.
inline constexpr float kArrowLeft = -215.f;
inline constexpr float kArrowRight = 215.f;
inline constexpr float kArrowY = -61.8f;
inline constexpr float kArrowSweepSeconds = 2.f;
// Inside +-35 is green, inside +-125 yellow, the ends red.
inline constexpr float kGreenHalfWidth = 35.f;
inline constexpr float kYellowHalfWidth = 125.f;

// The arrow's x after `seconds` of sweeping.
float ArrowX(float seconds);
// The section under the arrow at `x`.
ColorSection SectionAt(float x);
// A slap's damage factor: 1.2 for green, 1 for yellow, 0.5 for red.
float MultiplierOf(ColorSection section);
// A mega slap (green) or a normal one.
bool IsMegaSlap(ColorSection section);
// The opponent's section for a roll of 0..99 against its odds (red, yellow, green, and any
// further entries as green); odds that do not reach the roll give green.
ColorSection EnemySection(std::span<const float> percent, int roll);

}  // namespace game
