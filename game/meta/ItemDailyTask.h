#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/meta/ItemTask.h"

#include <string>

namespace ff {
class GameObject;
}
namespace ff::ui {
class Button;
class Image;
class Text;
}  // namespace ff::ui

namespace game {

// One row of the daily-task popup: the text, the progress, the reward and the claim button.
class ItemDailyTask : public ff::Component {
  public:
    ItemTask task;
    int idTask = -1;
    ff::Handle<ff::ui::Image> imgIcon;
    ff::Handle<ff::ui::Button> objReceived;
    ff::Handle<ff::GameObject> objComplete;
    ff::Handle<ff::GameObject> iconNoti;
    ff::Handle<ff::ui::Image> fillAmount;
    ff::Handle<ff::ui::Text> txtContent;
    ff::Handle<ff::ui::Text> txtGem;
    ff::Handle<ff::ui::Text> txtCount;

    void Init(const ItemTask& item, int id, const std::string& name);
    void UpdateValue();
    // Pays the reward once, only for a ready row that is not claimed yet.
    void ReceivedReward();
    // Progress has reached the target and the reward is not claimed.
    bool IsReady() const;
    // The drawn target and its reward; 0 when the stored index is outside the task's lists.
    int Target() const;
    int Reward() const;

    void OnEnable() override;

  private:
    int TargetIndex() const;
};

}  // namespace game
