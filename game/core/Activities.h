#pragma once

#include "game/core/StatusAction.h"
#include "game/core/TypeArea.h"

#include <optional>
#include <span>
#include <string_view>

namespace game {

// The canvases of the UI root that an activity shows.
enum class ActivityCanvas : std::int32_t {
    None,
    Training,
    BattleGround,
    Boxing,
    Slap,
    Sumo,
    FreeForAll,
};

// How the player is held when an activity starts.
enum class ActivityControl : std::int32_t {
    Roam,         // lock now, camera free, unlocked after a second; the body back to its size
    Train,        // lock now (camera as it was), the exercise starts after a second
    Arena,        // no lock now, unlocked after a second (the battle ground)
    Duel,         // movement and camera locked for the whole bout
    LockedArena,  // lock now, camera free, unlocked after a second
};

// Which interstitial the pacing may show when the activity ends.
enum class ActivityInterstitial : std::int32_t {
    None,
    AfterTraining,
    AfterMiniGame,
};

// Daily-task progress reported when an area starts the activity.
struct ActivityTask {
    int idTask = 0;
    int idMiniGame = 0;
};

// One row per activity: everything the screens, the player, the areas and the services decide
// by the activity alone. Adding an activity is a row here (and a starter for a mini-game).
struct Activity {
    StatusAction status = StatusAction::Free;
    TypeArea area = TypeArea::Free;  // the kind of area that starts it
    std::string_view name{};
    ActivityCanvas canvas = ActivityCanvas::None;
    ActivityCanvas hidesCanvas = ActivityCanvas::None;  // a canvas hidden when this one opens
    bool hidesMainPanel = false;
    bool hidesShopButton = false;
    int musicTrack = -1;  // -1 keeps the track that plays
    ActivityControl control = ActivityControl::LockedArena;
    float ringFactor = 0.f;  // the floor rings grow by this while the player stands inside; 0: none
    float ringSeconds = 0.f;        // ... over this long
    bool fadesIn = true;            // the player is placed inside under the main screen's fade
    std::string_view startEvent{};  // analytics; empty: none
    std::string_view endEvent{};
    std::optional<ActivityTask> task{};
    ActivityInterstitial interstitial = ActivityInterstitial::AfterMiniGame;
    bool settingsOpen = false;      // the settings popup may open during it
    bool needsStarter = false;      // a mini-game: its area starts nothing until it is installed
    bool restoresAnimator = false;  // leaving it gives the avatar its default animation set back
};

const Activity& ActivityOf(StatusAction status);
// The activity an area of that kind starts; none for `Free` areas.
const Activity* ActivityOfArea(TypeArea area);
// Every row, in the order of `StatusAction`.
std::span<const Activity> AllActivities();

}  // namespace game
