#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ff {

class Component;

// The components one frame loop visits (those waiting for Start, those with an Update, those
// with a LateUpdate), in creation order. A pass sees the list as a walk over every component
// would: one added during the pass is visited in it when it comes after the one being run, one
// removed before its turn is not.
class ComponentList {
  public:
    void Insert(Component& c);
    void Remove(Component& c);

    // Calls visit(component) for each member in creation order, stopping before the first one
    // created at or after `before`.
    template <typename F>
    void Pass(std::uint64_t before, F&& visit) {
        for (cursor_ = 0; cursor_ < items_.size(); ++cursor_) {
            const Item item = items_[cursor_];
            if (item.order >= before) {
                break;
            }
            if (item.component != nullptr) {
                visit(*item.component);
            }
        }
        cursor_ = kIdle;
        CloseGaps();
    }

  private:
    struct Item {
        std::uint64_t order = 0;
        Component* component = nullptr;  // null: removed during a pass
    };
    static constexpr std::size_t kIdle = static_cast<std::size_t>(-1);

    std::size_t Find(std::uint64_t order) const;
    void CloseGaps();

    std::vector<Item> items_;
    std::size_t cursor_ = kIdle;  // index being visited while a pass runs
    bool gaps_ = false;
};

}  // namespace ff
