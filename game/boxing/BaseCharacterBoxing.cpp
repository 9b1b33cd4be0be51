/*
 * Supplies what boxers share: fight flags, the choice between an ordinary and a final punch, and
 * the effects of a landed blow. StartFight raises the flags, Attack picks the animation from the
 * health it is given, and EndGame stops the cooldown and marks the loser.
 */
#include "game/boxing/BaseCharacterBoxing.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundId.h"
#include "game/world/EffectManager.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {
constexpr int kHitEffect = 0;
}  // namespace

// Only a touch that has just begun counts, so a held finger doesn't register again; no touches
// give false.
bool TouchBegan(const ff::InputState& input) {
    const auto& touches = input.touches();
    return std::any_of(touches.begin(), touches.end(),
                       [](const ff::Touch& t) { return t.phase == ff::TouchPhase::Began; });
}

void BaseCharacterBoxing::ClearFlags() {
    isFight = false;
    canFight = false;
    isDie = false;
    lastHit = false;
    isLockAction = false;
}

void BaseCharacterBoxing::StartFight() {
    isFight = true;
    canFight = true;
}

void BaseCharacterBoxing::EndGame(bool isWin) {
    isFight = false;
    cooldown_.Stop();
    if (isWin) {
        Invoke(kWinDelay, [this] {
            if (anim) {
                anim->SetTrigger("Win");
            }
        });
    } else {
        // Marks the loser only; the fall itself is played by ActionDie.
        isDie = true;
    }
}

void BaseCharacterBoxing::ActionDie() {
    if (anim) {
        anim->Play("DeadAir");
    }
}

void BaseCharacterBoxing::Attack(float health) {
    // Health equal to damage already finishes: at damage 10, health 11 brings an ordinary punch
    // and health 10 the final one.
    if (health > damage) {
        idrandomAnim = world().random().Range(0, kAttackVariants);
        if (!isLockAction && anim) {
            // The variant is set before the trigger so that the animator has it when the
            // transition fires.
            anim->SetInteger("TypeAttack", idrandomAnim);
            anim->SetTrigger("AttackBoxing");
        }
        return;
    }
    // Enough to finish: this attack is the final punch.
    lastHit = true;
    // Unlike the ordinary punch, the final one ignores isLockAction.
    if (anim) {
        anim->SetTrigger("LastAttackBoxing");
    }
}

void BaseCharacterBoxing::PlayLanding() {
    const BodyConfig* body = bodyCurrent.get();
    // The effect appears at one of the first two posEff points, picked at random, hence the size
    // test. The sound plays even without a body.
    if (EffectManager::instance != nullptr && body != nullptr && body->posEff.size() >= 2) {
        const auto& fist = body->posEff[static_cast<std::size_t>(world().random().Range(0, 2))];
        if (fist) {
            EffectManager::instance->SpawnFx(kHitEffect, fist->transform().position());
        }
    }
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlayRandomSound(
            std::vector<int>(sound::kFightHits.begin(), sound::kFightHits.end()));
    }
}

void BaseCharacterBoxing::PlayLastLanding() {
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySound(sound::kBoxingLastHit);
        AudioManager::instance->PlayRandomSound(
            std::vector<int>(sound::kFightHits.begin(), sound::kFightHits.end()));
    }
}

}  // namespace game
