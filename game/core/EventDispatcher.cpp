/*
 * Delivers events to the callbacks registered under an id, through a single dispatcher made on
 * first use. Each id's list is shared and never edited in place: Register, Remove and DropLapsed
 * build a new vector and swap it in. Post can therefore walk its own snapshot while listeners add
 * or remove others. Callbacks whose component is gone or has moved to another run are pruned on
 * the next Register or Post of that id.
 */
#include "game/core/EventDispatcher.h"

#include "engine/core/World.h"

#include <algorithm>

namespace game {

EventDispatcher* EventDispatcher::instance_ = nullptr;

namespace {
constexpr std::size_t kRecent = 16;
}

bool detail::RawCallback::Lapsed() const {
    // A callback without a component never lapses. life_ must be asked first, since component_ may
    // only be followed while its object is alive.
    return component_ != nullptr && (!life_.alive() || component_->runGeneration() != generation_);
}

EventDispatcher& EventDispatcher::Instance(ff::World& world) {
    if (instance_ == nullptr) {
        ff::GameObject* o = world.CreateObject("Singleton - EventDispatcher");
        auto* d = o->AddComponent<EventDispatcher>();
        instance_ = d;  // also when made inside a build, before it wakes
    }
    return *instance_;
}

void EventDispatcher::Awake() {
    // A second dispatcher removes its whole object; the test in OnDestroy then keeps it from
    // clearing the listeners of the first.
    if (instance_ != nullptr && instance_ != this) {
        world().Destroy(&gameObject());
        return;
    }
    instance_ = this;
}

void EventDispatcher::OnDestroy() {
    if (instance_ == this) {
        ClearAllListener();
        instance_ = nullptr;
    }
}

void EventDispatcher::DropLapsed(List& list) {
    // Leaves early when nothing has lapsed, so the usual call allocates no new vector.
    if (!list || std::none_of(list->begin(), list->end(),
                              [](const detail::RawCallback& c) { return c.Lapsed(); })) {
        return;
    }
    auto next = std::make_shared<std::vector<detail::RawCallback>>();
    std::copy_if(list->begin(), list->end(), std::back_inserter(*next),
                 [](const detail::RawCallback& c) { return !c.Lapsed(); });
    list = std::move(next);
}

void EventDispatcher::Register(EventID id, const detail::RawCallback& callback) {
    auto& list = listeners_[id];
    DropLapsed(list);
    auto next = list ? std::make_shared<std::vector<detail::RawCallback>>(*list)
                     : std::make_shared<std::vector<detail::RawCallback>>();
    next->push_back(callback);
    list = std::move(next);
}

void EventDispatcher::Remove(EventID id, const detail::RawCallback& callback) {
    auto it = listeners_.find(id);
    if (it == listeners_.end() || !it->second) {
        return;
    }
    const auto& cur = *it->second;
    // Searches from the back and takes out one match only: a callback registered twice needs two
    // removals, and the newer goes first.
    for (std::size_t i = cur.size(); i-- > 0;) {
        if (cur[i] == callback) {
            auto next = std::make_shared<std::vector<detail::RawCallback>>(cur);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            it->second = std::move(next);
            return;
        }
    }
}

void EventDispatcher::Post(EventID id, const void* payload) {
    auto it = listeners_.find(id);
    if (it == listeners_.end()) {
        return;
    }
    DropLapsed(it->second);
    if (!it->second || it->second->empty()) {
        listeners_.erase(it);
        return;
    }
    // Only events that found a listener get this far; the oldest id makes room once 16 are kept.
    if (recent_.size() == kRecent) {
        recent_.erase(recent_.begin());
    }
    recent_.push_back(id);
    // Holding the list keeps it alive if a callback changes or clears the listeners. One
    // registered during this loop is first called at the next post.
    const List snapshot = it->second;
    for (const detail::RawCallback& cb : *snapshot) {
        cb(payload);
    }
}

void EventDispatcher::ClearAllListener() {
    listeners_.clear();
}

std::size_t EventDispatcher::ListenerCount(EventID id) const {
    auto it = listeners_.find(id);
    if (it == listeners_.end() || !it->second) {
        return 0;
    }
    // This method is const and cannot prune, so lapsed callbacks are skipped in the count instead.
    return static_cast<std::size_t>(
        std::count_if(it->second->begin(), it->second->end(),
                      [](const detail::RawCallback& c) { return !c.Lapsed(); }));
}

}  // namespace game
