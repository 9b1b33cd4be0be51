#pragma once

#include "engine/core/Component.h"
#include "game/core/EventID.h"

#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace ff {
class World;
}

namespace game {

// A bus listener: an operation of an object. Two callbacks are equal when they name the same
// object and operation, so a component can remove a freshly made callback.
class Callback {
  public:
    using Fn = std::function<void(const std::any& payload)>;

    template <typename T>
    static Callback Bind(T* object, void (T::*method)(const std::any&)) {
        Callback c;
        c.object_ = object;
        static_assert(sizeof(method) <= sizeof(c.operation_));
        std::memcpy(c.operation_.data(), &method, sizeof(method));
        c.fn_ = [object, method](const std::any& p) { (object->*method)(p); };
        return c;
    }
    // A free-standing listener identified by an owner pointer and a caller-chosen tag.
    static Callback Make(const void* owner, std::uintptr_t tag, Fn fn);

    bool operator==(const Callback& o) const {
        return object_ == o.object_ && operation_ == o.operation_;
    }
    void operator()(const std::any& payload) const { fn_(payload); }

  private:
    const void* object_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> operation_{};
    Fn fn_;
};

// The process-wide synchronous publish/subscribe bus.
class EventDispatcher : public ff::Component {
  public:
    // The instance; made on a new object named "Singleton - EventDispatcher" when there is none.
    static EventDispatcher& Instance(ff::World& world);
    static bool HasInstance() { return instance_ != nullptr; }

    void RegisterListener(EventID id, Callback callback);
    // Removes the last occurrence of an equal callback; the entry stays, maybe empty.
    void RemoveListener(EventID id, const Callback& callback);
    // Calls every listener registered when the post began, in registration order. An entry
    // found empty is deleted.
    void PostEvent(EventID id, const std::any& payload = {});
    void ClearAllListener();

    bool HasEntry(EventID id) const { return listeners_.count(id) != 0; }
    std::size_t ListenerCount(EventID id) const;

    // The most recent posts, newest last, for the developer overlay.
    const std::vector<EventID>& RecentPosts() const { return recent_; }

    void Awake() override;
    void OnDestroy() override;

  private:
    // Copy on write: a post keeps the list it started with while listeners change it.
    using List = std::shared_ptr<const std::vector<Callback>>;
    std::map<EventID, List> listeners_;
    std::vector<EventID> recent_;
    static EventDispatcher* instance_;
};

// The convenience forms callable from any component; the component only finds the world.
void RegisterListener(ff::Component& self, EventID id, Callback callback);
void RemoveListener(ff::Component& self, EventID id, const Callback& callback);
void PostEvent(ff::Component& self, EventID id, const std::any& payload = {});

}  // namespace game
