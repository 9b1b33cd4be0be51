#pragma once

#include <cstdint>

namespace game {

// Events of the game bus. The numbers are fixed: a reserved value keeps the later ones in place.
enum class EventID : std::int32_t {
    OnChangeStatusAction = 0,
    OnChangeLevelPower = 1,
    ShakeCamera = 2,
    OnUpdateEnergy = 3,
    OnUpdatePower = 4,
    OnUpdateGem = 5,
    OnUnlockNewMap = 6,
    OnUpdateInfoUiPet = 7,
    OnShowModelOnUI = 8,
    GameSmashBattlebegin = 9,
    GameFreeForAllBattleBegin = 10,
    UpdateNoticeIcon = 11,
    UpdateListDaily = 12,
    PlayerPush = 13,
};

const char* EventName(EventID id);

}  // namespace game
