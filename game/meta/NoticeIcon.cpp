/*
 * Keeps a badge in step with the rows of a list. Enabling it subscribes to two events, caches
 * handles to the rows and then sets the badge; the cache has to be rebuilt first because the badge
 * is worked out from it alone.
 */
#include "game/meta/NoticeIcon.h"

#include "engine/core/GameObject.h"
#include "game/core/EventDispatcher.h"
#include "game/meta/ItemDailyTask.h"

namespace game {

void NoticeIcon::OnEnable() {
    RegisterListener<EventID::UpdateNoticeIcon>(*this, &NoticeIcon::UpdateNoticeIcon);
    RegisterListener<EventID::UpdateListDaily>(*this, &NoticeIcon::UpdateListDaily);
    // Posts made while the badge was hidden went unheard.
    UpdateListDaily();
    UpdateNoticeIcon();
}

void NoticeIcon::UpdateListDaily() {
    listDaily.clear();
    if (!content) {
        return;
    }
    for (ff::Transform* child : content->transform().children()) {
        if (ItemDailyTask* row = child->gameObject().GetComponent<ItemDailyTask>()) {
            // A destroyed row can still be listed among the children, and its icon must not keep
            // the badge lit.
            if (!child->gameObject().destroyed()) {
                listDaily.push_back(row->handle<ItemDailyTask>());
            }
        }
    }
}

void NoticeIcon::UpdateNoticeIcon() {
    bool ready = false;
    for (const auto& row : listDaily) {
        ready = ready || (row && row->iconNoti && row->iconNoti->activeSelf());
    }
    if (noticeIcon) {
        noticeIcon->SetActive(ready);
    }
}

}  // namespace game
