/*
 * Compares an animator controller with what one boxer's code sets and waits for, and reports the
 * first gap. The steps run in a fixed order, and the first non-empty answer from
 * MissingDuelAnimation ends the search, so later steps are not looked at.
 */
#include "game/boxing/BoxingAnimations.h"

#include "game/duel/DuelAnimations.h"

namespace game {

namespace {

using Type = ff::AnimatorParameterType;
using Parameter = std::pair<std::string_view, Type>;

// Every side plays these.
constexpr Parameter kCommonParameters[] = {{"TypeAttack", Type::Int},
                                           {"AttackBoxing", Type::Trigger},
                                           {"LastAttackBoxing", Type::Trigger},
                                           {"Win", Type::Trigger}};
// Set by the player's AttackSpecial; the opponent has no special attack, so its controller is not
// asked for them.
constexpr Parameter kPlayerParameters[] = {{"TypeAttackSpecial", Type::Int},
                                           {"AttackSpecialBoxing", Type::Trigger}};
// Move is played by name in the player's Init, as the match's StartFight plays IdleBoxing on the
// opponent.
constexpr std::string_view kPlayerStates[] = {"Move", "DeadAir"};
constexpr std::string_view kOpponentStates[] = {"IdleBoxing", "DeadAir"};
constexpr std::string_view kCommonEvents[] = {"HitCompetitor", "LastHitCompetitor"};
constexpr std::string_view kPlayerEvents[] = {"OffFirePunch", "EndAnimation"};

}  // namespace

std::string MissingBoxingAnimation(const ff::AnimatorController& controller, BoxerSide side) {
    const bool player = side == BoxerSide::Player;
    // In the order a reader fixes them: parameters, states, events.
    const DuelAnimationNeeds steps[] = {
        {kCommonParameters, {}, {}},
        {player ? std::span<const Parameter>(kPlayerParameters) : std::span<const Parameter>(),
         {},
         {}},
        {{}, player ? kPlayerStates : kOpponentStates, {}},
        {{}, {}, kCommonEvents},
        {{},
         {},
         player ? std::span<const std::string_view>(kPlayerEvents)
                : std::span<const std::string_view>()},
    };
    // For the opponent the second and last steps hold empty spans and carry no needs.
    for (const DuelAnimationNeeds& needs : steps) {
        if (std::string missing = MissingDuelAnimation(controller, needs); !missing.empty()) {
            return missing;
        }
    }
    return {};
}

}  // namespace game
