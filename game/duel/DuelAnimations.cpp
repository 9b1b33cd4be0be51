/*
 * Compares an animator controller with the parameters, states and events a duel relies on, in that
 * order, and returns at the first gap, so one call reports one problem at most.
 */
#include "game/duel/DuelAnimations.h"

#include <algorithm>

namespace game {

namespace {

bool HasEvent(const ff::AnimatorController& c, std::string_view name) {
    return std::any_of(c.states.begin(), c.states.end(), [&](const ff::AnimatorState& s) {
        return std::any_of(s.events.begin(), s.events.end(),
                           [&](const ff::AnimatorEventDef& e) { return e.name == name; });
    });
}

}  // namespace

std::string MissingDuelAnimation(const ff::AnimatorController& c, const DuelAnimationNeeds& needs) {
    for (const auto& [name, type] : needs.parameters) {
        const int i = c.FindParameter(name);
        // The index is tested before the type, because a negative result from FindParameter must
        // not be used as a subscript.
        if (i < 0 || c.parameters[static_cast<std::size_t>(i)].type != type) {
            return std::string("no ") + ff::ParameterTypeName(type) + " parameter \"" +
                   std::string(name) + "\"";
        }
    }
    for (std::string_view s : needs.states) {
        if (c.FindState(s) < 0) {
            return "no state \"" + std::string(s) + "\"";
        }
    }
    for (std::string_view e : needs.events) {
        // An event counts as present if at least one state carries it, whichever state that is.
        if (!HasEvent(c, e)) {
            return "no state calls the event \"" + std::string(e) + "\"";
        }
    }
    return {};
}

}  // namespace game
