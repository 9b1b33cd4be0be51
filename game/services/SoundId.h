#pragma once

#include <array>

namespace game::sound {

// The effect ids of the sound bank, by the moment that plays them.
inline constexpr int kBoxingStart = 0;
inline constexpr int kBattleGroundDeath = 3;  // with kBotDefeated
inline constexpr int kBattleGroundEnter = 4;
inline constexpr int kBoxingLastHit = 6;
inline constexpr int kCountdown1 = 9;
inline constexpr int kCountdown2 = 10;
inline constexpr int kCountdown3 = 11;
inline constexpr int kFight = 12;
inline constexpr int kBotDefeated = 19;
inline constexpr int kSlapHit = 31;
inline constexpr int kRepetition = 43;
inline constexpr int kGreeting = 46;
inline constexpr int kWin = 47;
inline constexpr int kLose = 48;
inline constexpr int kOfferOpens = 49;
inline constexpr int kMoreEnergyOffer = 50;
inline constexpr int kModelChange = 51;
inline constexpr int kEatEnergy = 52;  // also a battle-ground bot dying
inline constexpr int kSizeChange = 53;

// The random picks.
inline constexpr std::array kFightHits{12, 14, 15, 16, 17, 18};  // boxing and battle ground
inline constexpr std::array kPunchBagHits{13, 14, 15, 16, 17, 18};
inline constexpr std::array kSlapLands{20, 21, 22, 23, 24, 25};
inline constexpr std::array kSlapTurnEndAnimation{26, 27, 28, 29, 30, 31, 32, 33, 34};
inline constexpr std::array kSlapTurnEndFighter{39, 40, 41, 42, 43, 44, 45, 46, 47};

}  // namespace game::sound
