/*
 * Keeps components sorted by creation order, so a binary search finds the place for each insert
 * and removal. While a pass runs, removal leaves a null gap instead of shifting items, and the
 * pass closes the gaps when it ends.
 */
#include "engine/core/ComponentList.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace ff {

std::size_t ComponentList::Find(std::uint64_t order) const {
    const auto it = std::lower_bound(items_.begin(), items_.end(), order,
                                     [](const Item& i, std::uint64_t o) { return i.order < o; });
    return static_cast<std::size_t>(it - items_.begin());
}

void ComponentList::Insert(Component& c) {
    const std::uint64_t order = c.creationOrder();
    const std::size_t at = Find(order);
    if (at < items_.size() && items_[at].order == order) {
        items_[at].component = &c;  // back in the gap it left during this pass
        return;
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), Item{order, &c});
    // Inserting at 1 while the pass is at 2 shifts the running item to 3.
    if (cursor_ != kIdle && at <= cursor_) {
        ++cursor_;  // keep the pass on the component it is running
    }
}

void ComponentList::Remove(Component& c) {
    const std::size_t at = Find(c.creationOrder());
    if (at == items_.size() || items_[at].component != &c) {
        return;
    }
    if (cursor_ == kIdle) {
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
        // Erasing at or before the cursor would shift later items down, and the pass would skip
        // one.
        items_[at].component = nullptr;
        gaps_ = true;
    }
}

void ComponentList::CloseGaps() {
    if (gaps_) {
        gaps_ = false;
        std::erase_if(items_, [](const Item& i) { return i.component == nullptr; });
    }
}

}  // namespace ff
