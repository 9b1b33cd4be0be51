/*
 * Routes wallet changes and status changes to the rest of the game. A wallet update goes to the
 * PlayerprefSave store first and is then posted as an event, so listeners that read the store see
 * the new value. A status change picks which canvases and main-screen parts are shown, following
 * the activity's table entry. From Awake on, the controller also serves as the world's Wallet and
 * as the target of the advert lock, and it gives up both roles on destruction.
 */
#include "game/screens/UIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/Activities.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PlayerprefSave.h"
#include "game/core/StatusAction.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

UIController* UIController::instance = nullptr;

// Below 50 only three levels count, so 0 and 40 give false; from 50 on, 100 and 150 pass and 120
// does not.
bool IsReportedLevel(int level) {
    if (level < 50) {
        return level == 10 || level == 20 || level == 30;
    }
    return level % 50 == 0;
}

void UIController::Awake() {
    instance = this;
    world().SetService<Wallet>(this);
    // The advert facade blocks the screens' input while an advert is up.
    AdManager::lockControl = [self = handle<UIController>()](bool shown) {
        // The callback is stored statically and could outlive this object, so the handle is tested
        // on each call.
        if (self && self->objLockControl) {
            self->objLockControl->SetActive(shown);
        }
    };
}

void UIController::OnDestroy() {
    // Each role is given up only if still held, so a controller that has replaced this one keeps
    // its own registrations.
    if (instance == this) {
        instance = nullptr;
        AdManager::lockControl = nullptr;
    }
    if (world().GetService<Wallet>() == this) {
        world().SetService<Wallet>(nullptr);
    }
}

void UIController::OnEnable() {
    RegisterListener<EventID::OnChangeStatusAction>(*this, &UIController::OnChangeStatus);
}

void UIController::UpdateEnergy(float delta) {
    PlayerprefSave::SetEnergy(PlayerprefSave::Energy() + delta);
    PostEvent<EventID::OnUpdateEnergy>(*this);
}

void UIController::UpdateGem(int delta) {
    // Gems stop at the ends of the stored integer's range instead of wrapping round.
    const std::int64_t gems = std::int64_t{PlayerprefSave::Gem()} + delta;
    // At the maximum, 2147483647, adding 5 leaves the count unchanged.
    PlayerprefSave::SetGem(static_cast<int>(std::clamp<std::int64_t>(
        gems, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    PostEvent<EventID::OnUpdateGem>(*this);
}

void UIController::UpdatePower(int delta) {
    PlayerprefSave::SetLevelPower(PlayerprefSave::LevelPower() + delta);
    PostEvent<EventID::OnUpdatePower>(*this);
    // Read back after the write and the event, so the stored level is what gets tested.
    const int level = PlayerprefSave::LevelPower();
    if (IsReportedLevel(level)) {
        AnalyticManager::LogEvent_levelpower(level);
    }
}

// Returns a pointer to the member handle, which may itself be empty; null means the activity has
// no canvas.
ff::Handle<ff::GameObject>* UIController::CanvasOf(ActivityCanvas canvas) {
    switch (canvas) {
        case ActivityCanvas::None:
            return nullptr;
        case ActivityCanvas::Training:
            return &CanvasTraining;
        case ActivityCanvas::BattleGround:
            return &CanvasIO;
        case ActivityCanvas::Boxing:
            return &CanvasBoxing;
        case ActivityCanvas::Slap:
            return &CanvasSlap;
        case ActivityCanvas::Sumo:
            return &CanvasSumo;
        case ActivityCanvas::FreeForAll:
            return &CanvasFreeForAll;
    }
    return nullptr;
}

void UIController::ShowCanvas(ActivityCanvas canvas, bool shown) {
    if (auto* c = CanvasOf(canvas)) {
        Show(*c, shown);
    }
}

void UIController::OnChangeStatus(const MesssageChangeStatusAction& msg) {
    if (msg.currentStatus == StatusAction::Free) {
        // Back in the gym: every activity's canvas closes and the whole main screen returns.
        for (const Activity& a : AllActivities()) {
            ShowCanvas(a.canvas, false);
        }
        Show(CanvasMain, true);
        Show(objMain, true);
        Show(btnShop, true);
        return;
    }
    const Activity& activity = ActivityOf(msg.currentStatus);
    ShowCanvas(activity.canvas, true);
    // None is a no-op here, since CanvasOf returns null for it.
    ShowCanvas(activity.hidesCanvas, false);
    if (activity.hidesMainPanel) {
        Show(objMain, false);
    }
    if (activity.hidesShopButton) {
        Show(btnShop, false);
    }
}

}  // namespace game
