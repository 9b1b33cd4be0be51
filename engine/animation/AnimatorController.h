#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ff {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
const char* ParameterTypeName(AnimatorParameterType type);  // "float", "int", ...

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    bool defaultBool = false;  // bools only; triggers always start unset
};

enum class AnimatorConditionMode { Greater, Less, Equals, NotEquals, True, False, Trigger };

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::Trigger;
    float threshold = 0.f;  // float comparisons
    int value = 0;          // int comparisons
};

struct AnimationClip {
    std::string name;
    float length = 1.f;  // seconds
    bool loop = false;
};

// A named moment of a clip; delivered to the animated object's components when played past.
struct AnimatorEventDef {
    std::string name;
    double normalizedTime = 0.0;  // 0 = clip start, 1 = clip end
    int intParameter = 0;         // e.g. which hand or effect point
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1.f;
    int speedParameter = -1;               // float parameter multiplying the speed, or -1
    std::vector<AnimatorEventDef> events;  // sorted by time
    std::vector<int> transitions;          // outgoing transitions, in authored order
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    double exitTime = 0.0;  // normalised time of the source state
    float duration = 0.f;   // cross-fade, seconds
    bool toSelf = false;    // any-state only: may restart the state it targets
};

// A parameter's name made a number once, for a parameter set every frame: animators then find
// it without hashing the name. Equal names give equal ids, in every controller.
class AnimatorParameterId {
  public:
    explicit AnimatorParameterId(std::string_view name);
    std::string_view name() const { return *name_; }
    std::size_t value() const { return value_; }

  private:
    const std::string* name_;
    std::size_t value_;
};

// An immutable state machine shared by every animator that plays it.
class AnimatorController {
  public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<int> anyStateTransitions;  // indices into transitions, in authored order
    int defaultState = 0;

    // Builds the name lookups; call once the vectors are filled.
    void Index();
    int FindState(std::string_view stateName) const;          // -1 when missing
    int FindParameter(std::string_view parameterName) const;  // -1 when missing
    int FindParameter(AnimatorParameterId id) const;          // -1 when missing

  private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> stateIndex_;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> parameterIndex_;
    std::vector<int> parameterById_;  // by AnimatorParameterId value; -1 when missing
};

}  // namespace ff
