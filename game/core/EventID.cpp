/*
 * Turns an event id into readable text through a switch that returns the enumerator's own spelling
 * as a string literal, so callers have nothing to free.
 */
#include "game/core/EventID.h"

namespace game {

const char* EventName(EventID id) {
    switch (id) {
        case EventID::OnChangeStatusAction:
            return "OnChangeStatusAction";
        case EventID::OnChangeLevelPower:
            return "OnChangeLevelPower";
        case EventID::ShakeCamera:
            return "ShakeCamera";
        case EventID::OnUpdateEnergy:
            return "OnUpdateEnergy";
        case EventID::OnUpdatePower:
            return "OnUpdatePower";
        case EventID::OnUpdateGem:
            return "OnUpdateGem";
        case EventID::OnUnlockNewMap:
            return "OnUnlockNewMap";
        case EventID::OnUpdateInfoUiPet:
            return "OnUpdateInfoUiPet";
        case EventID::OnShowModelOnUI:
            return "OnShowModelOnUI";
        case EventID::GameSmashBattlebegin:
            return "GameSmashBattlebegin";
        case EventID::GameFreeForAllBattleBegin:
            return "GameFreeForAllBattleBegin";
        case EventID::UpdateNoticeIcon:
            return "UpdateNoticeIcon";
        case EventID::UpdateListDaily:
            return "UpdateListDaily";
        case EventID::PlayerPush:
            return "PlayerPush";
    }
    // Reached only by a value without an enumerator, such as a cast 14. With no default label
    // above, a compiler that warns about unhandled enumerators can point out a new id that has no
    // name here.
    return "?";
}

}  // namespace game
