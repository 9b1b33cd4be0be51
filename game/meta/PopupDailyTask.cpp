/*
 * Runs a set of daily tasks whose state lives in the saved preferences. Start draws a first set or
 * rebuilds the rows from the saved one, then begins a countdown that ticks once a second and draws
 * a new set when the time is used up. Activities report progress through a link installed in
 * Awake, which updates the saved value, the matching row and the badge. New draws are saved before
 * Init builds rows, because Init reads the chosen mini-game back from the preferences.
 */
#include "game/meta/PopupDailyTask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PlayerprefSave.h"
#include "game/core/RandomStreams.h"
#include "game/meta/ItemDailyTask.h"
#include "game/screens/NotiManager.h"
#include "game/services/AdManager.h"
#include "game/services/InterAdsManager.h"
#include "game/world/AreaController.h"

namespace game {

namespace {

constexpr const char* kResetPlacement = "rv_reset_dailytask";

// A uniform index into a list; 0 for an empty one.
int DrawIndex(ff::Random& random, std::size_t size) {
    // The upper bound is excluded, so a list of 3 gives 0, 1 or 2, each a valid index.
    return size == 0 ? 0 : random.Range(0, static_cast<int>(size));
}

}  // namespace

PopupDailyTask* PopupDailyTask::instance = nullptr;

void PopupDailyTask::Awake() {
    instance = this;
    random_ = world().RandomStream(static_cast<std::uint64_t>(RandomStream::DailyTaskDraw));
    // The link is static and can be called from outside this object's lifetime, so it captures a
    // handle and ignores reports once the popup is gone.
    AreaController::links.updateValueTask = [self = handle<PopupDailyTask>()](
                                                int idTask, int idMiniGame, int count) {
        if (self) {
            self->UpdateValueTask(idTask, idMiniGame, count);
        }
    };
}

void PopupDailyTask::OnDestroy() {
    AreaController::links.updateValueTask = nullptr;
    // The pointer is cleared only while it still names this popup, so a newer one that has taken
    // its place stays reachable.
    if (instance == this) {
        instance = nullptr;
    }
}

void PopupDailyTask::Start() {
    if (btnClose) {
        btnClose->AddListener([self = handle<PopupDailyTask>()] {
            if (self) {
                self->Close();
            }
        });
    }
    if (btnReset) {
        btnReset->AddListener([self = handle<PopupDailyTask>()] {
            if (self) {
                self->ResetTask();
            }
        });
    }
    // An empty start time means no set has been drawn yet. Otherwise the saved set is kept and
    // only its rows are built; whether its day is over is left to the first countdown tick.
    if (PlayerprefSave::GetTimeStartTaskDaily().empty()) {
        ResetAllTask();
    } else {
        Init();
    }
    StartCountdown();
}

void PopupDailyTask::UpdateValueTask(int idTask, int idMiniGame, int count) {
    // A report counts only if the task exists and was drawn for that mini-game, so playing another
    // game does not advance it.
    if (idTask < 0 || idTask >= static_cast<int>(listTask.size()) ||
        PlayerprefSave::GetMiniGameInTask(idTask) != idMiniGame) {
        return;
    }
    PlayerprefSave::SetValueCompleteInTask(idTask,
                                           PlayerprefSave::GetValueCompleteInTask(idTask) + count);
    // The row and the badge show a task that became ready at once, not at the next opening.
    for (const auto& row : Rows()) {
        if (row->idTask == idTask) {
            row->UpdateValue();
        }
    }
    PostEvent<EventID::UpdateNoticeIcon>(*this);
}

void PopupDailyTask::Open() {
    if (popupTask) {
        popupTask->SetActive(true);
    }
}

void PopupDailyTask::Close() {
    if (popupTask) {
        popupTask->SetActive(false);
    }
    if (InterAdsManager::instance != nullptr) {
        InterAdsManager::instance->ShowInterDailyBack();
    }
}

void PopupDailyTask::ResetTask() {
    if (AdManager::Instance == nullptr) {
        return;
    }
    AdManager::Instance->ShowReward(
        [self = handle<PopupDailyTask>()] {
            if (self) {
                // ResetAllTask stops the countdown, so it has to be started again here for the new
                // set.
                self->ResetAllTask();
                self->StartCountdown();
            }
        },
        [] { ShowToast("Ads not available!"); }, kResetPlacement);
}

void PopupDailyTask::ResetAllTask() {
    DrawNewSet();
    countdown_.Stop();
}

// The countdown is left running because CountdownTick calls this from inside that sequence. The
// order matters: the new choices are saved first, the old rows go next, and Init comes last, since
// RemoveRows after it would delete the new rows too.
void PopupDailyTask::DrawNewSet() {
    PlayerprefSave::SaveTimeStartTaskDaily(CurrencyManager::FormatDateTime(world().Now()));
    ResetDailyTask();
    RemoveRows();
    Init();
}

void PopupDailyTask::ResetDailyTask() {
    for (std::size_t t = 0; t < listTask.size(); ++t) {
        const int id = static_cast<int>(t);
        const ItemTask& task = listTask[t];
        const int game = task.idMiniGame.empty() ? 0
                                                 : task.idMiniGame[static_cast<std::size_t>(
                                                       DrawIndex(random_, task.idMiniGame.size()))];
        PlayerprefSave::SetMiniGameInTask(id, game);
        // One index is saved for both target and reward because the two lists are parallel: index
        // 1 stands for count[1] and gem[1].
        PlayerprefSave::SetNumberCountAndRewardInTask(id, DrawIndex(random_, task.count.size()));
        PlayerprefSave::SetValueCompleteInTask(id, 0);
        PlayerprefSave::ResetTask(id);
    }
    // In DrawNewSet the old rows are still in place at this point; Init posts both events again
    // once the new ones exist.
    PostEvent<EventID::UpdateListDaily>(*this);
    PostEvent<EventID::UpdateNoticeIcon>(*this);
}

void PopupDailyTask::Init() {
    if (rowTemplate != nullptr && tfcontent) {
        for (std::size_t t = 0; t < listTask.size(); ++t) {
            const int id = static_cast<int>(t);
            ff::GameObject* row = world().Instantiate(*rowTemplate, tfcontent.get());
            if (ItemDailyTask* item = row->GetComponent<ItemDailyTask>()) {
                // The row's id is its index in listTask, the same number UpdateValueTask uses to
                // find the saved values and the row.
                item->Init(listTask[t], id, MiniGameName(PlayerprefSave::GetMiniGameInTask(id)));
            }
        }
    }
    // The list event goes out first so that a badge caches the new rows before it is asked to
    // check them.
    PostEvent<EventID::UpdateListDaily>(*this);
    PostEvent<EventID::UpdateNoticeIcon>(*this);
}

std::vector<ff::Handle<ItemDailyTask>> PopupDailyTask::Rows() const {
    std::vector<ff::Handle<ItemDailyTask>> rows;
    if (!tfcontent) {
        return rows;
    }
    for (ff::Transform* child : tfcontent->transform().children()) {
        ItemDailyTask* row = child->gameObject().GetComponent<ItemDailyTask>();
        // Rows already destroyed are left out, so after RemoveRows and Init in one step only the
        // new set is returned.
        if (row != nullptr && !child->gameObject().destroyed()) {
            rows.push_back(row->handle<ItemDailyTask>());
        }
    }
    return rows;
}

void PopupDailyTask::RemoveRows() {
    // Rows returns a separate vector of handles, so destroying objects does not disturb the loop
    // even if the child list changes.
    for (const auto& row : Rows()) {
        world().Destroy(&row->gameObject());
    }
}

void PopupDailyTask::StartCountdown() {
    // Any earlier sequence is stopped first, so two countdowns never tick side by side.
    countdown_.Stop();
    // The handle is passed as a parameter and not captured: a coroutine copies its parameters into
    // its frame, while the temporary lambda and its captures are gone after this statement.
    countdown_ = StartSequence([](ff::Handle<PopupDailyTask> self) -> ff::Sequence {
        while (self) {
            if (self->CountdownTick()) {
                // The new set's countdown starts in the same step.
                self->CountdownTick();
            }
            // The countdown follows the clock, so it keeps going while the game stands still.
            co_await ff::WaitRealtime{1.f};
        }
    }(handle<PopupDailyTask>()));
}

bool PopupDailyTask::CountdownTick() {
    int elapsed = CurrencyManager::Offline(PlayerprefSave::GetTimeStartTaskDaily(), world().Now());
    if (elapsed < 0) {
        // The clock went back past the draw: the set stays and its day starts again now,
        // rather than waiting out the time the clock moved.
        PlayerprefSave::SaveTimeStartTaskDaily(CurrencyManager::FormatDateTime(world().Now()));
        elapsed = 0;
    }
    // With the default day of 86400, an elapsed 3600 leaves 82800. At exactly 86400 the rest is 0,
    // which already counts as over.
    timeconlai = timeReset - elapsed;
    if (txtTimeReset) {
        txtTimeReset->text = CurrencyManager::ConvertTime(timeconlai);
    }
    if (timeconlai > 0) {
        return false;
    }
    // However long the absence, one set is drawn and its day starts now: an elapsed 200000 leaves
    // -113600 and leads to a single draw, not two.
    DrawNewSet();
    return true;
}

}  // namespace game
