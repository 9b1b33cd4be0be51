/*
 * Holds one constant table with a row of settings per status and the lookups into it. RowOf turns
 * a status into a row index, which ActivityOf uses directly, while ActivityOfArea searches the
 * rows by area kind. A compile-time check ties the order of the table to RowOf. The table is never
 * changed, so the references, pointers and span handed out stay valid for the whole run.
 */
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
    // Reached only by a value outside the enum, which then gets the Free row instead of an index
    // past the table.
    return 0;
}

// A field left out of a row takes its default from Activity, so an omission is a setting too. Sumo
// names no musicTrack, gets -1 and keeps the track that plays; FreeForAll names no control,
// fadesIn or interstitial and so gets LockedArena, the fade and AfterMiniGame. Changing a default
// in the struct changes each row that relies on it.
constexpr std::array<Activity, 9> kActivities = {{
    {.status = StatusAction::Free,
     .area = TypeArea::Free,
     .name = "Free",
     .musicTrack = 0,
     .control = Ctl::Roam,
     .fadesIn = false,
     .interstitial = Inter::None,
     .settingsOpen = true},
    {.status = StatusAction::Train,
     .area = TypeArea::Train,
     .name = "Train",
     .canvas = C::Training,
     .hidesShopButton = true,
     .control = Ctl::Train,
     .ringFactor = 1.1f,
     .ringSeconds = 0.2f,
     .startEvent = "start_train",
     .endEvent = "End_train",
     .interstitial = Inter::AfterTraining,
     .settingsOpen = true},
    {.status = StatusAction::IO,
     .area = TypeArea::IO,
     .name = "IO",
     .canvas = C::BattleGround,
     .hidesCanvas = C::Boxing,
     .hidesMainPanel = true,
     .musicTrack = 1,
     .control = Ctl::Arena,
     .fadesIn = false,
     .startEvent = "start_io",
     .endEvent = "end_io",
     .task = ActivityTask{1, 0},
     .needsStarter = true},
    {.status = StatusAction::Boxing,
     .area = TypeArea::Boxing,
     .name = "Boxing",
     .canvas = C::Boxing,
     .hidesMainPanel = true,
     .musicTrack = 2,
     .control = Ctl::Duel,
     .ringFactor = 1.6f,
     .ringSeconds = 0.2f,
     .startEvent = "start_boxing",
     .endEvent = "end_boxing",
     .task = ActivityTask{0, 1},
     .needsStarter = true},
    {.status = StatusAction::Slap,
     .area = TypeArea::Slapking,
     .name = "Slap",
     .canvas = C::Slap,
     .hidesMainPanel = true,
     .musicTrack = 2,
     .control = Ctl::Duel,
     .ringFactor = 1.6f,
     .ringSeconds = 0.2f,
     .startEvent = "start_slap",
     .endEvent = "end_slap",
     .task = ActivityTask{0, 2},
     .needsStarter = true,
     .restoresAnimator = true},
    {.status = StatusAction::Sumo,
     .area = TypeArea::Sumo,
     .name = "Sumo",
     .canvas = C::Sumo,
     .hidesMainPanel = true,
     .control = Ctl::Duel,
     .ringFactor = 1.6f,
     .ringSeconds = 2.f,  // the sumo ring grows slowly
     .needsStarter = true,
     .restoresAnimator = true},
    {.status = StatusAction::FreeForAll,
     .area = TypeArea::FreeForAll,
     .name = "FreeForAll",
     .canvas = C::FreeForAll,
     .task = ActivityTask{0, 4},
     .needsStarter = true,
     .restoresAnimator = true},
    // Entered from areas of their kinds, but nothing else reacts to them.
    {.status = StatusAction::TeamMatch,
     .area = TypeArea::TeamMatch,
     .name = "TeamMatch",
     .task = ActivityTask{0, 6}},
    {.status = StatusAction::BossFight,
     .area = TypeArea::BossFight,
     .name = "BossFight",
     .task = ActivityTask{0, 5}},
}};

// Also catches a table made larger without a new row: with a size of 10 the last entry would be a
// default Activity with status Free, whose RowOf is 0 and not 9, and the build would stop.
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
    // The table does have a row with area Free, so without this test the loop would return it and
    // a Free area would seem to start an activity.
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
    // data() passes on no length, so this relies on each name in the table being a string literal,
    // which ends in a null character.
    return ActivityOf(s).name.data();
}

}  // namespace game
