#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/EventID.h"
#include "game/core/EventPayload.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

namespace ff {
class World;
}

namespace game {

template <EventID Id>
class Callback;

namespace detail {

// A listener with its payload type erased; the typed Callback below is the only way to make one.
class RawCallback {
  public:
    using Invoke = void (*)(const RawCallback& self, const void* payload);

    bool operator==(const RawCallback& o) const {
        return object_ == o.object_ && operation_ == o.operation_;
    }
    void operator()(const void* payload) const { invoke_(*this, payload); }
    // A component's listener lapses when the component is disabled or destroyed.
    bool Lapsed() const;

  private:
    template <EventID>
    friend class game::Callback;

    void* object_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> operation_{};
    Invoke invoke_ = nullptr;
    const ff::Component* component_ = nullptr;
    ff::LifeRef life_;
    std::uint32_t generation_ = 0;
};

template <typename M>
struct ListenerMethod;
template <typename C>
struct ListenerMethod<void (C::*)()> {
    using Class = C;
    using Arg = void;
};
template <typename C, typename A>
struct ListenerMethod<void (C::*)(A)> {
    using Class = C;
    using Arg = std::remove_cvref_t<A>;
};

}  // namespace detail

// A bus listener for one event: an operation of an object taking that event's payload (or
// nothing, for events without one). Two callbacks are equal when they name the same object and
// operation, so a component can remove a freshly made callback. A callback bound to a component
// lapses when that component is disabled or destroyed, so a component registers its listeners
// in OnEnable and writes no removal.
template <EventID Id>
class Callback {
  public:
    template <typename T, typename M>
    static Callback Bind(T* object, M method) {
        using Traits = detail::ListenerMethod<M>;
        static_assert(std::is_base_of_v<typename Traits::Class, T>,
                      "the operation belongs to another class");
        static_assert(std::is_same_v<typename Traits::Arg, PayloadOf<Id>>,
                      "the operation does not take this event's payload");
        Callback c;
        c.raw_.object_ = static_cast<typename Traits::Class*>(object);
        static_assert(sizeof(method) <= sizeof(c.raw_.operation_));
        std::memcpy(c.raw_.operation_.data(), &method, sizeof(method));
        c.raw_.invoke_ = &Call<typename Traits::Class, M>;
        if constexpr (std::is_base_of_v<ff::Component, T>) {
            c.raw_.component_ = object;
            c.raw_.life_ = object->life();
            c.raw_.generation_ = object->runGeneration();
        }
        return c;
    }

    const detail::RawCallback& raw() const { return raw_; }

  private:
    template <typename C, typename M>
    static void Call(const detail::RawCallback& self, const void* payload) {
        M method;
        std::memcpy(&method, self.operation_.data(), sizeof(method));
        C* object = static_cast<C*>(self.object_);
        if constexpr (std::is_void_v<PayloadOf<Id>>) {
            (object->*method)();
        } else {
            (object->*method)(*static_cast<const PayloadOf<Id>*>(payload));
        }
    }

    detail::RawCallback raw_;
};

// The process-wide synchronous publish/subscribe bus. Each event id is bound to its payload type
// (EventPayload.h).
class EventDispatcher : public ff::Component {
  public:
    // The instance; made on a new object named "Singleton - EventDispatcher" when there is none.
    static EventDispatcher& Instance(ff::World& world);
    static bool HasInstance() { return instance_ != nullptr; }

    template <EventID Id>
    void RegisterListener(const Callback<Id>& callback) {
        Register(Id, callback.raw());
    }
    // Removes the last occurrence of an equal callback; the entry stays, maybe empty.
    template <EventID Id>
    void RemoveListener(const Callback<Id>& callback) {
        Remove(Id, callback.raw());
    }
    // Calls every listener registered (and not lapsed) when the post began, in registration
    // order. An entry found empty is deleted.
    template <EventID Id>
    requires std::is_void_v<PayloadOf<Id>>
    void PostEvent() { Post(Id, nullptr); }
    template <EventID Id, typename P>
    requires std::same_as<P, PayloadOf<Id>>
    void PostEvent(const P& payload) { Post(Id, &payload); }
    void ClearAllListener();

    bool HasEntry(EventID id) const { return listeners_.count(id) != 0; }
    // Listeners that a post would call now.
    std::size_t ListenerCount(EventID id) const;

    // The most recent posts, newest last, for the developer overlay.
    const std::vector<EventID>& RecentPosts() const { return recent_; }

    void Awake() override;
    void OnDestroy() override;

  private:
    // Copy on write: a post keeps the list it started with while listeners change it.
    using List = std::shared_ptr<const std::vector<detail::RawCallback>>;

    void Register(EventID id, const detail::RawCallback& callback);
    void Remove(EventID id, const detail::RawCallback& callback);
    void Post(EventID id, const void* payload);
    static void DropLapsed(List& list);

    std::map<EventID, List> listeners_;
    std::vector<EventID> recent_;
    static EventDispatcher* instance_;
};

// The convenience forms callable from any component; the component is the listener's object
// (or, for posts, only finds the world).
template <EventID Id, typename T, typename M>
void RegisterListener(T& self, M method) {
    EventDispatcher::Instance(self.world()).RegisterListener(Callback<Id>::Bind(&self, method));
}
template <EventID Id, typename T, typename M>
void RemoveListener(T& self, M method) {
    // Removing from a bus that is gone (scene teardown) has nothing to do.
    if (EventDispatcher::HasInstance()) {
        EventDispatcher::Instance(self.world()).RemoveListener(Callback<Id>::Bind(&self, method));
    }
}
template <EventID Id>
requires std::is_void_v<PayloadOf<Id>>
void PostEvent(ff::Component& self) {
    EventDispatcher::Instance(self.world()).PostEvent<Id>();
}
template <EventID Id, typename P>
requires std::same_as<P, PayloadOf<Id>>
void PostEvent(ff::Component& self, const P& payload) {
    EventDispatcher::Instance(self.world()).PostEvent<Id>(payload);
}

}  // namespace game
