#pragma once

#include "engine/core/Handle.h"

#include <cstdint>

namespace game {

class AreaController;

// The player's current activity.
enum class StatusAction : std::int32_t {
    Free = 0,
    Train = 1,
    IO = 2,  // the battle ground
    Boxing = 3,
    Slap = 4,
    Sumo = 5,
    FreeForAll = 6,
    TeamMatch = 7,
    BossFight = 8,
};

const char* StatusName(StatusAction s);

// What every listener of an activity change reads.
struct MesssageChangeStatusAction {
    StatusAction lastStatus = StatusAction::Free;
    StatusAction currentStatus = StatusAction::Free;
    ff::Handle<AreaController> currentArea;  // the area that starts the new activity
    ff::Handle<AreaController> oldArea;      // the area that started the previous one
};

}  // namespace game
