#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace ff {
class GameObject;
}

namespace game {

class ItemDailyTask;

// The badge on the daily-task button: shown while a row of the task list is ready to claim.
class NoticeIcon : public ff::Component {
  public:
    ff::Handle<ff::GameObject> noticeIcon;
    ff::Handle<ff::GameObject> content;  // the task list whose rows it watches
    std::vector<ff::Handle<ItemDailyTask>> listDaily;

    void UpdateNoticeIcon();
    void UpdateListDaily();

    void OnEnable() override;
};

}  // namespace game
