/*
 * Fills one daily-task row, keeps it in step with the saved progress and pays its reward. Init
 * must come first, since the other methods work from the task and id it stores; until then the id
 * is -1 and they do nothing. Progress and claims live in PlayerprefSave, so UpdateValue can redraw
 * the row from there at any time.
 */
#include "game/meta/ItemDailyTask.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/core/SceneEffects.h"
#include "game/player/PlayerController.h"
#include "game/screens/UIController.h"
#include "game/services/AnalyticManager.h"

namespace game {

namespace {

// Goes through the text once, so a mark inside the inserted text is not replaced again.
std::string ReplaceAll(std::string text, char mark, const std::string& with) {
    std::string out;
    for (char c : text) {
        if (c == mark) {
            out += with;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// The index must fit both lists, so a target always has its reward: with three counts and two
// gems, index 2 gives -1.
int ItemDailyTask::TargetIndex() const {
    const int n = PlayerprefSave::GetNumberCountAndRewardInTask(idTask);
    const bool inside =
        n >= 0 && n < static_cast<int>(task.count.size()) && n < static_cast<int>(task.gem.size());
    return inside ? n : -1;
}

int ItemDailyTask::Target() const {
    const int n = TargetIndex();
    return n < 0 ? 0 : task.count[static_cast<std::size_t>(n)];
}

int ItemDailyTask::Reward() const {
    const int n = TargetIndex();
    return n < 0 ? 0 : task.gem[static_cast<std::size_t>(n)];
}

// The index test matters because Target() is 0 for a bad index, which any progress from 0 up would
// satisfy.
bool ItemDailyTask::IsReady() const {
    return idTask >= 0 && TargetIndex() >= 0 && !PlayerprefSave::CheckCompleteDailyTask(idTask) &&
           PlayerprefSave::GetValueCompleteInTask(idTask) >= Target();
}

void ItemDailyTask::Init(const ItemTask& item, int id, const std::string& name) {
    task = item;
    idTask = id;
    if (imgIcon) {
        imgIcon->sprite = task.icon;
    }
    if (txtContent) {
        // The count goes in before the name, so a '*' in the name stays as it is. "Win * as #"
        // with 3 and "Max" becomes "Win 3 as Max".
        txtContent->text =
            ReplaceAll(ReplaceAll(task.content, '*', std::to_string(Target())), '#', name);
    }
    if (txtGem) {
        txtGem->text = std::to_string(Reward());
    }
    UpdateValue();
    if (objReceived) {
        // Each row's button has a name of its own, so a script can press it.
        objReceived->gameObject().SetName("BtnReceived" + std::to_string(id));
        // Without this, calling Init again on the same row would stack a second listener.
        objReceived->RemoveAllListeners();
        objReceived->AddListener([self = handle<ItemDailyTask>()] {
            if (self) {
                self->ReceivedReward();
            }
        });
    }
}

void ItemDailyTask::UpdateValue() {
    if (idTask < 0) {
        return;
    }
    const int value = PlayerprefSave::GetValueCompleteInTask(idTask);
    const int target = Target();
    const bool claimed = PlayerprefSave::CheckCompleteDailyTask(idTask);
    Show(objComplete, claimed);
    // A claimed row hides the button; an unclaimed one shows it but accepts a press only when
    // ready.
    if (objReceived) {
        objReceived->gameObject().SetActive(!claimed);
        objReceived->interactable = IsReady();
    }
    Show(iconNoti, IsReady());
    if (fillAmount) {
        // A progress of 3 out of 4 fills 0.75, and a target of 0 gives an empty bar in place of a
        // division by zero.
        fillAmount->SetFillAmount(target > 0 ? static_cast<float>(value) / target : 0.f);
    }
    if (txtCount) {
        txtCount->text = std::to_string(value) + "/" + std::to_string(target);
    }
}

void ItemDailyTask::ReceivedReward() {
    if (!IsReady()) {
        return;
    }
    const int gem = Reward();
    AnalyticManager::LogEvent("DailyTaskClaim");
    // Claimed before the flight, so a second press in the same frame finds nothing to pay.
    PlayerprefSave::CompleteDailytask(idTask);
    auto pay = [gem] {
        if (UIController::instance != nullptr) {
            UIController::instance->UpdateGem(gem);
        }
    };
    SceneEffects* effects = world().GetService<SceneEffects>();
    const GameManager* game = GameManager::instance;
    // The flight needs both the effects service and a player; without either the gems are credited
    // at once.
    if (effects != nullptr && game != nullptr && game->playerController) {
        effects->FlyReward(kRewardGem, static_cast<float>(gem),
                           game->playerController->gameObject().transform(), pay);
    } else {
        pay();
    }
    UpdateValue();
    PostEvent<EventID::UpdateNoticeIcon>(*this);
}

// Progress may have changed while the row was hidden.
void ItemDailyTask::OnEnable() {
    UpdateValue();
}

}  // namespace game
