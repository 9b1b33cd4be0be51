#include "engine/animation/AnimatorController.h"

namespace ff {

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

void AnimatorController::Index() {
    stateIndex_.clear();
    parameterIndex_.clear();
    for (std::size_t i = 0; i < states.size(); ++i) {
        stateIndex_.emplace(states[i].name, static_cast<int>(i));
    }
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        parameterIndex_.emplace(parameters[i].name, static_cast<int>(i));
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

}  // namespace ff
