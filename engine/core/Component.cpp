/*
 * Switches a component between active and inactive, and starts its timed work on the world's
 * scheduler with itself as owner. SetEnabled and the owning GameObject both end in DoEnable or
 * DoDisable, which ignore a repeated call, so OnEnable and OnDisable alternate.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace ff {

Component::~Component() {
    life_.get()->Kill();
}

// object_ is null until GameObject::Attach sets it, so a constructor must not call this.
Transform& Component::transform() const {
    return object_->transform();
}

World& Component::world() const {
    return object_->world();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Before DoAwake has run only the flag is kept; DoAwake reads it later.
    if (!awoken_ || destroyPending_ || !object_->activeInHierarchy()) {
        return;
    }
    if (enabled) {
        DoEnable();
    } else {
        DoDisable();
    }
}

void Component::DoAwake() {
    if (awoken_) {
        return;
    }
    awoken_ = true;
    Awake();
    // Awake may have disabled or destroyed the component or hidden its object, so all three are
    // checked after it.
    if (enabled_ && !destroyPending_ && object_->activeInHierarchy()) {
        DoEnable();
    }
}

void Component::DoEnable() {
    if (active_) {
        return;
    }
    active_ = true;
    object_->world().ComponentEnabled(*this);
    OnEnable();
}

void Component::DoDisable() {
    if (!active_) {
        return;
    }
    active_ = false;
    // Raised before OnDisable, so earlier work is already stale when the hook runs.
    ++runGeneration_;
    object_->world().ComponentDisabled(*this);
    OnDisable();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    return world().scheduler().Start(this, std::move(sequence));
}

TimerHandle Component::Invoke(float delay, std::function<void()> fn, bool realtime) {
    return world().scheduler().Invoke(this, delay, std::move(fn), realtime);
}

TimerHandle Component::InvokeRepeating(float first, float interval, std::function<void()> fn,
                                       bool realtime) {
    return world().scheduler().InvokeRepeating(this, first, interval, std::move(fn), realtime);
}

TimerHandle Component::Interval(float period, std::function<void(std::int64_t)> fn, bool realtime) {
    return world().scheduler().Interval(this, period, std::move(fn), realtime);
}

TimerHandle Component::EveryFrame(std::function<void()> fn) {
    return world().scheduler().EveryFrame(this, std::move(fn));
}

}  // namespace ff
