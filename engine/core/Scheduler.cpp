/*
 * Runs coroutines and timers from one per-frame pass. A co_await records in the coroutine's
 * promise what it waits for, and Step resumes it once Ready finds that met. Timers and sequences
 * each carry an owner snapshot that is checked before they run. Stopping by id only marks an
 * entry; Step erases the marked ones after each of its loops, so indices hold while callbacks run.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace ff {

namespace {
Scheduler* SchedulerOf(Sequence::Handle h) {
    return h.promise().scheduler;
}
}  // namespace

void Sequence::await_suspend(Handle parent) {
    Handle child = Release();
    auto& pp = parent.promise();
    pp.kind = WaitKind::Child;
    pp.childDone = std::make_shared<bool>(false);
    pp.frame = pp.scheduler->time().frameCount;
    // Linked before Adopt, which runs the child's first step at once: a child that finishes there
    // must already have the flag to set.
    child.promise().selfDone = pp.childDone;
    Scheduler* s = pp.scheduler;
    // The parent is being resumed right now, so currentOwner_ is its owner; the child stops with
    // the same component.
    pp.child =
        s->Adopt(child, s->currentOwner_ != nullptr ? *s->currentOwner_ : Scheduler::Owner{});
}

void Wait::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.kind = Sequence::WaitKind::GameTime;
    // A wait of zero or less is already due, yet still costs a frame because Ready compares the
    // frame number first.
    p.until = SchedulerOf(h)->time().time + seconds;
    p.frame = SchedulerOf(h)->time().frameCount;
}

void WaitRealtime::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.kind = Sequence::WaitKind::RealTime;
    p.until = SchedulerOf(h)->time().unscaledTime + seconds;
    p.frame = SchedulerOf(h)->time().frameCount;
}

void NextFrame::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.kind = Sequence::WaitKind::Frame;
    p.frame = SchedulerOf(h)->time().frameCount;
}

void WaitUntil::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.kind = Sequence::WaitKind::Until;
    // Copied into the promise so that Ready can call it each frame until it holds.
    p.predicate = predicate;
    p.frame = SchedulerOf(h)->time().frameCount;
}

bool Scheduler::Owner::Gone() const {
    if (component == nullptr) {
        return false;
    }
    // The life check comes first so that the component is read only while it is alive. A changed
    // generation means its run has ended since the snapshot, even if it is active again.
    return !life.alive() || component->runGeneration() != generation;
}

Scheduler::~Scheduler() {
    StopAll();
}

Scheduler::Owner Scheduler::MakeOwner(Component* c) const {
    Owner o;
    if (c != nullptr) {
        if (!c->gameObject().activeInHierarchy() || c->destroyed()) {
            o.component = c;  // an inactive owner starts nothing: mark as already gone
            // A generation that cannot match now makes Gone true at once; Start and AddTimer test
            // it straight away and store nothing.
            o.generation = c->runGeneration() + 1;
            o.life = c->life();
            return o;
        }
        o.component = c;
        o.life = c->life();
        o.generation = c->runGeneration();
    }
    return o;
}

double Scheduler::Clock(bool realtime) const {
    return realtime ? time_->unscaledTime : time_->time;
}

SequenceHandle Scheduler::Start(Component* owner, Sequence sequence) {
    if (!sequence.valid()) {
        return {};
    }
    Owner o = MakeOwner(owner);
    if (o.Gone()) {
        // The unreleased sequence destroys its frame on return; none of its body has run.
        return {};  // a disabled component starts nothing
    }
    return SequenceHandle(this, Adopt(sequence.Release(), std::move(o)));
}

// Takes over the coroutine frame and runs the first step before the entry is stored. Steps nest
// when a sequence awaits or starts another, so the current owner is saved and put back.
std::uint64_t Scheduler::Adopt(Sequence::Handle h, Owner owner) {
    h.promise().scheduler = this;
    const std::uint64_t id = nextId_++;
    const Owner* saved = currentOwner_;
    currentOwner_ = &owner;
    h.resume();
    currentOwner_ = saved;
    if (h.done()) {
        // Finished in its first step: the id is still returned, but it matches no entry, so its
        // handle reports not running.
        h.destroy();
        return id;
    }
    sequences_.push_back(SeqEntry{h, std::move(owner), id, false});
    return id;
}

bool Scheduler::Ready(const Sequence::promise_type& p) const {
    // With p.frame 10, frame 11 is the earliest to resume, and a predicate is not called before
    // then.
    if (time_->frameCount <= p.frame) {
        return false;  // never resume in the frame that suspended
    }
    switch (p.kind) {
        case Sequence::WaitKind::GameTime:
            return time_->time >= p.until;
        case Sequence::WaitKind::RealTime:
            return time_->unscaledTime >= p.until;
        case Sequence::WaitKind::Until:
            return p.predicate();
        case Sequence::WaitKind::Child:
            return *p.childDone;
        case Sequence::WaitKind::Frame:
        case Sequence::WaitKind::None:
            return true;
    }
    return true;
}

TimerHandle Scheduler::AddTimer(TimerEntry entry) {
    if (entry.owner.Gone()) {
        return {};
    }
    entry.id = nextId_++;
    // Keeps a timer with no delay from firing in the frame that made it.
    entry.startFrame = time_->frameCount;
    const std::uint64_t id = entry.id;
    timers_.push_back(std::move(entry));
    return TimerHandle(this, id);
}

TimerHandle Scheduler::Invoke(Component* owner, float delay, std::function<void()> fn,
                              bool realtime) {
    TimerEntry e;
    e.owner = MakeOwner(owner);
    e.next = Clock(realtime) + delay;
    e.realtime = realtime;
    e.fn = [f = std::move(fn)](std::int64_t) { f(); };
    return AddTimer(std::move(e));
}

TimerHandle Scheduler::InvokeRepeating(Component* owner, float first, float interval,
                                       std::function<void()> fn, bool realtime) {
    TimerEntry e;
    e.owner = MakeOwner(owner);
    e.next = Clock(realtime) + first;
    e.interval = interval;
    e.repeat = true;
    e.realtime = realtime;
    e.fn = [f = std::move(fn)](std::int64_t) { f(); };
    return AddTimer(std::move(e));
}

TimerHandle Scheduler::Interval(Component* owner, float period,
                                std::function<void(std::int64_t)> fn, bool realtime) {
    TimerEntry e;
    e.owner = MakeOwner(owner);
    // At time 10 with a period of 2, fn gets 0 at 12 and 1 at 14.
    e.next = Clock(realtime) + period;
    e.interval = period;
    e.repeat = true;
    e.realtime = realtime;
    e.fn = std::move(fn);
    return AddTimer(std::move(e));
}

TimerHandle Scheduler::EveryFrame(Component* owner, std::function<void()> fn) {
    TimerEntry e;
    e.owner = MakeOwner(owner);
    // Step skips the clock test for these, so next and interval stay unused.
    e.everyFrame = true;
    e.repeat = true;
    e.fn = [f = std::move(fn)](std::int64_t) { f(); };
    return AddTimer(std::move(e));
}

void Scheduler::Step() {
    // Timers first, in the order they were made; work added while stepping waits a frame.
    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        TimerEntry& t = timers_[i];
        if (t.stopped || t.owner.Gone()) {
            t.stopped = true;
            continue;
        }
        if (time_->frameCount <= t.startFrame) {
            continue;
        }
        if (!t.everyFrame && Clock(t.realtime) < t.next) {
            continue;
        }
        const std::int64_t count = t.count++;
        // Marked before the call, so a one-shot timer's handle already reads as ended inside its
        // own callback.
        if (!t.repeat) {
            t.stopped = true;
        } else if (!t.everyFrame) {
            // Advances from the due time, not from now, so lateness does not add up: due at 5 with
            // interval 1 and run at 5.3, it is next due at 6. A timer several periods behind
            // catches up one call per frame, and an interval of zero or less fires every frame.
            t.next += t.interval > 0.0 ? t.interval : 0.0;
        }
        // Held here while it runs: the callback may add timers and move the vector.
        const std::uint64_t id = t.id;
        auto fn = std::move(t.fn);
        fn(count);
        // The reference t may dangle after the call, so the slot is looked up again and its id
        // checked before the function goes back.
        if (i < timers_.size() && timers_[i].id == id) {
            timers_[i].fn = std::move(fn);
        }
    }
    std::erase_if(timers_, [](const TimerEntry& t) { return t.stopped; });

    const std::size_t seqCount = sequences_.size();
    for (std::size_t i = 0; i < seqCount; ++i) {
        if (sequences_[i].stopped) {
            continue;
        }
        if (sequences_[i].owner.Gone()) {
            sequences_[i].stopped = true;
            continue;
        }
        Sequence::Handle h = sequences_[i].handle;
        if (!Ready(h.promise())) {
            continue;
        }
        h.promise().kind = Sequence::WaitKind::None;
        h.promise().predicate = nullptr;
        // A copy, because resuming may adopt new sequences and move the vector that holds the
        // original.
        const Owner owner = sequences_[i].owner;
        currentOwner_ = &owner;
        h.resume();
        currentOwner_ = nullptr;
        if (h.done()) {
            sequences_[i].stopped = true;
        }
    }
    std::erase_if(sequences_, [](SeqEntry& e) {
        if (e.stopped) {
            // Frames are destroyed only here, after the loop, because a sequence may stop itself
            // while its own frame is still running.
            e.handle.destroy();
            return true;
        }
        return false;
    });
}

// Destroys the frames at once instead of marking them, so it needs every sequence to be suspended:
// destroying a running coroutine is undefined.
void Scheduler::StopAll() {
    for (auto& e : sequences_) {
        e.handle.destroy();
    }
    sequences_.clear();
    timers_.clear();
}

void Scheduler::StopSequence(std::uint64_t id) {
    for (auto& e : sequences_) {
        if (e.id == id && !e.stopped) {
            e.stopped = true;
            // A child left running would go on with the parent's work.
            if (const auto& p = e.handle.promise(); p.kind == Sequence::WaitKind::Child) {
                // The child may be waiting on a child of its own, so the call recurses down the
                // chain; entries already stopped are passed over.
                StopSequence(p.child);
            }
        }
    }
}

void Scheduler::StopTimer(std::uint64_t id) {
    for (auto& t : timers_) {
        if (t.id == id) {
            t.stopped = true;
        }
    }
}

bool Scheduler::SequenceRunning(std::uint64_t id) const {
    return std::any_of(sequences_.begin(), sequences_.end(), [id](const SeqEntry& e) {
        // An entry whose owner has gone counts as ended at once, though sequenceCount includes it
        // until Step erases it.
        return e.id == id && !e.stopped && !e.owner.Gone();
    });
}

bool Scheduler::TimerRunning(std::uint64_t id) const {
    return std::any_of(timers_.begin(), timers_.end(), [id](const TimerEntry& t) {
        return t.id == id && !t.stopped && !t.owner.Gone();
    });
}

}  // namespace ff
