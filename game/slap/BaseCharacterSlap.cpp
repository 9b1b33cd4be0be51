/*
 * Runs a fighter's side of the slap duel, from playing a slap to falling or celebrating.
 * SlapController calls Slap, which starts the animation and a turn timer; the animation's
 * OnSlapHit event passes through AnimationEventSlap and the fighter to LandSlap, which calls
 * OnGetSlapHit on the rival. That takes the damage off and, at zero health, reports the fall
 * through Fell. OnInit has to run before each duel, since it restores the health and the isDie
 * flag that the turn change checks.
 */
#include "game/slap/BaseCharacterSlap.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/data/FaceMaterial.h"
#include "game/duel/DuelOpponent.h"
#include "game/player/ControlMuscle.h"
#include "game/player/PlayerController.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundId.h"
#include "game/slap/SlapController.h"
#include "game/world/EffectManager.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {

// The two slap effects.
constexpr int kSlapEffects = 2;

template <std::size_t N>
void PlayOneOf(const std::array<int, N>& sounds) {
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlayRandomSound(std::vector<int>(sounds.begin(), sounds.end()));
    }
}

}  // namespace

void BaseCharacterSlap::OnInit(float /*_damage*/, float _hp, float /*_power*/) {
    // A turn change or celebration left from the last duel would otherwise fire in the new one.
    StopTimers();
    health = originHealth = _hp;
    isDie = false;
}

void BaseCharacterSlap::HeadAt(const ff::Handle<BodyConfig>& body) {
    if (body) {
        posReceivedDamage = body->posHead;
    }
}

void BaseCharacterSlap::Trigger(std::string_view name) {
    if (anim) {
        anim->SetTrigger(name);
    }
}

void BaseCharacterSlap::Slap(std::string_view keyTrigger, std::string_view keyEffect,
                             int idEffect) {
    if (anim) {
        // The variant is set before the trigger, so it is in place when the slap animation is
        // chosen.
        anim->SetInteger(keyEffect, idEffect);
    }
    Trigger(keyTrigger);
    turn_.Stop();
    turn_ = Invoke(kTurnSeconds, [this] { ChangeTurn(); });
}

void BaseCharacterSlap::ChangeTurn() {
    // isDie covers only this fighter. When the rival has fallen, the call still reaches EndTurn,
    // which ignores it because the status is Result by then.
    if (!isDie && SlapController::instance != nullptr) {
        SlapController::instance->EndTurn();
    }
}

void BaseCharacterSlap::OnGetSlapHit(float _damage) {
    SlapController* duel = SlapController::instance;
    if (EffectManager::instance != nullptr && posReceivedDamage) {
        EffectManager::instance->SpawnFx(world().random().Range(0, kSlapEffects),
                                         posReceivedDamage->transform().position());
    }
    Trigger(duel != nullptr && !duel->isNormalSlap ? "GetMegaSlap" : "GetNormalSlap");
    // Health stops at zero: at power 1, green slaps of 18 take 65 to 47, 29, 11 and then 0, not
    // -7.
    health = std::max(health - _damage, 0.f);
    if (duel != nullptr) {
        duel->ShowHealth(IsPlayer(), health, originHealth);
    }
    if (health > 0.f) {
        PlayOneOf(sound::kSlapLands);
        return;
    }
    isDie = true;
    LoseAction();
    if (duel != nullptr) {
        duel->Fell(IsPlayer());
    }
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySound(sound::kSlapHit);
    }
    // The opponent's fall adds a landing sound; the player's fall has kSlapHit alone.
    if (!IsPlayer()) {
        PlayOneOf(sound::kSlapLands);
    }
}

void BaseCharacterSlap::LoseAction() {
    Trigger("Lose");
}

void BaseCharacterSlap::WinAction() {
    win_.Stop();
    win_ = Invoke(kWinDelay, [this] { Trigger("Win"); });
}

void BaseCharacterSlap::StopTimers() {
    turn_.Stop();
    win_.Stop();
}

void PlayerSlap::OnInit(float _damage, float _hp, float _power) {
    BaseCharacterSlap::OnInit(_damage, _hp, _power);
    if (controller) {
        HeadAt(controller->playerMuscle ? controller->playerMuscle->bodyCurrent
                                        : ff::Handle<BodyConfig>{});
    }
}

void PlayerSlap::OnSlapHit() {
    SlapController* duel = SlapController::instance;
    if (duel != nullptr && duel->enemy) {
        duel->LandSlap(true);
    }
    if (controller) {
        controller->ChangeEmoji(kFaceWinning);
    }
}

void PlayerSlap::OnGetSlapHit(float _damage) {
    // A slapped face.
    if (controller) {
        controller->ChangeEmoji(kFaceNeutral);
    }
    // The base comes last because a fatal slap leads to ShowResult, which sets the defeated face;
    // a neutral face set afterwards would replace it.
    BaseCharacterSlap::OnGetSlapHit(_damage);
}

void EnemySlap::OnInit(float _damage, float _hp, float _power) {
    BaseCharacterSlap::OnInit(_damage, _hp, _power);
    ff::Random& random = world().random();
    bodyCurrent = DressOpponent(controlMuscle, controlSkin, _power, random);
    HeadAt(bodyCurrent);
    PutOnRandomFace(bodyCurrent, random);
}

void EnemySlap::OnSlapHit() {
    if (SlapController::instance != nullptr) {
        SlapController::instance->LandSlap(false);
    }
}

void AnimationEventSlap::OnAnimationEvent(std::string_view name, int /*intParameter*/) {
    if (name == "OnSlapHit") {
        if (BaseCharacterSlap* fighter = character.get()) {
            fighter->OnSlapHit();
        }
    } else if (name == "EndTurn") {
        // This event only plays a sound; the turn itself passes by the timer started in Slap.
        PlayOneOf(sound::kSlapTurnEndAnimation);
    }
}

}  // namespace game
