/*
 * Picks a speed between 0.8 and 1.2 once, in Start; an object without an animator is left alone.
 */
#include "game/screens/RandomSpeedAnim.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

void RandomSpeedAnim::Start() {
    if (auto* animator = gameObject().GetComponent<ff::Animator>()) {
        anim = animator->handle<ff::Animator>();
        animator->SetSpeed(world().random().Range(kMinSpeed, kMaxSpeed));
    }
}

}  // namespace game
