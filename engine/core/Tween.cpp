/*
 * Runs timed changes of positions, rotations, scales and plain values. The Do functions wrap the
 * work in callbacks that read the start where needed and apply eased progress; Create puts them in
 * a slot and returns a handle of index and generation. Step drives the slots in order through
 * delay, begin, apply, update and loop or completion. Ending a tween only marks it killed, and
 * Step empties the slot after its callbacks have returned, so a callback can end its own tween
 * while it runs.
 */
#include "engine/core/Tween.h"

#include "engine/core/CatmullRom.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"

#include <glm/common.hpp>

#include <algorithm>
#include <memory>

namespace ff {

Tween& Tween::SetEase(Ease ease) {
    if (auto* d = manager_ ? manager_->Get(index_, generation_) : nullptr) {
        d->ease = ease;
    }
    return *this;
}

// A delay set on a tween already under way holds it where it is until the time is over; begin does
// not run a second time.
Tween& Tween::SetDelay(float seconds) {
    if (auto* d = manager_ ? manager_->Get(index_, generation_) : nullptr) {
        d->delay = std::max(0.f, seconds);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* d = manager_ ? manager_->Get(index_, generation_) : nullptr) {
        // Zero plays counts as one; a negative number is endless, as Step checks the limit only
        // from zero up.
        d->loops = loops == 0 ? 1 : loops;
        d->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool realtime) {
    if (auto* d = manager_ ? manager_->Get(index_, generation_) : nullptr) {
        d->realtime = realtime;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto* d = manager_ ? manager_->Get(index_, generation_) : nullptr) {
        d->onComplete = std::move(fn);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto* d = manager_ ? manager_->Get(index_, generation_) : nullptr) {
        d->onUpdate = std::move(fn);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (manager_ == nullptr || manager_->Get(index_, generation_) == nullptr) {
        return;
    }
    if (complete) {
        manager_->Complete(index_);
    } else {
        manager_->Get(index_, generation_)->killed = true;
    }
}

bool Tween::IsActive() const {
    return manager_ != nullptr && manager_->Get(index_, generation_) != nullptr;
}

// Progress through the present play before easing, so it starts again with each loop; an ended or
// empty handle reads 1.
float Tween::elapsedPercentage() const {
    const auto* d = manager_ ? manager_->Get(index_, generation_) : nullptr;
    return d != nullptr ? manager_->Progress(*d) : 1.f;
}

// Null for a slot that is free, killed or taken by a later tween: Create raises the generation, so
// an old handle does not reach the new occupant.
TweenManager::Data* TweenManager::Get(std::uint32_t index, std::uint32_t generation) {
    if (index >= slots_.size()) {
        return nullptr;
    }
    Data& d = slots_[index];
    return d.used && !d.killed && d.generation == generation ? &d : nullptr;
}

float TweenManager::Progress(const Data& d) const {
    return d.duration <= 0.f ? 1.f : std::clamp(d.elapsed / d.duration, 0.f, 1.f);
}

// The caller must supply apply, or set it before the next Step, which calls it unchecked; begin
// may be empty.
Tween TweenManager::Create(LifeRef target, float duration, std::function<void()> begin,
                           std::function<void(float)> apply) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Data& d = slots_[index];
    // Worked out before the reset below, which clears the generation with the rest.
    const std::uint32_t gen = d.generation + 1;
    d = Data();
    d.generation = gen;
    d.used = true;
    d.hasTarget = target.get() != nullptr;
    d.target = std::move(target);
    d.duration = std::max(0.f, duration);
    d.begin = std::move(begin);
    d.apply = std::move(apply);
    ++active_;
    return Tween(this, index, gen);
}

Tween TweenManager::CreatePath(Transform& t, std::span<const glm::vec3> waypoints, float duration,
                               int resolution) {
    const Tween tween = Create(t.gameObject().life(), duration, nullptr, nullptr);
    // Paths share their index with the slots. A deque keeps its elements in place as it grows at
    // the end, so the path pointer held by the callbacks stays valid.
    while (paths_.size() < slots_.size()) {
        paths_.emplace_back();
    }
    // Two pointers fit a callback's own storage, so neither callback allocates.
    CatmullRomPath* path = &paths_[tween.index_];
    Transform* tr = &t;
    path->Assign(tr->position(), waypoints, resolution);
    Data& d = slots_[tween.index_];
    // The object may have moved during the delay, so the curve's start is set again when the tween
    // begins.
    d.begin = [path, tr] { path->MoveStart(tr->position()); };
    d.apply = [path, tr](float e) { tr->SetPosition(path->Evaluate(e)); };
    return tween;
}

void TweenManager::Free(std::uint32_t index) {
    Data& d = slots_[index];
    const std::uint32_t gen = d.generation;
    d = Data();
    d.generation = gen;
    free_.push_back(index);
    --active_;
}

void TweenManager::Complete(std::uint32_t index) {
    Data& d = slots_[index];
    if (!d.used || d.killed) {
        return;
    }
    // begin has to run even if the delay isn't over, since apply may need the start values it
    // reads.
    if (!d.started) {
        d.started = true;
        if (d.begin) {
            d.begin();
        }
    }
    // Yoyo with an even number of plays ends where it began: two plays go from 0 to 1 and back to
    // 0, three end at 1. An endless one is sent to 1.
    const bool endsReversed = d.loopType == LoopType::Yoyo && d.loops > 0 && d.loops % 2 == 0;
    if (d.apply && (!d.hasTarget || d.target.alive())) {
        d.apply(endsReversed ? 0.f : 1.f);
    }
    d.killed = true;
    auto done = std::move(d.onComplete);
    if (done && (!d.hasTarget || d.target.alive())) {
        done();
    }
}

void TweenManager::Step(float deltaTime, float unscaledDeltaTime) {
    // Slots appended by callbacks during this pass wait for the next frame; a freed slot taken
    // again further along is still reached in this one.
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Data& d = slots_[i];
        if (!d.used) {
            continue;
        }
        if (d.killed || (d.hasTarget && !d.target.alive())) {
            Free(static_cast<std::uint32_t>(i));
            continue;
        }
        float dt = d.realtime ? unscaledDeltaTime : deltaTime;
        if (d.delay > 0.f) {
            d.delay -= dt;
            if (d.delay > 0.f) {
                continue;
            }
            // The time beyond the delay goes to the tween: with 0.1 s of delay left, a 0.3 s frame
            // starts it 0.2 s in.
            dt = -d.delay;
            d.delay = 0.f;
        }
        if (!d.started) {
            d.started = true;
            if (d.begin) {
                d.begin();
            }
        }
        d.elapsed += dt;
        // A long frame can span several plays. With a duration of 1, three loops and 2.5 elapsed,
        // plays one and two are applied at their ends, then the third at 0.5 before easing; under
        // Yoyo the second play's end is 0.
        for (;;) {
            const float t = Progress(d);
            const bool backwards = d.loopType == LoopType::Yoyo && d.loopIndex % 2 == 1;
            d.apply(Evaluate(d.ease, backwards ? 1.f - t : t));
            if (d.onUpdate) {
                // A copy, since the callback may set a new OnUpdate through its handle, which
                // would destroy the function being run.
                auto fn = d.onUpdate;
                fn();
            }
            if (d.killed || d.elapsed < d.duration) {
                break;
            }
            ++d.loopIndex;
            if (d.loops >= 0 && d.loopIndex >= d.loops) {
                d.killed = true;
                auto done = std::move(d.onComplete);
                if (done) {
                    done();
                }
                break;
            }
            // The overshoot is carried into the next play, so loops keep their rhythm at any frame
            // length.
            d.elapsed -= d.duration;
            if (d.duration <= 0.f) {
                break;  // an endless zero-length tween plays once per frame
            }
        }
        if (d.killed) {
            Free(static_cast<std::uint32_t>(i));
        }
    }
}

int TweenManager::Kill(const LifeRef& target, bool complete) {
    int n = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Data& d = slots_[i];
        if (d.used && !d.killed && d.hasTarget && d.target == target) {
            if (complete) {
                Complete(static_cast<std::uint32_t>(i));
            } else {
                d.killed = true;
            }
            ++n;
        }
    }
    return n;
}

// No completion callback runs, and activeCount falls only as Step frees the slots.
void TweenManager::KillAll() {
    for (auto& d : slots_) {
        if (d.used) {
            d.killed = true;
        }
    }
}

namespace {

TweenManager& TweensOf(Transform& t) {
    return t.gameObject().world().tweens();
}

Tween MoveTween(Transform& t, glm::vec3 to, float duration, bool local, int axis) {
    // Both callbacks capture by value, so the start lives in shared storage that begin fills and
    // apply reads.
    auto from = std::make_shared<glm::vec3>();
    Transform* tr = &t;
    return TweensOf(t).Create(
        t.gameObject().life(), duration,
        [=] { *from = local ? tr->localPosition() : tr->position(); },
        [=](float e) {
            glm::vec3 target = *from;
            if (axis < 0) {
                target = to;
            } else {
                // From (1, 2, 3), a Y tween to 8 aims at (1, 8, 3). The other two axes are written
                // back to their start values on each apply, whatever else moved them.
                target[axis] = to[axis];
            }
            const glm::vec3 p = glm::mix(*from, target, e);
            if (local) {
                tr->SetLocalPosition(p);
            } else {
                tr->SetPosition(p);
            }
        });
}

Tween RotateTween(Transform& t, glm::vec3 toEuler, float duration, bool local) {
    // The end rotation is fixed at the call, but the turn is built when the tween begins, from the
    // rotation the object has then.
    auto turn = std::make_shared<FixedSlerp>();
    Transform* tr = &t;
    const glm::quat to = QuatFromEuler(toEuler);
    return TweensOf(t).Create(
        t.gameObject().life(), duration,
        [=] { *turn = FixedSlerp(local ? tr->localRotation() : tr->rotation(), to); },
        [=](float e) {
            const glm::quat q = turn->At(e);
            if (local) {
                tr->SetLocalRotation(q);
            } else {
                tr->SetRotation(q);
            }
        });
}

}  // namespace

Tween DoMove(Transform& t, glm::vec3 to, float d) {
    return MoveTween(t, to, d, false, -1);
}
Tween DoLocalMove(Transform& t, glm::vec3 to, float d) {
    return MoveTween(t, to, d, true, -1);
}
Tween DoMoveX(Transform& t, float to, float d) {
    return MoveTween(t, {to, 0, 0}, d, false, 0);
}
Tween DoMoveY(Transform& t, float to, float d) {
    return MoveTween(t, {0, to, 0}, d, false, 1);
}
Tween DoMoveZ(Transform& t, float to, float d) {
    return MoveTween(t, {0, 0, to}, d, false, 2);
}
Tween DoLocalMoveX(Transform& t, float to, float d) {
    return MoveTween(t, {to, 0, 0}, d, true, 0);
}
Tween DoLocalMoveY(Transform& t, float to, float d) {
    return MoveTween(t, {0, to, 0}, d, true, 1);
}
Tween DoLocalMoveZ(Transform& t, float to, float d) {
    return MoveTween(t, {0, 0, to}, d, true, 2);
}

Tween DoScale(Transform& t, glm::vec3 to, float duration) {
    auto from = std::make_shared<glm::vec3>();
    Transform* tr = &t;
    return TweensOf(t).Create(
        t.gameObject().life(), duration, [=] { *from = tr->localScale(); },
        [=](float e) { tr->SetLocalScale(glm::mix(*from, to, e)); });
}

Tween DoScale(Transform& t, float to, float duration) {
    return DoScale(t, glm::vec3(to), duration);
}

Tween DoRotate(Transform& t, glm::vec3 toEuler, float d) {
    return RotateTween(t, toEuler, d, false);
}

Tween DoLocalRotate(Transform& t, glm::vec3 toEuler, float d) {
    return RotateTween(t, toEuler, d, true);
}

Tween DoPath(Transform& t, std::span<const glm::vec3> waypoints, float duration, int resolution) {
    return TweensOf(t).CreatePath(t, waypoints, duration, resolution);
}

// The start is given, so there is nothing to read and begin is null. Without an owner no life is
// watched, and the tween runs until it finishes or is killed.
Tween DoValue(World& world, float from, float to, float duration, std::function<void(float)> set,
              LifeRef owner) {
    return world.tweens().Create(std::move(owner), duration, nullptr,
                                 [=, s = std::move(set)](float e) { s(from + (to - from) * e); });
}

// Matches by the object's life, so a DoValue given that life as its owner ends too. Returns how
// many were ended.
int DoKill(Transform& t, bool complete) {
    return TweensOf(t).Kill(t.gameObject().life(), complete);
}

}  // namespace ff
