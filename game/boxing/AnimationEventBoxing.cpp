/*
 * Routes a punch animation's events to the linked boxer by exact name; other names, or a missing
 * boxer, are ignored, and only HitCompetitor receives the integer.
 */
#include "game/boxing/AnimationEventBoxing.h"

#include "game/boxing/BaseCharacterBoxing.h"

namespace game {

void AnimationEventBoxing::OnAnimationEvent(std::string_view name, int intParameter) {
    BaseCharacterBoxing* fighter = baseCharacter.get();
    if (fighter == nullptr) {
        return;
    }
    if (name == "HitCompetitor") {
        fighter->HitCompetitor(intParameter);
    } else if (name == "LastHitCompetitor") {
        fighter->LastHitCompetitor();
    } else if (name == "OffFirePunch") {
        fighter->OffFirePunch();
    } else if (name == "EndAnimation") {
        fighter->EndAnimation();
    }
}

}  // namespace game
