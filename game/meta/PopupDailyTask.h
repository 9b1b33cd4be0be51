#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Template.h"
#include "game/meta/ItemTask.h"

#include <vector>

namespace ff {
class GameObject;
}
namespace ff::ui {
class Button;
class Text;
}  // namespace ff::ui

namespace game {

class ItemDailyTask;

// The daily tasks: the popup, the draw of each day's set, the rolling countdown to the next
// draw and the progress the activities report. It sits on an object that stays shown, so the
// countdown runs while the popup is closed.
class PopupDailyTask : public ff::Component {
  public:
    static constexpr int kDefaultTimeReset = 86400;
    // The live popup, for the task-giver; null when there is none.
    static PopupDailyTask* instance;

    ff::Handle<ff::GameObject> popupTask;
    ff::Handle<ff::ui::Button> btnClose;
    ff::Handle<ff::ui::Button> btnReset;
    ff::Handle<ff::ui::Text> txtTimeReset;
    ff::Handle<ff::GameObject> tfcontent;
    // Builds one row: an object with an ItemDailyTask.
    const ff::Template* rowTemplate = nullptr;
    std::vector<ItemTask> listTask;
    int timeReset = kDefaultTimeReset;
    int timeconlai = 0;

    void UpdateValueTask(int idTask, int idMiniGame, int count);
    void Open();
    void Close();
    // The reset button: a rewarded advert draws a fresh set.
    void ResetTask();
    void ResetAllTask();
    void ResetDailyTask();
    void Init();
    // The rows of the current set, in task order.
    std::vector<ff::Handle<ItemDailyTask>> Rows() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    ff::SequenceHandle countdown_;
    // The draws of the sets, apart from the world's shared source.
    ff::Random random_;

    void StartCountdown();
    // A fresh set and its start moment, without touching the countdown.
    void DrawNewSet();
    // One step of the countdown; true when it drew a new set.
    bool CountdownTick();
    void RemoveRows();
};

}  // namespace game
