#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Template.h"

#include <vector>

namespace ff {
class GameObject;
class World;
}  // namespace ff

namespace game {

// Recycles copies of templates: a hidden copy is free; hiding an object returns it.
class SCR_Pool {
  public:
    struct PoolEntry {
        const ff::Template* prefab = nullptr;
        std::vector<ff::Handle<ff::GameObject>> list;  // every copy made, in creation order
    };

    // A shown copy of the template: the first hidden one, or a new one when all are shown.
    // The caller sets its parent, position and scale.
    static ff::GameObject* GetFreeObject(ff::World& world, const ff::Template& prefab);
    // Forgets every entry (the copies of the previous scene are gone after a scene load).
    static void Flush();
    static const std::vector<PoolEntry>& entries() { return entries_; }

  private:
    static std::vector<PoolEntry> entries_;
};

}  // namespace game
