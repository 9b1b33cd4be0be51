#pragma once

#include "engine/animation/AnimatorController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace ff {

// An animation event as it reaches the game: valid during the callback only.
struct AnimationEvent {
    std::string_view name;
    int intParameter = 0;
    std::string_view state;
};

using AnimationEventCallback = std::function<void(const AnimationEvent&)>;

// The playing side of one animated object: parameter values, the current state and its time,
// and a cross-fade from the previous state. Pure logic; the Animator component steps it.
//
// Rules the game can rely on:
// - Normalised time starts at 0 when a state is entered and grows without bound: a looping
//   state counts its loops (2.25 = a quarter into the third loop); a non-looping state that has
//   ended keeps its last pose and its time goes past 1.
// - The current state is the one entered last. During a cross-fade it is the state being faded
//   in; the state being faded out keeps advancing for the pose but fires no events, so an
//   exercise that was left cannot pay a repetition.
// - Each Update takes at most one transition: any-state transitions first (also during a fade),
//   then the current state's own (once its fade is over), each list in authored order. A
//   transition fires when all its conditions hold and, if it has an exit time, when the state's
//   normalised time passes that time (each loop for an exit time below 1 on a looping state;
//   once passed, at any later frame for a non-looping state). Triggers are consumed by the
//   transition that uses them and stay set until then.
// - Events fire once each time playback passes their time, in time order, also when a frame
//   wraps a loop or covers several loops. Speed 0 freezes the state and fires nothing. A state
//   entered at time t fires its events at exactly t on the first frame that advances it.
// - Speed = state speed x speed parameter (if any) x animator speed; below 0 counts as 0.
// - A state or parameter the controller lacks is logged once per name and ignored.
class AnimatorRuntime {
  public:
    AnimatorRuntime() = default;
    explicit AnimatorRuntime(std::shared_ptr<const AnimatorController> controller);

    // Swaps the state machine. Parameters of the same name and type keep their values, the
    // others start at their defaults; playback restarts in the new default state. Giving the
    // controller already in use changes nothing.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Back to the default state with every parameter at its default; the animator speed stays.
    void Reset();

    void SetEventCallback(AnimationEventCallback callback) { callback_ = std::move(callback); }
    // Names the animated object in log lines.
    void SetLabel(std::string label) { label_ = std::move(label); }

    void SetFloat(std::string_view name, float value);
    void SetFloat(AnimatorParameterId id, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetBool(AnimatorParameterId id, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;  // bools, and whether a trigger is set

    // Multiplies the speed of every state (1 by default).
    void SetSpeed(float speed) { speed_ = speed; }
    float Speed() const { return speed_; }

    // Advances by dt seconds of game time and delivers the events passed, after the animator's
    // own state is settled (a handler may call back into this animator).
    void Update(float dt);

    // Enters a state from its start, unless it is already the current state, which then goes
    // on undisturbed (the game asks for a fight move every frame while the fight lasts).
    void Play(std::string_view state);
    // Enters a state at a normalised time, restarting it when it is the current state.
    void Play(std::string_view state, float normalizedTime);
    // Fades into a state from its start over `duration` seconds; nothing when it is already
    // the current state. A duration of 0 switches at once.
    void CrossFade(std::string_view state, float duration);

    // Empty without a controller.
    std::string_view CurrentStateName() const;
    const AnimatorState* CurrentState() const;
    float NormalizedTime() const { return static_cast<float>(current_.time); }
    bool IsInTransition() const { return fading_.state >= 0; }
    // Clips sampled this frame: 2 during a cross-fade, else 1 (0 without a controller).
    int ClipsPlaying() const;

    // For posing: the state being faded out (null when not fading), its normalised time, and
    // the weight of the current state (rises from 0 to 1 over the fade).
    const AnimatorState* FadingState() const;
    float FadingNormalizedTime() const { return static_cast<float>(fading_.time); }
    float FadeWeight() const;

  private:
    struct Playing {
        int state = -1;
        double time = 0.0;
        bool fresh = true;  // not advanced yet: an event exactly at `time` is still due
    };
    struct PendingEvent {
        const AnimatorEventDef* def;
        const AnimatorState* state;
    };
    struct Value {
        float f = 0.f;
        int i = 0;
        bool b = false;
    };

    int ParameterFor(std::string_view name, AnimatorParameterType type,
                     bool acceptTrigger = false) const;
    int ParameterFor(AnimatorParameterId id, AnimatorParameterType type) const;
    // Whether the controller's parameter at `index` has that type: the common case, answered
    // without Checked's reports.
    bool OfType(int index, AnimatorParameterType type) const;
    // The index when the controller has the parameter with that type, else -1 (logged).
    int Checked(int index, std::string_view name, AnimatorParameterType type,
                bool acceptTrigger) const;
    int StateFor(std::string_view name) const;
    std::string Who() const;
    void Report(const std::string& message) const;
    void ResetValues(const AnimatorController* previous, const std::vector<Value>& previousValues);
    // Writes the value at `index` (nothing at -1); conditions that read it are checked again
    // when it changed.
    template <typename T>
    void Write(int index, T Value::*slot, T value);
    // After a write that changed a value: conditions that read it are checked again.
    void Changed(int index);

    double StateSpeed(const AnimatorState& s) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    // The transitions that may leave the current state with the values as they are, in the
    // order they are tried; exit times still to be checked.
    const std::vector<int>& Candidates();
    // The normalised time in [from, to] at which the exit time is passed, or -1.
    double ExitPoint(const AnimatorTransition& t, const Playing& p, double advance) const;
    void Advance(Playing& p, double to, bool fireEvents);
    void Enter(int state, double normalizedTime, float fadeDuration);
    void AdvanceFade(float dt);
    // The share of the current state's clip that dt plays.
    double CurrentAdvance(float dt) const;
    // The fade for dt and the current state by `advance` (CurrentAdvance of dt).
    void AdvanceAll(float dt, double advance);
    void Deliver();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<bool> readByConditions_;  // by parameter
    // Grows with every change of a value some condition reads.
    std::uint32_t conditionValues_ = 0;
    struct CandidateList {
        std::uint32_t conditionValues = 0;
        int state = -1;
        bool fading = false;
        std::vector<int> transitions;
    };
    CandidateList candidates_;
    Playing current_;
    Playing fading_;
    float fadeDuration_ = 0.f;
    float fadeElapsed_ = 0.f;
    float speed_ = 1.f;
    std::vector<PendingEvent> pending_;
    AnimationEventCallback callback_;
    std::string label_;
    mutable std::unordered_set<std::string> reported_;
};

}  // namespace ff
