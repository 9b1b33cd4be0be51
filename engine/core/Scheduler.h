#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace ff {

class Component;
class Scheduler;

enum class WorkKind { Sequence, Timer };

// Handle to a sequence or a timer the scheduler runs; stopping one that has ended is harmless.
template <WorkKind Kind>
class WorkHandle {
  public:
    WorkHandle() = default;
    WorkHandle(Scheduler* s, std::uint64_t id) : scheduler_(s), id_(id) {}
    void Stop();
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

  private:
    Scheduler* scheduler_ = nullptr;
    std::uint64_t id_ = 0;
};

using SequenceHandle = WorkHandle<WorkKind::Sequence>;
using TimerHandle = WorkHandle<WorkKind::Timer>;

// Runs sequences, one-shot and repeating timers and per-frame streams. Everything it runs may
// have an owner component: it stops when the owner is disabled or destroyed. Work without an
// owner runs until stopped by its handle.
class Scheduler {
  public:
    explicit Scheduler(const Time& time) : time_(&time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    SequenceHandle Start(Component* owner, Sequence sequence);
    // Calls fn once after delay seconds.
    TimerHandle Invoke(Component* owner, float delay, std::function<void()> fn,
                       bool realtime = false);
    // Calls fn first after `first` seconds, then every `interval` seconds.
    TimerHandle InvokeRepeating(Component* owner, float first, float interval,
                                std::function<void()> fn, bool realtime = false);
    // A stream that calls fn with 0, 1, 2, ... every period seconds, the first after one period.
    TimerHandle Interval(Component* owner, float period, std::function<void(std::int64_t)> fn,
                         bool realtime = false);
    // A stream that calls fn every frame, from the next frame on.
    TimerHandle EveryFrame(Component* owner, std::function<void()> fn);

    // Advances everything by one frame; called by the world after the updates.
    void Step();
    void StopAll();
    void StopSequence(std::uint64_t id);
    void StopTimer(std::uint64_t id);
    bool SequenceRunning(std::uint64_t id) const;
    bool TimerRunning(std::uint64_t id) const;
    std::size_t sequenceCount() const { return sequences_.size(); }
    std::size_t timerCount() const { return timers_.size(); }

    const Time& time() const { return *time_; }

  private:
    friend class Sequence;
    struct Owner {
        Component* component = nullptr;
        LifeRef life;
        std::uint32_t generation = 0;
        bool Gone() const;
    };
    struct SeqEntry {
        Sequence::Handle handle;
        Owner owner;
        std::uint64_t id = 0;
        bool stopped = false;
    };
    struct TimerEntry {
        Owner owner;
        std::uint64_t id = 0;
        double next = 0.0;
        double interval = 0.0;
        bool repeat = false;
        bool everyFrame = false;
        bool realtime = false;
        bool stopped = false;
        std::int64_t count = 0;
        std::int64_t startFrame = 0;
        std::function<void(std::int64_t)> fn;
    };

    Owner MakeOwner(Component* c) const;
    std::uint64_t Adopt(Sequence::Handle h, Owner owner);
    bool Ready(const Sequence::promise_type& p) const;
    double Clock(bool realtime) const;
    TimerHandle AddTimer(TimerEntry entry);

    const Time* time_;
    std::vector<SeqEntry> sequences_;
    std::vector<TimerEntry> timers_;
    std::uint64_t nextId_ = 1;
    const Owner* currentOwner_ = nullptr;  // owner of the sequence being resumed
};

template <WorkKind Kind>
void WorkHandle<Kind>::Stop() {
    if (scheduler_ == nullptr) {
        return;
    }
    if constexpr (Kind == WorkKind::Sequence) {
        scheduler_->StopSequence(id_);
    } else {
        scheduler_->StopTimer(id_);
    }
}

template <WorkKind Kind>
bool WorkHandle<Kind>::IsRunning() const {
    if (scheduler_ == nullptr) {
        return false;
    }
    if constexpr (Kind == WorkKind::Sequence) {
        return scheduler_->SequenceRunning(id_);
    } else {
        return scheduler_->TimerRunning(id_);
    }
}

}  // namespace ff
