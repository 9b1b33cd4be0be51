#include "game/brawl/EventAnimationFreeForAll.h"

#include "engine/core/GameObject.h"
#include "game/brawl/FighterFreeForAll.h"

namespace game {

void EventAnimationFreeForAll::OnAnimationEvent(std::string_view name, int intParameter) {
    // The player's fighter is switched off outside the brawl, where its body plays other sets.
    if (!fighter || !fighter->isActiveAndEnabled()) {
        return;
    }
    if (name == "Combo" || name == "EndCombo") {
        fighter->isAttack = true;
    } else if (name == "Attack" || name == "StrongAttack") {
        fighter->Attack(intParameter);
    } else if (name == "Throw") {
        fighter->ThrowGrabbed(transform().forward());
    }
}

}  // namespace game
