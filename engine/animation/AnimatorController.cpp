/*
 * Gives parameter names process-wide numbers and builds each controller's lookups from name or
 * number to index. The numbers are shared by all controllers, so each keeps its own table from
 * number to its parameter index.
 */
#include "engine/animation/AnimatorController.h"

#include <mutex>

namespace ff {

namespace {

struct ParameterNames {
    std::mutex mutex;
    std::unordered_map<std::string, std::size_t> ids;
};

ParameterNames& Names() {
    // Built on first use, so ids may be made during static initialisation of other sources.
    static ParameterNames names;
    return names;
}

}  // namespace

AnimatorParameterId::AnimatorParameterId(std::string_view name) {
    ParameterNames& names = Names();
    const std::lock_guard lock(names.mutex);
    // The size is read before the insertion: the first name gets 0, the second 1. A known name
    // keeps its number.
    const auto [it, added] = names.ids.try_emplace(std::string(name), names.ids.size());
    name_ = &it->first;  // map nodes stay put
    value_ = it->second;
}

const char* ParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// Rebuilds everything from the vectors, so it can be called again after they grow.
void AnimatorController::Index() {
    stateIndex_.clear();
    parameterIndex_.clear();
    for (std::size_t i = 0; i < states.size(); ++i) {
        stateIndex_.emplace(states[i].name, static_cast<int>(i));
    }
    parameterById_.clear();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // A name given twice is its first parameter, by name and by id alike.
        if (!parameterIndex_.emplace(parameters[i].name, static_cast<int>(i)).second) {
            continue;
        }
        const std::size_t id = AnimatorParameterId(parameters[i].name).value();
        // Ids from other controllers leave gaps: a sole parameter with id 7 makes eight entries,
        // seven of them -1 and the last 0.
        if (id >= parameterById_.size()) {
            parameterById_.resize(id + 1, -1);
        }
        parameterById_[id] = static_cast<int>(i);
    }
}

int AnimatorController::FindState(std::string_view stateName) const {
    auto it = stateIndex_.find(stateName);
    return it == stateIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    auto it = parameterIndex_.find(parameterName);
    return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindParameter(AnimatorParameterId id) const {
    // A name first made an id after this controller was indexed is not one of its parameters.
    return id.value() < parameterById_.size() ? parameterById_[id.value()] : -1;
}

}  // namespace ff
