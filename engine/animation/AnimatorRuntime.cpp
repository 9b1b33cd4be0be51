/*
 * Steps a state machine over animation clips. Setters write parameter values; Update takes at most
 * one transition, splits the frame at its exit point, advances the clips and hands out the events
 * passed. Values lie parallel to the controller's parameters, so SetController replaces both
 * together. A counter bumped by changed values lets Candidates reuse its list on quiet frames.
 * Play, CrossFade and Update switch states through Enter. State times are normalised to clip
 * length, while fades count seconds.
 */
#include "engine/animation/AnimatorRuntime.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace ff {

AnimatorRuntime::AnimatorRuntime(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

// The old controller and its values stay in locals until ResetValues has matched parameters by
// name. With a null controller, Update returns at once and lookups yield -1.
void AnimatorRuntime::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (controller == controller_) {
        return;
    }
    const auto previous = std::move(controller_);
    const auto previousValues = std::move(values_);
    controller_ = std::move(controller);
    values_.clear();
    fading_ = Playing{};
    current_ = Playing{};
    if (!controller_) {
        return;
    }
    // Marks the parameters some condition tests, so that writing another one, such as a value that
    // only drives speed, does not force a new candidate list.
    readByConditions_.assign(controller_->parameters.size(), false);
    for (const AnimatorTransition& t : controller_->transitions) {
        for (const AnimatorCondition& c : t.conditions) {
            readByConditions_[static_cast<std::size_t>(c.parameter)] = true;
        }
    }
    ResetValues(previous.get(), previousValues);
    current_.state = controller_->defaultState;
}

void AnimatorRuntime::Reset() {
    if (!controller_) {
        return;
    }
    ResetValues(nullptr, {});
    fading_ = Playing{};
    current_ = Playing{};
    current_.state = controller_->defaultState;
}

// Matches by name and type, not index: a float at index 2 of the old controller may land at index
// 0 of the new one. A trigger still set is carried over as set.
void AnimatorRuntime::ResetValues(const AnimatorController* previous,
                                  const std::vector<Value>& previousValues) {
    // The assignments below bypass Changed; -1 never equals a playing state, so the next
    // Candidates call rebuilds.
    candidates_.state = -1;  // every value may have changed
    values_.resize(controller_->parameters.size());
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const AnimatorParameter& p = controller_->parameters[i];
        values_[i] = Value{p.defaultFloat, p.defaultInt, p.defaultBool};
        if (previous == nullptr) {
            continue;
        }
        const int old = previous->FindParameter(p.name);
        if (old >= 0 && previous->parameters[static_cast<std::size_t>(old)].type == p.type) {
            values_[i] = previousValues[static_cast<std::size_t>(old)];
        }
    }
}

std::string AnimatorRuntime::Who() const {
    return label_.empty() ? "animator" : "animator on " + label_;
}

// Remembers each text for the life of the object, so a bad name used every frame logs one line.
void AnimatorRuntime::Report(const std::string& message) const {
    if (reported_.insert(message).second) {
        Log::Write(message);
    }
}

int AnimatorRuntime::ParameterFor(std::string_view name, AnimatorParameterType type,
                                  bool acceptTrigger) const {
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    return OfType(index, type) ? index : Checked(index, name, type, acceptTrigger);
}

int AnimatorRuntime::ParameterFor(AnimatorParameterId id, AnimatorParameterType type) const {
    const int index = controller_ ? controller_->FindParameter(id) : -1;
    return OfType(index, type) ? index : Checked(index, id.name(), type, false);
}

bool AnimatorRuntime::OfType(int index, AnimatorParameterType type) const {
    return index >= 0 && controller_->parameters[static_cast<std::size_t>(index)].type == type;
}

// The null test must come first, since the later messages read the controller's name.
int AnimatorRuntime::Checked(int index, std::string_view name, AnimatorParameterType type,
                             bool acceptTrigger) const {
    if (!controller_) {
        Report(fmt::format("{}: no controller, parameter \"{}\" ignored", Who(), name));
        return -1;
    }
    if (index < 0) {
        Report(fmt::format("{}: controller \"{}\" has no parameter \"{}\"", Who(),
                           controller_->name, name));
        return -1;
    }
    const auto actual = controller_->parameters[static_cast<std::size_t>(index)].type;
    if (actual != type && !(acceptTrigger && actual == AnimatorParameterType::Trigger)) {
        Report(fmt::format("{}: parameter \"{}\" of controller \"{}\" is {}, not {}", Who(), name,
                           controller_->name, ParameterTypeName(actual), ParameterTypeName(type)));
        return -1;
    }
    return index;
}

int AnimatorRuntime::StateFor(std::string_view name) const {
    if (!controller_) {
        Report(fmt::format("{}: no controller, state \"{}\" ignored", Who(), name));
        return -1;
    }
    const int index = controller_->FindState(name);
    if (index < 0) {
        Report(fmt::format("{}: controller \"{}\" has no state \"{}\"", Who(), controller_->name,
                           name));
    }
    return index;
}

void AnimatorRuntime::Changed(int index) {
    if (readByConditions_[static_cast<std::size_t>(index)]) {
        ++conditionValues_;
    }
}

// The member pointer picks the field of Value to write. Setting the same value every frame leaves
// the counter alone, so the candidate list stays valid.
template <typename T>
void AnimatorRuntime::Write(int index, T Value::*slot, T value) {
    if (index < 0) {
        return;
    }
    T& v = values_[static_cast<std::size_t>(index)].*slot;
    const bool changed = !(v == value);
    v = value;
    if (changed) {
        Changed(index);
    }
}

void AnimatorRuntime::SetFloat(std::string_view name, float value) {
    Write(ParameterFor(name, AnimatorParameterType::Float), &Value::f, value);
}

void AnimatorRuntime::SetFloat(AnimatorParameterId id, float value) {
    Write(ParameterFor(id, AnimatorParameterType::Float), &Value::f, value);
}

void AnimatorRuntime::SetInteger(std::string_view name, int value) {
    Write(ParameterFor(name, AnimatorParameterType::Int), &Value::i, value);
}

void AnimatorRuntime::SetBool(std::string_view name, bool value) {
    Write(ParameterFor(name, AnimatorParameterType::Bool), &Value::b, value);
}

void AnimatorRuntime::SetBool(AnimatorParameterId id, bool value) {
    Write(ParameterFor(id, AnimatorParameterType::Bool), &Value::b, value);
}

void AnimatorRuntime::SetTrigger(std::string_view name) {
    Write(ParameterFor(name, AnimatorParameterType::Trigger), &Value::b, true);
}

void AnimatorRuntime::ResetTrigger(std::string_view name) {
    Write(ParameterFor(name, AnimatorParameterType::Trigger), &Value::b, false);
}

float AnimatorRuntime::GetFloat(std::string_view name) const {
    const int i = ParameterFor(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.f;
}

int AnimatorRuntime::GetInteger(std::string_view name) const {
    const int i = ParameterFor(name, AnimatorParameterType::Int);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}

bool AnimatorRuntime::GetBool(std::string_view name) const {
    // A trigger fails the fast type test for Bool, but Checked lets it through because
    // acceptTrigger is true.
    const int i = ParameterFor(name, AnimatorParameterType::Bool, true);
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

double AnimatorRuntime::StateSpeed(const AnimatorState& s) const {
    // State speed 2, parameter 0.5 and animator speed 1.5 give 1.5. The result is never negative,
    // so playback does not run backwards.
    double v = static_cast<double>(s.speed) * speed_;
    if (s.speedParameter >= 0) {
        v *= values_[static_cast<std::size_t>(s.speedParameter)].f;
    }
    return v > 0.0 ? v : 0.0;  // also turns NaN into a standstill
}

// A transition without conditions passes at once. Greater and Less are strict: a value exactly at
// the threshold satisfies neither. Triggers are only read here; Update clears them when the
// transition is taken.
bool AnimatorRuntime::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = values_[static_cast<std::size_t>(c.parameter)];
        const bool isFloat = controller_->parameters[static_cast<std::size_t>(c.parameter)].type ==
                             AnimatorParameterType::Float;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::Greater:
                ok = isFloat ? v.f > c.threshold : v.i > c.value;
                break;
            case AnimatorConditionMode::Less:
                ok = isFloat ? v.f < c.threshold : v.i < c.value;
                break;
            case AnimatorConditionMode::Equals:
                ok = v.i == c.value;
                break;
            case AnimatorConditionMode::NotEquals:
                ok = v.i != c.value;
                break;
            case AnimatorConditionMode::True:
            case AnimatorConditionMode::Trigger:
                ok = v.b;
                break;
            case AnimatorConditionMode::False:
                ok = !v.b;
                break;
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

// The cache key is the state, whether a fade runs, and the counter of condition values. Playback
// time is left out because it changes from frame to frame; Update tests exit times itself. The
// returned reference is to the member list, which the next rebuild overwrites.
const std::vector<int>& AnimatorRuntime::Candidates() {
    CandidateList& list = candidates_;
    if (list.state == current_.state && list.fading == IsInTransition() &&
        list.conditionValues == conditionValues_) {
        return list.transitions;
    }
    list.conditionValues = conditionValues_;
    list.state = current_.state;
    list.fading = IsInTransition();
    list.transitions.clear();
    const AnimatorController& c = *controller_;
    auto consider = [&](int index) {
        const AnimatorTransition& t = c.transitions[static_cast<std::size_t>(index)];
        // Without this test an any-state transition on a bool that stays true would re-enter its
        // own target on every Update.
        const bool ownTarget = t.from == AnimatorTransition::kAnyState && t.to == current_.state;
        if ((!ownTarget || t.toSelf) && ConditionsHold(t)) {
            list.transitions.push_back(index);
        }
    };
    for (int i : c.anyStateTransitions) {
        consider(i);
    }
    if (!list.fading) {
        for (int i : c.states[static_cast<std::size_t>(current_.state)].transitions) {
            consider(i);
        }
    }
    return list.transitions;
}

// Looks at the stretch a to b this frame would play. On a looping state the start is excluded
// unless the state is fresh, so a point is not used twice. 0 is a valid result; only a negative
// one means none.
double AnimatorRuntime::ExitPoint(const AnimatorTransition& t, const Playing& p,
                                  double advance) const {
    const AnimatorState& s = controller_->states[static_cast<std::size_t>(p.state)];
    const double a = p.time;
    const double b = a + advance;
    const double e = t.exitTime;
    auto within = [&](double x) { return (x > a || (p.fresh && x == a)) && x <= b; };
    if (!s.clip.loop) {
        if (a >= e) {
            return a;  // passed already: due as soon as the conditions hold
        }
        return e <= b ? e : -1.0;
    }
    if (e >= 1.0) {
        return within(e) ? e : -1.0;
    }
    // With a = 1.7, b = 1.9 and exit time 0.75 this gives ceil(0.95) + 0.75 = 1.75, inside the
    // frame. If a is exactly 1.75 and not fresh, the next try is 2.75.
    double x = std::ceil(a - e) + e;  // first point of the exit time at or after a
    if (!within(x)) {
        x += 1.0;
    }
    return within(x) ? x : -1.0;
}

// Queues events as pointers into the controller; handlers run later, in Deliver. A step of zero
// returns early and keeps fresh set, so events at the entry time wait for the first real step.
void AnimatorRuntime::Advance(Playing& p, double to, bool fireEvents) {
    if (!(to > p.time)) {
        return;
    }
    const double a = p.time;
    const AnimatorState& s = controller_->states[static_cast<std::size_t>(p.state)];
    if (fireEvents && !s.events.empty()) {
        auto due = [&](double x) { return (x > a || (p.fresh && x == a)) && x <= to; };
        if (!s.clip.loop) {
            for (const AnimatorEventDef& e : s.events) {
                if (due(e.normalizedTime)) {
                    pending_.push_back({&e, &s});
                }
            }
        } else {
            // Walks each loop the step touches. From 0.9 to 2.1 with an event at 0.25, k runs 0,
            // 1, 2 and gives 0.25, 1.25 and 2.25; only 1.25 is due.
            for (double k = std::floor(a); k <= std::floor(to); k += 1.0) {
                for (const AnimatorEventDef& e : s.events) {
                    if (due(k + e.normalizedTime)) {
                        pending_.push_back({&e, &s});
                    }
                }
            }
        }
    }
    p.time = to;
    p.fresh = false;
}

// There is one fading slot, so entering with a fade during another fade drops the state that was
// on its way out.
void AnimatorRuntime::Enter(int state, double normalizedTime, float fadeDuration) {
    if (fadeDuration > 0.f && current_.state >= 0) {
        fading_ = current_;
        fadeDuration_ = fadeDuration;
        fadeElapsed_ = 0.f;
    } else {
        fading_ = Playing{};
    }
    current_ = Playing{state, normalizedTime, true};
}

// Progress counts dt itself, not scaled by any speed, so a fade ends on time even when the
// outgoing state stands still. Clearing the slot is what ends the transition for IsInTransition.
void AnimatorRuntime::AdvanceFade(float dt) {
    if (fading_.state < 0 || !(dt > 0.f)) {
        return;
    }
    const AnimatorState& f = controller_->states[static_cast<std::size_t>(fading_.state)];
    Advance(fading_, fading_.time + dt * StateSpeed(f) / f.clip.length, false);
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeDuration_) {
        fading_ = Playing{};
    }
}

// A 2 s clip at speed 1.5 moves by 0.1 * 1.5 / 2 = 0.075 for a dt of 0.1. The division needs a
// clip length above 0.
double AnimatorRuntime::CurrentAdvance(float dt) const {
    const AnimatorState& s = controller_->states[static_cast<std::size_t>(current_.state)];
    return dt * StateSpeed(s) / s.clip.length;
}

void AnimatorRuntime::AdvanceAll(float dt, double advance) {
    AdvanceFade(dt);
    Advance(current_, current_.time + advance, true);
}

void AnimatorRuntime::Update(float dt) {
    if (!controller_ || !(dt > 0.f)) {
        return;
    }
    const AnimatorController& c = *controller_;
    const double advance = CurrentAdvance(dt);

    const AnimatorTransition* chosen = nullptr;
    double point = current_.time;
    // The first candidate that is due wins, even if a later one has an earlier exit point in this
    // frame. Without an exit time the point stays at the current time, so the switch comes at the
    // start of the frame.
    for (int i : Candidates()) {
        const AnimatorTransition& t = c.transitions[static_cast<std::size_t>(i)];
        if (t.hasExitTime) {
            const double p = ExitPoint(t, current_, advance);
            if (p < 0.0) {
                continue;
            }
            point = p;
        }
        chosen = &t;
        break;
    }

    if (chosen == nullptr) {
        AdvanceAll(dt, advance);
    } else {
        // The part of the frame before the transition belongs to the state being left.
        const double used =
            advance > 0.0 ? std::clamp((point - current_.time) / advance, 0.0, 1.0) : 0.0;
        // Moving from 1.7 by 0.2 with an exit at 1.75 uses a quarter of the frame: for dt = 0.1
        // the old state gets 0.025 s and the new one 0.075 s.
        const float before = static_cast<float>(dt * used);
        AdvanceFade(before);
        Advance(current_, point, true);
        for (const AnimatorCondition& cond : chosen->conditions) {
            if (cond.mode == AnimatorConditionMode::Trigger) {
                values_[static_cast<std::size_t>(cond.parameter)].b = false;
                Changed(cond.parameter);
            }
        }
        // Must run before the next line, where CurrentAdvance reads the speed and clip length of
        // the new state.
        Enter(chosen->to, 0.0, chosen->duration);
        AdvanceAll(dt - before, CurrentAdvance(dt - before));
    }
    Deliver();
}

void AnimatorRuntime::Deliver() {
    if (pending_.empty()) {
        return;
    }
    // Handlers may call back into this animator, even swap its controller: deliver from a
    // local batch and keep the controller the events point into alive.
    std::vector<PendingEvent> batch;
    batch.swap(pending_);
    const auto keep = controller_;
    // Copied because a handler may replace the callback while it runs. Without a callback the
    // queued events are dropped, not kept for one set later.
    const AnimationEventCallback callback = callback_;
    if (callback) {
        for (const PendingEvent& e : batch) {
            callback(AnimationEvent{e.def->name, e.def->intParameter, e.state->name});
        }
    }
    batch.clear();
    if (pending_.empty()) {
        pending_.swap(batch);  // keeps the capacity for the next frame
    }
}

void AnimatorRuntime::Play(std::string_view state) {
    const int s = StateFor(state);
    if (s >= 0 && s != current_.state) {
        Enter(s, 0.0, 0.f);
    }
}

void AnimatorRuntime::Play(std::string_view state, float normalizedTime) {
    if (const int s = StateFor(state); s >= 0) {
        // Clamped at 0 because ExitPoint reserves negative results for none. NaN also becomes 0,
        // as std::max returns its first argument when the comparison fails.
        Enter(s, std::max(0.0, static_cast<double>(normalizedTime)), 0.f);
    }
}

void AnimatorRuntime::CrossFade(std::string_view state, float duration) {
    const int s = StateFor(state);
    if (s >= 0 && s != current_.state) {
        Enter(s, 0.0, std::max(0.f, duration));
    }
}

std::string_view AnimatorRuntime::CurrentStateName() const {
    const AnimatorState* s = CurrentState();
    return s == nullptr ? std::string_view() : std::string_view(s->name);
}

const AnimatorState* AnimatorRuntime::CurrentState() const {
    return controller_ ? &controller_->states[static_cast<std::size_t>(current_.state)] : nullptr;
}

const AnimatorState* AnimatorRuntime::FadingState() const {
    return controller_ && fading_.state >= 0
               ? &controller_->states[static_cast<std::size_t>(fading_.state)]
               : nullptr;
}

int AnimatorRuntime::ClipsPlaying() const {
    if (!controller_) {
        return 0;
    }
    return IsInTransition() ? 2 : 1;
}

// Without a fade the current state has full weight. After 0.05 s of a 0.2 s fade the result is
// 0.25.
float AnimatorRuntime::FadeWeight() const {
    if (!IsInTransition() || fadeDuration_ <= 0.f) {
        return 1.f;
    }
    return std::clamp(fadeElapsed_ / fadeDuration_, 0.f, 1.f);
}

}  // namespace ff
