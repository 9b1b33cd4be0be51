#pragma once

#include "engine/animation/AnimatorController.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace game {

// What a duel's fighters set on and wait for from an animation set.
struct DuelAnimationNeeds {
    std::span<const std::pair<std::string_view, ff::AnimatorParameterType>> parameters;
    std::span<const std::string_view> states;
    std::span<const std::string_view> events;
};

// The first name of `needs` that `controller` lacks (a parameter of the wrong type counts as
// missing), said as "no trigger parameter \"Win\"", "no state \"Idle\"" or "no state calls the
// event \"OnSlapHit\""; empty when nothing is missing.
std::string MissingDuelAnimation(const ff::AnimatorController& controller,
                                 const DuelAnimationNeeds& needs);

}  // namespace game
