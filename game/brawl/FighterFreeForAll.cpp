/*
 * Runs a fighter's combo, blows, damage and held weapon on top of its animator. `ActionAttack`
 * turns presses into animator bools, `WatchCombo` clears those bools as the states come up, and
 * the animation events call `Attack` and `ThrowGrabbed` and reopen input through `isAttack`. The
 * combo lives in `noOfClicks`, `lastClickTime` and the animator's current state together, so a
 * change to one must fit the others. A blow ends in the other fighter's `TakeDamage`, which
 * updates the bar and the manager's tally before it knocks out or flinches. `InitStats` must come
 * before a fight.
 */
#include "game/brawl/FighterFreeForAll.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Image.h"
#include "game/brawl/ManagerGameFreeForAll.h"
#include "game/brawl/WeaponFreeForAll.h"
#include "game/core/EventDispatcher.h"
#include "game/core/TypeShakeCam.h"
#include "game/player/BodyConfig.h"
#include "game/player/ControlMuscle.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundId.h"
#include "game/world/EffectManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {

namespace {

constexpr int kFxHit = 0;

// Null when no manager exists, so callers test it and a fighter can still fight without a tally.
BrawlTally* Tally() {
    return ManagerGameFreeForAll::instance != nullptr ? &ManagerGameFreeForAll::instance->tally
                                                      : nullptr;
}

}  // namespace

// A power of 2 gives 130 health and 30 damage. The held weapon is only forgotten here, not
// destroyed; `DropWeapon` does that. The click time is set to now so that the cooldown in
// `WatchCombo` counts from this moment.
void FighterFreeForAll::InitStats(float power) {
    originHp = kHealthPerPower * power;
    hp = originHp;
    damage = kDamagePerPower * power;
    isAttack = true;
    isOccupiedWeapon = false;
    isDie = false;
    objGrab.Reset();
    noOfClicks = 0;
    lastClickTime = world().time().time;
    UpdateValueHp();
}

std::string_view FighterFreeForAll::CurrentState() const {
    return animator ? animator->CurrentStateName() : std::string_view{};
}

// Each blow has two state names, and both count as the same step of the combo. Renaming a state in
// the animator without changing it here makes the blow read as 0, which stops the chain.
int FighterFreeForAll::CurrentBlow() const {
    const std::string_view s = CurrentState();
    if (s == "Hit1" || s == "Hit1 0") {
        return 1;
    }
    if (s == "Hit2" || s == "Hit2 0") {
        return 2;
    }
    if (s == "Hit3" || s == "Hit3 0") {
        return 3;
    }
    return 0;
}

void FighterFreeForAll::SetBool(const char* name, bool value) {
    if (animator) {
        animator->SetBool(name, value);
    }
}

void FighterFreeForAll::Play(const char* state, bool fromStart) {
    if (!animator) {
        return;
    }
    if (fromStart) {
        animator->Play(state, 0.f);
    } else {
        animator->Play(state);
    }
}

// A bot's bool falls at once, while the player gets `kClearSeconds` more to chain the next blow.
// `WatchCombo` calls this every frame of the open window, so `pending` keeps a second timer from
// starting. The timer holds on to the `name` pointer, which must outlive it, as string literals
// do.
void FighterFreeForAll::ClearLater(const char* name, ff::TimerHandle& pending) {
    if (isBot) {
        SetBool(name, false);
        return;
    }
    if (!pending) {
        pending = Invoke(kClearSeconds, [this, name] { SetBool(name, false); });
    }
}

void FighterFreeForAll::ResetCombo() {
    noOfClicks = 0;
    isAttack = true;
    SetBool("Hit1", false);
    SetBool("Hit2", false);
    SetBool("Hit3", false);
    if (animator) {
        // Draws 0 or 1 for the variant of the next combo.
        animator->SetInteger("Combo", random.Range(0, 2));
    }
}

void FighterFreeForAll::ActionAttack() {
    // A closed input swallows the press entirely: it is neither counted nor remembered for later.
    if (isDie || CurrentState() == "Ouch" || !isAttack) {
        return;
    }
    // Only the player's press closes the input; an animation event or `ResetCombo` opens it again.
    // A bot's input stays open here.
    if (!isBot) {
        isAttack = false;
        if (isOccupiedWeapon) {
            SetBool("Throw", true);
            // The flag falls at the press but `objGrab` stays set, because the weapon leaves the
            // hand only when the animation's throw event reaches `ThrowGrabbed`.
            isOccupiedWeapon = false;
            ResetCombo();
            return;
        }
    }
    lastClickTime = world().time().time;
    if (noOfClicks == 0) {
        SetBool("Hit1", true);
    }
    noOfClicks = std::min(noOfClicks + 1, 3);
    if (noOfClicks >= 2) {
        ChainBlow();
    }
}

// The state showing, not the count alone, decides the step. Press 1 raises Hit1, press 2 during
// blow 1 swaps it for Hit2, and press 3 during blow 2 swaps that for Hit3. A press that comes
// before blow 1 shows is counted but chains nothing; since the count stops at 3, a later press can
// still do so.
void FighterFreeForAll::ChainBlow() {
    const int blow = CurrentBlow();
    if (blow == 1) {
        SetBool("Hit1", false);
        SetBool("Hit2", true);
    }
    if (noOfClicks == 3 && blow == 2) {
        SetBool("Hit2", false);
        SetBool("Hit3", true);
        if (isBot && animator) {
            animator->SetInteger("Combo", random.Range(0, 2));
        }
    }
}

void FighterFreeForAll::WatchCombo() {
    if (!animator) {
        return;
    }
    const int blow = CurrentBlow();
    // Input open during a blow means no press has chained it yet, so its bool is let go and the
    // combo can end here.
    if (blow == 1 && isAttack) {
        ClearLater("Hit1", clearHit1_);
    }
    if (blow == 2) {
        SetBool("Hit1", false);
        if (isAttack) {
            ClearLater("Hit2", clearHit2_);
        }
    }
    // The third blow has no follow-up, so the counter and the input are reset as soon as its state
    // shows.
    if (blow == 3) {
        SetBool("Hit2", false);
        ResetCombo();
    }
    // The throw must pass this many whole plays before it ends. One clip gives floor(0.75) = 0 and
    // two give floor(1.5) = 1.
    const float past = std::floor(3.f * static_cast<float>(animator->ClipsPlaying()) / 4.f);
    if (CurrentState() == "Throw" && animator->NormalizedTime() > past) {
        SetBool("Throw", false);
        ResetCombo();
    }
    if (CurrentState() == "Ouch") {
        ResetCombo();
    }
    // Also reopens an input whose animation event never came. The condition holds until the next
    // press, so the reset repeats each frame and draws from `random` each time the animator is
    // there.
    if (world().time().time - lastClickTime > cooldownTime) {
        ResetCombo();
    }
}

// Falls back to the fighter's own position when the body, the index or the point is missing, so an
// event with an odd part number still strikes somewhere sensible.
glm::vec3 FighterFreeForAll::EffectPoint(int part) const {
    if (muscle && muscle->bodyCurrent) {
        const auto& points = muscle->bodyCurrent->posEff;
        if (part >= 0 && part < static_cast<int>(points.size()) &&
            points[static_cast<std::size_t>(part)]) {
            return points[static_cast<std::size_t>(part)]->transform().position();
        }
    }
    return transform().position();
}

ff::GameObject* FighterFreeForAll::HandGrab() const {
    if (muscle && muscle->bodyCurrent && !muscle->bodyCurrent->posEff.empty() &&
        muscle->bodyCurrent->posEff.front()) {
        return muscle->bodyCurrent->posEff.front().get();
    }
    return &gameObject();
}

void FighterFreeForAll::Attack(int part) {
    // A fighter knocked out earlier in the same frame strikes nothing.
    const auto* physics = world().GetService<ff::PhysicsWorld>();
    if (isDie || physics == nullptr) {
        return;
    }
    const glm::vec3 fist = EffectPoint(part);
    // The reach equals the fighter's x scale, so a fighter grown to 1.5 strikes within 1.5 of its
    // fist.
    const std::vector<ff::GameObject*> found =
        physics->OverlapSphere(fist, transform().localScale().x, targetOpponent);
    for (ff::GameObject* o : found) {
        auto* other = o->GetComponent<FighterFreeForAll>();
        if (other != nullptr && other != this) {
            other->TakeDamage(damage, this);
        }
    }
}

// Between fighters of equal power a knock-out takes five blows: at power 1, 65 falls to 50, 35,
// 20, 5 and then 0. The early return on `isDie` keeps a knock-out from being counted twice.
// `attacker` may be null, and the hit is then not credited to the player.
void FighterFreeForAll::TakeDamage(float _damage, FighterFreeForAll* attacker) {
    if (isDie) {
        return;
    }
    hp -= _damage;
    UpdateValueHp();
    const bool byPlayer = attacker != nullptr && !attacker->isBot;
    const bool knockedOut = hp <= 0.f;
    if (BrawlTally* t = Tally()) {
        t->hits += 1;
        t->hitsByPlayer += byPlayer ? 1 : 0;
        t->knockOuts += knockedOut ? 1 : 0;
        t->knockOutsByPlayer += knockedOut && byPlayer ? 1 : 0;
        t->playerKnockOuts += knockedOut && !isBot ? 1 : 0;
    }
    ShowHit(!isBot || byPlayer);
    if (knockedOut) {
        Die();
    } else if (isBot) {
        Play("Ouch", false);
    }
}

void FighterFreeForAll::ShowHit(bool playerInvolved) {
    if (EffectManager::instance != nullptr) {
        EffectManager::instance->SpawnFx(kFxHit, EffectPoint(0));
    }
    // Only the player's own fights are heard and felt, not every blow across the arena.
    if (!playerInvolved) {
        return;
    }
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlayRandomSound(
            std::vector<int>(sound::kFightHits.begin(), sound::kFightHits.end()));
    }
    PostEvent<EventID::ShakeCamera>(*this, TypeShakeCam::shakenormal);
}

// Clamps health at 0 before the bar is filled, and shows an empty bar rather than dividing by zero
// when `originHp` is not set.
void FighterFreeForAll::UpdateValueHp() {
    hp = std::max(hp, 0.f);
    if (imgHp) {
        imgHp->SetFillAmount(originHp > 0.f ? hp / originHp : 0.f);
    }
}

void FighterFreeForAll::Die() {
    if (objStatus) {
        objStatus->SetActive(false);
    }
    isDie = true;
    Play("Die", true);
    if (!isBot) {
        PostEvent<EventID::ShakeCamera>(*this, TypeShakeCam::shakestrong);
    }
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySound(sound::kBotDefeated);
    }
}

void FighterFreeForAll::Touch(WeaponFreeForAll& weapon) {
    if (isDie) {
        return;
    }
    if (weapon.IsLying()) {
        // A newer weapon is the one thrown; the older one is let go of for good rather than
        // left in the hand, where nothing would ever throw it.
        DropWeapon();
        // Set after `DropWeapon`, which clears both the flag and the handle.
        isOccupiedWeapon = true;
        objGrab = weapon.handle<WeaponFreeForAll>();
        weapon.GrabObject(*HandGrab(), *this, damage);
        return;
    }
    if (weapon.Strikes(*this)) {
        TakeDamage(weapon.damage, weapon.usedBy.get());
    }
}

void FighterFreeForAll::ThrowGrabbed(glm::vec3 forward) {
    // The event can come when the weapon is gone, already flying or in another's hand; nothing is
    // thrown or counted then.
    if (!objGrab || !objGrab->IsHeld() || objGrab->usedBy.get() != this) {
        return;
    }
    objGrab->ThrowObject(forward);
    // Forgotten once thrown, so a later `DropWeapon` has no hold on a weapon in flight.
    objGrab.Reset();
    if (BrawlTally* t = Tally()) {
        t->weaponsThrown += 1;
        t->weaponsThrownByPlayer += isBot ? 0 : 1;
    }
}

void FighterFreeForAll::DropWeapon() {
    // Destroys the weapon only while this fighter still holds it; otherwise only the handle and
    // the flag are cleared.
    if (objGrab && objGrab->usedBy.get() == this && objGrab->IsHeld()) {
        world().Destroy(&objGrab->gameObject());
    }
    objGrab.Reset();
    isOccupiedWeapon = false;
}

}  // namespace game
