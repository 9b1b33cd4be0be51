#include "game/boxing/BoxingAnimations.h"

#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace game {

namespace {

using Type = ff::AnimatorParameterType;
using Parameter = std::pair<std::string_view, Type>;

// Every side plays these.
constexpr Parameter kCommonParameters[] = {{"TypeAttack", Type::Int},
                                           {"AttackBoxing", Type::Trigger},
                                           {"LastAttackBoxing", Type::Trigger},
                                           {"Win", Type::Trigger}};
constexpr Parameter kPlayerParameters[] = {{"TypeAttackSpecial", Type::Int},
                                           {"AttackSpecialBoxing", Type::Trigger}};
constexpr std::string_view kCommonEvents[] = {"HitCompetitor", "LastHitCompetitor"};
constexpr std::string_view kPlayerEvents[] = {"OffFirePunch", "EndAnimation"};

bool HasEvent(const ff::AnimatorController& c, std::string_view name) {
    return std::any_of(c.states.begin(), c.states.end(), [&](const ff::AnimatorState& s) {
        return std::any_of(s.events.begin(), s.events.end(),
                           [&](const ff::AnimatorEventDef& e) { return e.name == name; });
    });
}

template <std::size_t N>
std::string MissingParameter(const ff::AnimatorController& c, const Parameter (&list)[N]) {
    for (const auto& [name, type] : list) {
        const int i = c.FindParameter(name);
        if (i < 0 || c.parameters[static_cast<std::size_t>(i)].type != type) {
            return std::string("no ") + ff::ParameterTypeName(type) + " parameter \"" +
                   std::string(name) + "\"";
        }
    }
    return {};
}

std::string MissingState(const ff::AnimatorController& c,
                         std::initializer_list<std::string_view> states) {
    for (std::string_view s : states) {
        if (c.FindState(s) < 0) {
            return "no state \"" + std::string(s) + "\"";
        }
    }
    return {};
}

template <std::size_t N>
std::string MissingEvent(const ff::AnimatorController& c, const std::string_view (&list)[N]) {
    for (std::string_view e : list) {
        if (!HasEvent(c, e)) {
            return "no state calls the event \"" + std::string(e) + "\"";
        }
    }
    return {};
}

}  // namespace

std::string MissingBoxingAnimation(const ff::AnimatorController& controller, BoxerSide side) {
    const bool player = side == BoxerSide::Player;
    for (std::string missing :
         {MissingParameter(controller, kCommonParameters),
          player ? MissingParameter(controller, kPlayerParameters) : std::string(),
          player ? MissingState(controller, {"Move", "DeadAir"})
                 : MissingState(controller, {"IdleBoxing", "DeadAir"}),
          MissingEvent(controller, kCommonEvents),
          player ? MissingEvent(controller, kPlayerEvents) : std::string()}) {
        if (!missing.empty()) {
            return missing;
        }
    }
    return {};
}

}  // namespace game
