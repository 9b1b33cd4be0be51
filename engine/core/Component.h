#pragma once

#include "engine/core/Contacts.h"
#include "engine/core/Handle.h"
#include "engine/core/Scheduler.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace ff {

class GameObject;
class Transform;
class World;

// Base of every behaviour attached to a scene object. Hooks, in the order the world calls them:
//   Awake       once, when the object is first active in the hierarchy (after a template or a
//               scene finished building, so authored fields are set);
//   OnEnable    each time the component becomes active and enabled;
//   Start       once, before its first Update;
//   Update, LateUpdate  every frame while active and enabled;
//   OnDisable   each time it stops being active and enabled (also before OnDestroy);
//   OnDestroy   once, at the end of the frame in which it or its object was destroyed.
// Hooks a class does not override cost nothing per frame.
// Sequences, timers and streams a component starts stop when it is disabled or destroyed.
class Component {
  public:
    Component() : life_(new Life()) {}
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // True between OnEnable and OnDisable.
    bool isActiveAndEnabled() const { return active_; }
    bool destroyed() const { return destroyPending_; }
    // Whether the class overrides OnControllerColliderHit: a mover tells only those.
    bool hearsMoverHits() const { return hearsMoverHits_; }

    template <typename T = Component>
    Handle<T> handle() {
        return Handle<T>(static_cast<T*>(this), life_.get());
    }
    const LifeRef& life() const { return life_; }
    // Changes each time the component is disabled; work started before carries the old value
    // and stops.
    std::uint32_t runGeneration() const { return runGeneration_; }
    // Rank among every component the world ever made; frame loops run in this order.
    std::uint64_t creationOrder() const { return order_; }

    // Work owned by this component (stops when it is disabled or destroyed).
    SequenceHandle StartSequence(Sequence sequence);
    TimerHandle Invoke(float delay, std::function<void()> fn, bool realtime = false);
    TimerHandle InvokeRepeating(float first, float interval, std::function<void()> fn,
                                bool realtime = false);
    TimerHandle Interval(float period, std::function<void(std::int64_t)> fn, bool realtime = false);
    TimerHandle EveryFrame(std::function<void()> fn);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component whose class does not override these is left out of the frame's loops
    // (GameObject::AddComponent sees that from the type); calling the base ones does nothing.
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(GameObject& /*other*/) {}
    virtual void OnTriggerExit(GameObject& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnControllerColliderHit(const ControllerHit& /*hit*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The object's layer changed (SetLayer with a new value).
    virtual void OnLayerChanged() {}
    // An event of this object's animator; intParameter is the event's number (a hand, an effect).
    virtual void OnAnimationEvent(std::string_view /*name*/, int /*intParameter*/) {}

  private:
    friend class GameObject;
    friend class World;

    void DoAwake();
    void DoEnable();
    void DoDisable();

    GameObject* object_ = nullptr;
    LifeRef life_;
    std::size_t slot_ = 0;  // index in the world's list of components
    std::uint64_t order_ = 0;
    std::uint32_t runGeneration_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool active_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    bool hasUpdate_ = false;
    bool hasLateUpdate_ = false;
    bool hearsMoverHits_ = false;
};

}  // namespace ff
