#include "game/core/EventDispatcher.h"

#include "engine/core/World.h"

namespace game {

EventDispatcher* EventDispatcher::instance_ = nullptr;

namespace {
constexpr std::size_t kRecent = 16;
}

Callback Callback::Make(const void* owner, std::uintptr_t tag, Fn fn) {
    Callback c;
    c.object_ = owner;
    std::memcpy(c.operation_.data(), &tag, sizeof(tag));
    c.fn_ = std::move(fn);
    return c;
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

void EventDispatcher::RegisterListener(EventID id, Callback callback) {
    auto& list = listeners_[id];
    auto next = list ? std::make_shared<std::vector<Callback>>(*list)
                     : std::make_shared<std::vector<Callback>>();
    next->push_back(std::move(callback));
    list = std::move(next);
}

void EventDispatcher::RemoveListener(EventID id, const Callback& callback) {
    auto it = listeners_.find(id);
    if (it == listeners_.end() || !it->second) {
        return;
    }
    const auto& cur = *it->second;
    for (std::size_t i = cur.size(); i-- > 0;) {
        if (cur[i] == callback) {
            auto next = std::make_shared<std::vector<Callback>>(cur);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            it->second = std::move(next);
            return;
        }
    }
}

void EventDispatcher::PostEvent(EventID id, const std::any& payload) {
    auto it = listeners_.find(id);
    if (it == listeners_.end()) {
        return;
    }
    if (!it->second || it->second->empty()) {
        listeners_.erase(it);
        return;
    }
    if (recent_.size() == kRecent) {
        recent_.erase(recent_.begin());
    }
    recent_.push_back(id);
    const List snapshot = it->second;
    for (const Callback& cb : *snapshot) {
        cb(payload);
    }
}

void EventDispatcher::ClearAllListener() {
    listeners_.clear();
}

std::size_t EventDispatcher::ListenerCount(EventID id) const {
    auto it = listeners_.find(id);
    return it == listeners_.end() || !it->second ? 0 : it->second->size();
}

void RegisterListener(ff::Component& self, EventID id, Callback callback) {
    EventDispatcher::Instance(self.world()).RegisterListener(id, std::move(callback));
}

void RemoveListener(ff::Component& self, EventID id, const Callback& callback) {
    // Removing from a bus that is gone (scene teardown) has nothing to do.
    if (EventDispatcher::HasInstance()) {
        EventDispatcher::Instance(self.world()).RemoveListener(id, callback);
    }
}

void PostEvent(ff::Component& self, EventID id, const std::any& payload) {
    EventDispatcher::Instance(self.world()).PostEvent(id, payload);
}

}  // namespace game
