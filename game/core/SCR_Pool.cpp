/*
 * Keeps one list of handles per template, matched by the template's address, and reuses the first
 * inactive copy before instantiating another. The entries are static, so they outlive a scene
 * until Flush drops them.
 */
#include "game/core/SCR_Pool.h"

#include "engine/core/World.h"

#include <algorithm>

namespace game {

std::vector<SCR_Pool::PoolEntry> SCR_Pool::entries_;

ff::GameObject* SCR_Pool::GetFreeObject(ff::World& world, const ff::Template& prefab) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const PoolEntry& e) { return e.prefab == &prefab; });
    if (it == entries_.end()) {
        entries_.push_back(PoolEntry{&prefab, {}});
        it = entries_.end() - 1;
    }
    // A copy destroyed by something else is no longer the pool's.
    std::erase_if(it->list, [](const ff::Handle<ff::GameObject>& h) { return !h; });
    for (auto& h : it->list) {
        if (!h->activeSelf()) {
            h->SetActive(true);
            return h.get();
        }
    }
    ff::GameObject* copy = world.Instantiate(prefab);
    // A failed instantiation leaves the list as it was, so no null handle is stored.
    if (copy == nullptr) {
        return nullptr;
    }
    it->list.push_back(copy->handle());
    copy->SetActive(true);
    return copy;
}

void SCR_Pool::Flush() {
    entries_.clear();
}

}  // namespace game
