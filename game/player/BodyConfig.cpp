/*
 * Hides the punch effect when the component starts, if one is set.
 */
#include "game/player/BodyConfig.h"

namespace game {

void BodyConfig::Start() {
    if (fxFirePunch) {
        fxFirePunch->SetActive(false);
    }
}

}  // namespace game
