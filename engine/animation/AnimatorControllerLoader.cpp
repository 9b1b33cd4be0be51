/*
 * Turns JSON files into checked animator controllers, and throws AnimationContentError naming the
 * file and the entry at the first mistake. Parameters are read first, then states, then
 * transitions, because each refers by name to what came before and stores the index it finds.
 * Small readers fetch one field each with its type and range checked, so the code above them deals
 * only with rules between fields. A directory load runs the same path for each file and keys the
 * results by file name without extension.
 */
#include "engine/animation/AnimatorControllerLoader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>

namespace ff {

namespace {

using Json = nlohmann::json;

// Shortest clip the runtime accepts; shorter ones would loop hundreds of times a frame.
constexpr float kMinClipLength = 0.01f;
// Fastest a state plays, also the most a speed parameter may start at: with the shortest clip
// a looping state then passes its events a few thousand times in the longest frame, not
// without end.
constexpr double kMaxSpeed = 100.0;
constexpr std::string_view kAnyState = "any";

// The place in the file that is being read, for error messages.
class Where {
  public:
    explicit Where(std::string text) : text_(std::move(text)) {}
    // Returns a longer path and leaves this one alone, so nested readers build places such as
    // "file: state "run": event 2".
    Where Child(const std::string& entry) const { return Where(text_ + ": " + entry); }
    [[noreturn]] void Fail(const std::string& what) const {
        throw AnimationContentError(text_ + ": " + what);
    }

  private:
    std::string text_;
};

void CheckObject(const Json& j, const Where& at) {
    if (!j.is_object()) {
        at.Fail("must be a JSON object");
    }
}

// Catches misspelt optional fields, which would otherwise be ignored and leave their defaults in
// force.
void CheckFields(const Json& j, const Where& at, std::initializer_list<std::string_view> known) {
    for (const auto& item : j.items()) {
        if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
            at.Fail(fmt::format("unknown field \"{}\"", item.key()));
        }
    }
}

// The reference points into the parsed document, so it must not outlive it.
const Json& Field(const Json& j, const Where& at, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) {
        at.Fail(fmt::format("field \"{}\" is missing", key));
    }
    return *it;
}

std::string String(const Json& j, const Where& at, const char* key) {
    const Json& v = Field(j, at, key);
    // The type test comes first because get_ref throws the library's own error on a value that is
    // not a string.
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
        at.Fail(fmt::format("field \"{}\" must be a non-empty text", key));
    }
    return v.get<std::string>();
}

double Number(const Json& j, const Where& at, const char* key) {
    const Json& v = Field(j, at, key);
    if (!v.is_number()) {
        at.Fail(fmt::format("field \"{}\" must be a number", key));
    }
    const double d = v.get<double>();
    // Numbers are kept as floats.
    if (std::fabs(d) > std::numeric_limits<float>::max()) {
        at.Fail(fmt::format("field \"{}\" is out of range: {}", key, v.dump()));
    }
    return d;
}

double NonNegative(const Json& j, const Where& at, const char* key) {
    const double v = Number(j, at, key);
    if (v < 0) {
        at.Fail(fmt::format("field \"{}\" must not be negative", key));
    }
    return v;
}

// Accepts 0 to kMaxSpeed, both ends included; a negative number is reported by NonNegative first.
double AtMostTopSpeed(const Json& j, const Where& at, const char* key) {
    const double v = NonNegative(j, at, key);
    if (v > kMaxSpeed) {
        at.Fail(fmt::format("field \"{}\" must be at most {}", key, kMaxSpeed));
    }
    return v;
}

int Integer(const Json& j, const Where& at, const char* key) {
    const Json& v = Field(j, at, key);
    // Unsigned values are compared as such: one above 2^63 would read back negative.
    const bool fits =
        v.is_number_unsigned()
            ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
            : v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                  v.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        at.Fail(fmt::format("field \"{}\" must be a whole number", key));
    }
    return v.get<int>();
}

bool Bool(const Json& j, const Where& at, const char* key) {
    const Json& v = Field(j, at, key);
    if (!v.is_boolean()) {
        at.Fail(fmt::format("field \"{}\" must be true or false", key));
    }
    return v.get<bool>();
}

const Json& Array(const Json& j, const Where& at, const char* key) {
    const Json& v = Field(j, at, key);
    if (!v.is_array()) {
        at.Fail(fmt::format("field \"{}\" must be a list", key));
    }
    return v;
}

// The list must be present but may be empty. Each accepted parameter is indexed at once, which is
// how a later one with the same name is found.
void ReadParameters(const Json& root, const Where& file, AnimatorController& c) {
    const Json& list = Array(root, file, "parameters");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& j = list[i];
        Where at = file.Child(fmt::format("parameter {}", i));
        CheckObject(j, at);
        AnimatorParameter p;
        p.name = String(j, at, "name");
        // Until the name is known errors can only give the position; from here on they give the
        // name.
        at = file.Child(fmt::format("parameter \"{}\"", p.name));
        CheckFields(j, at, {"name", "type", "default"});
        const std::string type = String(j, at, "type");
        if (type == "float") {
            p.type = AnimatorParameterType::Float;
            if (j.contains("default")) {
                p.defaultFloat = static_cast<float>(Number(j, at, "default"));
            }
        } else if (type == "int") {
            p.type = AnimatorParameterType::Int;
            if (j.contains("default")) {
                p.defaultInt = Integer(j, at, "default");
            }
        } else if (type == "bool") {
            p.type = AnimatorParameterType::Bool;
            if (j.contains("default")) {
                p.defaultBool = Bool(j, at, "default");
            }
        } else if (type == "trigger") {
            p.type = AnimatorParameterType::Trigger;
            if (j.contains("default")) {
                at.Fail("a trigger has no default: it starts unset");
            }
        } else {
            at.Fail(fmt::format("unknown type \"{}\" (float, int, bool or trigger)", type));
        }
        if (c.FindParameter(p.name) >= 0) {
            at.Fail("defined twice");
        }
        c.parameters.push_back(std::move(p));
        // Without this the duplicate check for the next entry would not see the one just added.
        c.Index();
    }
}

// Needs the state's clip length already set, since times in seconds are divided by it. Events are
// optional and end up sorted by normalised time.
void ReadEvents(const Json& j, const Where& at, AnimatorState& s) {
    if (!j.contains("events")) {
        return;
    }
    const Json& list = Array(j, at, "events");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& e = list[i];
        const Where eat = at.Child(fmt::format("event {}", i));
        CheckObject(e, eat);
        CheckFields(e, eat, {"name", "time", "normalizedTime", "intParameter"});
        AnimatorEventDef def;
        def.name = String(e, eat, "name");
        const bool hasTime = e.contains("time");
        // Equal means both fields are given or neither is, and each of these is refused.
        if (hasTime == e.contains("normalizedTime")) {
            eat.Fail("give either \"time\" (seconds) or \"normalizedTime\"");
        }
        if (hasTime) {
            const double t = NonNegative(e, eat, "time");
            // Compared as the clip length is kept, so an event at the very end is allowed.
            if (static_cast<float>(t) > s.clip.length) {
                eat.Fail(
                    fmt::format("time {} s is past the end of the clip ({} s)", t, s.clip.length));
            }
            // With a length of 0.7 the float kept is slightly below 0.7, so an event at 0.7 s
            // passes the check above but divides to just over 1; the minimum brings it back to 1.
            def.normalizedTime = std::min(1.0, t / s.clip.length);
        } else {
            def.normalizedTime = NonNegative(e, eat, "normalizedTime");
            // Both ends are allowed, so an event may sit exactly at the clip's start or end.
            if (def.normalizedTime > 1.0) {
                eat.Fail("normalizedTime must lie between 0 and 1");
            }
        }
        if (e.contains("intParameter")) {
            def.intParameter = Integer(e, eat, "intParameter");
        }
        s.events.push_back(std::move(def));
    }
    // Events at the same time stay in the order the file lists them.
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const AnimatorEventDef& a, const AnimatorEventDef& b) {
                         return a.normalizedTime < b.normalizedTime;
                     });
}

// Runs after ReadParameters, because a speed parameter is looked up by name here. The transition
// lists of the states stay empty until ReadTransitions fills them.
void ReadStates(const Json& root, const Where& file, AnimatorController& c) {
    const Json& list = Array(root, file, "states");
    if (list.empty()) {
        file.Fail("field \"states\" must list at least one state");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& j = list[i];
        Where at = file.Child(fmt::format("state {}", i));
        CheckObject(j, at);
        AnimatorState s;
        s.name = String(j, at, "name");
        at = file.Child(fmt::format("state \"{}\"", s.name));
        CheckFields(j, at, {"name", "clip", "speed", "speedParameter", "events"});
        // A state with this name could never be a source, because ReadTransitions tests for the
        // word before it looks up states.
        if (s.name == kAnyState) {
            at.Fail("\"any\" names the any-state in transitions and cannot be a state");
        }
        if (c.FindState(s.name) >= 0) {
            at.Fail("defined twice");
        }

        const Json& clip = Field(j, at, "clip");
        const Where cat = at.Child("clip");
        CheckObject(clip, cat);
        CheckFields(clip, cat, {"name", "length", "loop"});
        s.clip.name = String(clip, cat, "name");
        const double length = Number(clip, cat, "length");
        // The limit is a float, about 0.0099999998 when widened to double, so a length written as
        // exactly 0.01 passes.
        if (length < kMinClipLength) {
            cat.Fail(fmt::format("length must be at least {} s", kMinClipLength));
        }
        s.clip.length = static_cast<float>(length);
        s.clip.loop = Bool(clip, cat, "loop");

        if (j.contains("speed")) {
            s.speed = static_cast<float>(AtMostTopSpeed(j, at, "speed"));
        }
        if (j.contains("speedParameter")) {
            const std::string p = String(j, at, "speedParameter");
            // The index is stored rather than the name, so the order of the parameters must not
            // change after this.
            s.speedParameter = c.FindParameter(p);
            if (s.speedParameter < 0) {
                at.Fail(fmt::format("unknown speed parameter \"{}\"", p));
            }
            const AnimatorParameter& param =
                c.parameters[static_cast<std::size_t>(s.speedParameter)];
            if (param.type != AnimatorParameterType::Float) {
                at.Fail(fmt::format("speed parameter \"{}\" is {}, not float", p,
                                    ParameterTypeName(param.type)));
            }
            // Only the starting value can be checked here; the parameter may be set to something
            // else while the animator runs.
            if (param.defaultFloat > kMaxSpeed) {
                at.Fail(fmt::format("speed parameter \"{}\" starts at {}, above the top speed {}",
                                    p, param.defaultFloat, kMaxSpeed));
            }
        }
        // Comes after the clip is read, since event times are checked against its length.
        ReadEvents(j, at, s);
        c.states.push_back(std::move(s));
        // Makes this state visible to the next duplicate check, and after the last round to
        // StateRef.
        c.Index();
    }
}

// Resolves a state name to its index, which is never negative on return, so callers use it as a
// subscript without a further check.
int StateRef(const Json& j, const Where& at, const char* key, const AnimatorController& c) {
    const std::string name = String(j, at, key);
    const int index = c.FindState(name);
    if (index < 0) {
        at.Fail(fmt::format("unknown state \"{}\"", name));
    }
    return index;
}

// Checks the mode against the parameter's declared type, so a condition that is returned has a
// pair that fits, and only the value field belonging to that type is filled.
AnimatorCondition ReadCondition(const Json& j, const Where& at, const AnimatorController& c) {
    CheckObject(j, at);
    CheckFields(j, at, {"parameter", "mode", "value"});
    AnimatorCondition cond;
    const std::string name = String(j, at, "parameter");
    cond.parameter = c.FindParameter(name);
    if (cond.parameter < 0) {
        at.Fail(fmt::format("unknown parameter \"{}\"", name));
    }
    const auto type = c.parameters[static_cast<std::size_t>(cond.parameter)].type;
    const std::string mode = String(j, at, "mode");
    using M = AnimatorConditionMode;
    using T = AnimatorParameterType;
    // One row per mode: its name in the file, whether it takes a value, and which parameter types
    // it can test.
    struct ModeInfo {
        std::string_view name;
        M mode;
        bool needsValue;
        bool (*fits)(T);
    };
    // Equality is offered for ints only; floats can be compared just by greater and less.
    static constexpr ModeInfo kModes[] = {
        {"greater", M::Greater, true, [](T t) { return t == T::Float || t == T::Int; }},
        {"less", M::Less, true, [](T t) { return t == T::Float || t == T::Int; }},
        {"equals", M::Equals, true, [](T t) { return t == T::Int; }},
        {"notEquals", M::NotEquals, true, [](T t) { return t == T::Int; }},
        {"true", M::True, false, [](T t) { return t == T::Bool; }},
        {"false", M::False, false, [](T t) { return t == T::Bool; }},
        {"trigger", M::Trigger, false, [](T t) { return t == T::Trigger; }},
    };
    const auto* info = std::find_if(std::begin(kModes), std::end(kModes),
                                    [&](const ModeInfo& m) { return m.name == mode; });
    if (info == std::end(kModes)) {
        at.Fail(
            fmt::format("unknown mode \"{}\" (greater, less, equals, notEquals, true, false "
                        "or trigger)",
                        mode));
    }
    if (!info->fits(type)) {
        at.Fail(fmt::format("mode \"{}\" does not apply to the {} parameter \"{}\"", mode,
                            ParameterTypeName(type), name));
    }
    cond.mode = info->mode;
    if (!info->needsValue) {
        // A stray value is refused rather than ignored, so a "true" condition with a value of 0 is
        // reported.
        if (j.contains("value")) {
            at.Fail(fmt::format("mode \"{}\" takes no value", mode));
        }
    } else if (type == T::Int) {
        cond.value = Integer(j, at, "value");
    } else {
        cond.threshold = static_cast<float>(Number(j, at, "value"));
    }
    return cond;
}

// Needs all states and parameters indexed. It stores each transition once in the controller's list
// and puts its index in either the source state's list or the any-state list, which keeps file
// order in both.
void ReadTransitions(const Json& root, const Where& file, AnimatorController& c) {
    const Json& list = Array(root, file, "transitions");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& j = list[i];
        const Where at = file.Child(fmt::format("transition {}", i));
        CheckObject(j, at);
        CheckFields(j, at, {"from", "to", "conditions", "exitTime", "duration", "toSelf"});
        AnimatorTransition t;
        const Json& from = Field(j, at, "from");
        // A "from" that is not text makes this false and goes on to StateRef, which reports it
        // with the usual message.
        const bool fromAny = from.is_string() && from.get_ref<const std::string&>() == kAnyState;
        t.from = fromAny ? AnimatorTransition::kAnyState : StateRef(j, at, "from", c);
        t.to = StateRef(j, at, "to", c);
        if (j.contains("conditions")) {
            const Json& conds = Array(j, at, "conditions");
            for (std::size_t k = 0; k < conds.size(); ++k) {
                t.conditions.push_back(
                    ReadCondition(conds[k], at.Child(fmt::format("condition {}", k)), c));
            }
        }
        // The flag is kept apart from the time because an exit time of 0 is valid. Values above 1
        // are accepted too.
        if (j.contains("exitTime")) {
            t.hasExitTime = true;
            t.exitTime = NonNegative(j, at, "exitTime");
        }
        t.duration = static_cast<float>(NonNegative(j, at, "duration"));
        if (j.contains("toSelf")) {
            t.toSelf = Bool(j, at, "toSelf");
        }

        if (!t.hasExitTime && t.conditions.empty()) {
            at.Fail("needs a condition or an exit time, else it would fire every frame");
        }
        if (fromAny) {
            if (t.hasExitTime) {
                at.Fail("an any-state transition has no source state to take an exit time from");
            }
            // One trigger among the conditions is enough. Other conditions can stay true from
            // frame to frame and would restart the state each time.
            const bool triggered = std::any_of(
                t.conditions.begin(), t.conditions.end(),
                [](const auto& cond) { return cond.mode == AnimatorConditionMode::Trigger; });
            if (t.toSelf && !triggered) {
                at.Fail(
                    fmt::format("would restart \"{}\" every frame: give it a trigger "
                                "condition or drop toSelf",
                                c.states[static_cast<std::size_t>(t.to)].name));
            }
            // The transition is appended only at the end of the loop body, so the current size is
            // the index it will get: with two stored, this one is 2.
            c.anyStateTransitions.push_back(static_cast<int>(c.transitions.size()));
        } else {
            if (t.toSelf) {
                at.Fail("toSelf applies to any-state transitions only");
            }
            c.states[static_cast<std::size_t>(t.from)].transitions.push_back(
                static_cast<int>(c.transitions.size()));
        }
        c.transitions.push_back(std::move(t));
    }
}

std::string ParseErrorText(const Json::exception& e) {
    // Drops the library's "[json.exception.parse_error.101] " prefix.
    std::string text = e.what();
    // Both the known start and the closing bracket must be found, otherwise the text is returned
    // unchanged.
    if (auto end = text.find("] "); text.starts_with("[json.exception") && end != text.npos) {
        text.erase(0, end + 2);
    }
    return text;
}

}  // namespace

// The source is used only in error messages, while the name becomes the controller's own. The
// controller is handed out as const once it is fully read, so nothing is returned from a file with
// an error.
std::shared_ptr<const AnimatorController> ParseAnimatorController(std::string_view text,
                                                                  const std::string& source,
                                                                  std::string name) {
    const Where file(source);
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        file.Fail("malformed JSON: " + ParseErrorText(e));
    }
    CheckObject(root, file);
    CheckFields(root, file, {"comment", "parameters", "states", "defaultState", "transitions"});

    auto c = std::make_shared<AnimatorController>();
    c->name = std::move(name);
    ReadParameters(root, file, *c);
    ReadStates(root, file, *c);
    Field(root, file, "defaultState");  // a missing one is named at file level
    // The states must be read by now, or every name would be unknown.
    c->defaultState = StateRef(root, file.Child("defaultState"), "defaultState", *c);
    ReadTransitions(root, file, *c);
    return c;
}

// The whole file is read into memory before parsing. The full path appears in errors, and the stem
// names the controller: "anims/hero.json" gives "hero".
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) {
        text << in.rdbuf();
    }
    // Covers a file that did not open as well as a read that broke off. An empty file passes and
    // is then reported as malformed JSON.
    if (!in || in.bad()) {
        throw AnimationContentError(path + ": cannot be read");
    }
    return ParseAnimatorController(text.str(), path, std::filesystem::path(path).stem().string());
}

// Subdirectories are not searched, and files with other extensions are skipped. One faulty file
// makes the whole load throw, so a partly filled library is never returned.
AnimatorControllerLibrary LoadAnimatorControllers(const std::string& directory) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    // The error code is tested before the iterator, so a failure to open the directory or to
    // advance in it ends the loop and is reported below.
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    if (ec) {
        throw AnimationContentError(directory + ": cannot be read (" + ec.message() + ")");
    }
    if (files.empty()) {
        throw AnimationContentError(directory + ": holds no animator controller files");
    }
    // Directory order is unspecified; sorting makes the first faulty file reported the same on
    // each run.
    std::sort(files.begin(), files.end());
    AnimatorControllerLibrary library;
    for (const auto& f : files) {
        auto controller = LoadAnimatorController(f.string());
        // The move only hands over the pointer, so the name it refers to is still alive when the
        // key is copied from it.
        library.emplace(controller->name, std::move(controller));
    }
    return library;
}

}  // namespace ff
