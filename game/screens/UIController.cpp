#include "game/screens/UIController.h"

#include "engine/core/GameObject.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PlayerprefSave.h"
#include "game/core/StatusAction.h"
#include "game/services/AnalyticManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

UIController* UIController::instance = nullptr;

namespace {
void Show(const ff::Handle<ff::GameObject>& o, bool shown) {
    if (o) {
        o->SetActive(shown);
    }
}
}  // namespace

bool IsReportedLevel(int level) {
    if (level < 50) {
        return level == 10 || level == 20 || level == 30;
    }
    return level % 50 == 0;
}

void UIController::Awake() {
    instance = this;
}

void UIController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void UIController::OnEnable() {
    RegisterListener(*this, EventID::OnChangeStatusAction,
                     Callback::Bind(this, &UIController::OnChangeStatus));
}

void UIController::OnDisable() {
    RemoveListener(*this, EventID::OnChangeStatusAction,
                   Callback::Bind(this, &UIController::OnChangeStatus));
}

void UIController::UpdateEnergy(float delta) {
    PlayerprefSave::SetEnergy(PlayerprefSave::Energy() + delta);
    PostEvent(*this, EventID::OnUpdateEnergy);
}

void UIController::UpdateGem(int delta) {
    // Gems stop at the ends of the stored integer's range instead of wrapping round.
    const std::int64_t gems = std::int64_t{PlayerprefSave::Gem()} + delta;
    PlayerprefSave::SetGem(static_cast<int>(std::clamp<std::int64_t>(
        gems, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    PostEvent(*this, EventID::OnUpdateGem);
}

void UIController::UpdatePower(int delta) {
    PlayerprefSave::SetLevelPower(PlayerprefSave::LevelPower() + delta);
    PostEvent(*this, EventID::OnUpdatePower);
    const int level = PlayerprefSave::LevelPower();
    if (IsReportedLevel(level)) {
        AnalyticManager::LogEvent_levelpower(level);
    }
}

void UIController::OnChangeStatus(const std::any& payload) {
    const auto* msg = std::any_cast<MesssageChangeStatusAction>(&payload);
    if (msg == nullptr) {
        return;
    }
    switch (msg->currentStatus) {
        case StatusAction::Free:
            for (auto* c : {&CanvasTraining, &CanvasIO, &CanvasBoxing, &CanvasSlap, &CanvasSumo,
                            &CanvasFreeForAll}) {
                Show(*c, false);
            }
            Show(CanvasMain, true);
            Show(objMain, true);
            Show(btnShop, true);
            break;
        case StatusAction::Train:
            Show(CanvasTraining, true);
            Show(btnShop, false);
            break;
        case StatusAction::IO:
            Show(CanvasIO, true);
            Show(CanvasBoxing, false);
            Show(objMain, false);
            break;
        case StatusAction::Boxing:
            Show(objMain, false);
            Show(CanvasBoxing, true);
            break;
        case StatusAction::Slap:
            Show(objMain, false);
            Show(CanvasSlap, true);
            break;
        case StatusAction::Sumo:
            Show(objMain, false);
            Show(CanvasSumo, true);
            break;
        case StatusAction::FreeForAll:
            Show(CanvasFreeForAll, true);
            break;
        case StatusAction::TeamMatch:
        case StatusAction::BossFight:
            break;
    }
}

}  // namespace game
