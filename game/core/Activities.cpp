#include "game/core/Activities.h"

#include <array>
#include <cstddef>

namespace game {

namespace {

using C = ActivityCanvas;
using Ctl = ActivityControl;
using Inter = ActivityInterstitial;

// Each status's row; the switch names every status, so a new one does not compile until it has
// a row.
constexpr std::size_t RowOf(StatusAction s) {
    switch (s) {
        case StatusAction::Free:
            return 0;
        case StatusAction::Train:
            return 1;
        case StatusAction::IO:
            return 2;
        case StatusAction::Boxing:
            return 3;
        case StatusAction::Slap:
            return 4;
        case StatusAction::Sumo:
            return 5;
        case StatusAction::FreeForAll:
            return 6;
        case StatusAction::TeamMatch:
            return 7;
        case StatusAction::BossFight:
            return 8;
    }
    return 0;
}

// clang-format off
constexpr std::array<Activity, 9> kActivities = {{
    // status, area, name,
    //   canvas, hidesCanvas, hidesMainPanel, hidesShopButton, musicTrack, control,
    //   ringFactor, ringSeconds, fadesIn, startEvent, endEvent, task, interstitial,
    //   settingsOpen, needsStarter, restoresAnimator
    {StatusAction::Free, TypeArea::Free, "Free",
        C::None, C::None, false, false, 0, Ctl::Roam,
        0.f, 0.f, false, "", "", std::nullopt, Inter::None,
        true, false, false},
    {StatusAction::Train, TypeArea::Train, "Train",
        C::Training, C::None, false, true, -1, Ctl::Train,
        1.1f, 0.2f, true, "start_train", "End_train", std::nullopt, Inter::AfterTraining,
        true, false, false},
    {StatusAction::IO, TypeArea::IO, "IO",
        C::BattleGround, C::Boxing, true, false, 1, Ctl::Arena,
        0.f, 0.f, false, "start_io", "end_io", ActivityTask{1, 0}, Inter::AfterMiniGame,
        false, true, false},
    {StatusAction::Boxing, TypeArea::Boxing, "Boxing",
        C::Boxing, C::None, true, false, 2, Ctl::Duel,
        1.6f, 0.2f, true, "start_boxing", "end_boxing", ActivityTask{0, 1}, Inter::AfterMiniGame,
        false, true, false},
    {StatusAction::Slap, TypeArea::Slapking, "Slap",
        C::Slap, C::None, true, false, 2, Ctl::Duel,
        1.6f, 0.2f, true, "start_slap", "end_slap", ActivityTask{0, 2}, Inter::AfterMiniGame,
        false, true, true},
    {StatusAction::Sumo, TypeArea::Sumo, "Sumo",
        C::Sumo, C::None, true, false, -1, Ctl::Duel,
        1.6f, 2.f, true, "", "", std::nullopt, Inter::AfterMiniGame,
        false, true, true},
    {StatusAction::FreeForAll, TypeArea::FreeForAll, "FreeForAll",
        C::FreeForAll, C::None, false, false, -1, Ctl::LockedArena,
        0.f, 0.f, true, "", "", ActivityTask{0, 4}, Inter::AfterMiniGame,
        false, true, false},
    {StatusAction::TeamMatch, TypeArea::TeamMatch, "TeamMatch",
        C::None, C::None, false, false, -1, Ctl::LockedArena,
        0.f, 0.f, true, "", "", ActivityTask{0, 6}, Inter::AfterMiniGame,
        false, false, false},
    {StatusAction::BossFight, TypeArea::BossFight, "BossFight",
        C::None, C::None, false, false, -1, Ctl::LockedArena,
        0.f, 0.f, true, "", "", ActivityTask{0, 5}, Inter::AfterMiniGame,
        false, false, false},
}};
// clang-format on

constexpr bool RowsInStatusOrder() {
    for (std::size_t i = 0; i < kActivities.size(); ++i) {
        if (RowOf(kActivities[i].status) != i) {
            return false;
        }
    }
    return true;
}
static_assert(RowsInStatusOrder(), "each activity's row sits at its status's place");

}  // namespace

const Activity& ActivityOf(StatusAction status) {
    return kActivities[RowOf(status)];
}

const Activity* ActivityOfArea(TypeArea area) {
    if (area == TypeArea::Free) {
        return nullptr;
    }
    for (const Activity& a : kActivities) {
        if (a.area == area) {
            return &a;
        }
    }
    return nullptr;
}

std::span<const Activity> AllActivities() {
    return kActivities;
}

const char* StatusName(StatusAction s) {
    return ActivityOf(s).name.data();
}

}  // namespace game
