/*
 * Fights for the player: punches come from taps and from a repeating automatic sequence, and both
 * go through Attack. Each punch deals its damage at once, spends stamina, fills the special gauge
 * and starts the cooldown, while a one-second tick refills stamina and drains a gauge that is not
 * full. A final punch sets lastHit, which blocks further attacks, and starts the slow motion. Init
 * has to run before StartFight, since it sets damage, health and the automatic pause.
 */
#include "game/boxing/PlayerCharacterBoxing.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "game/boxing/BoxingController.h"
#include "game/boxing/EnemyCharacterBoxing.h"
#include "game/boxing/UIControllerBoxing.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/data/Datamanager.h"
#include "game/data/FaceMaterial.h"
#include "game/player/ControlMuscle.h"
#include "game/player/PlayerController.h"

#include <algorithm>

namespace game {

EnemyCharacterBoxing* PlayerCharacterBoxing::Rival() const {
    return BoxingController::instance != nullptr ? BoxingController::instance->enemy.get()
                                                 : nullptr;
}

float PlayerCharacterBoxing::RivalHealth() const {
    const EnemyCharacterBoxing* rival = Rival();
    return rival != nullptr ? rival->healthPoint : 0.f;
}

void PlayerCharacterBoxing::SetFace(int id) {
    if (controller) {
        controller->ChangeEmoji(id);
    }
}

void PlayerCharacterBoxing::OnEnable() {
    RegisterListener<EventID::OnChangeStatusAction>(*this,
                                                    &PlayerCharacterBoxing::OnChangeStatusAction);
}

void PlayerCharacterBoxing::OnDisable() {
    // A slow motion cut short must not leave the game slowed down.
    if (slowing_) {
        SetTimeScale(1.f);
    }
}

void PlayerCharacterBoxing::OnChangeStatusAction(const MesssageChangeStatusAction& m) {
    // Only leaving boxing is handled here; Init puts the gloves on.
    if (m.currentStatus != StatusAction::Boxing) {
        WearGloves(false);
    }
}

void PlayerCharacterBoxing::WearGloves(bool worn) {
    for (const auto& glove : gloves) {
        Show(glove, worn);
    }
}

void PlayerCharacterBoxing::Init() {
    ClearFlags();
    if (anim) {
        anim->Play("Move");
    }
    const Datamanager* data = Datamanager::instance;
    const float power = data != nullptr ? data->GetPower(PlayerprefSave::LevelPower()) : 1.f;
    damage = kDamagePerPower * power;
    staminaCurrent = maxStamina;
    powCurrent = 0.f;
    staminaRegen = kStaminaRegen;
    attackCD = kAttackCD;
    autoAttackCD = kAutoAttackCD;
    healthPoint = TotalHealth = kHealthPerPower * power;
    // This replaces the damage worked out from power and comes before InitInfo, so the screen is
    // given the replaced value.
    if (GameManager::instance != nullptr && GameManager::instance->isOneHitBoxing) {
        damage = kOneHitDamage;
    }
    // One tick for this boxer, however many matches it fights.
    if (!tick_.IsRunning()) {
        tick_ = InvokeRepeating(1.f, 1.f, [this] { OneSecondTick(); });
    }
    UIControllerBoxing* screen = UIControllerBoxing::instance;
    if (screen != nullptr) {
        screen->InitInfo(true, "You", damage, healthPoint);
    }
    bodyCurrent = controller && controller->playerMuscle ? controller->playerMuscle->bodyCurrent
                                                         : ff::Handle<BodyConfig>();
    fxFirePunch = bodyCurrent ? bodyCurrent->fxFirePunch : ff::Handle<ff::GameObject>();
    if (screen != nullptr) {
        screen->SetSkillGauge(0.f, false);
    }
    WearGloves(true);
}

void PlayerCharacterBoxing::OneSecondTick() {
    // At the default values one second brings back the 10 stamina a punch costs, and a full 50
    // stays at 50.
    staminaCurrent = std::clamp(staminaCurrent + staminaRegen, 0.f, maxStamina);
    // A full gauge waits for its special attack.
    if (powCurrent < maxPow) {
        // A gauge at 95 drops to 90, but one at 100 stays there until AttackSpecial spends it.
        ChangePow(-powDecrease);
    }
}

void PlayerCharacterBoxing::ChangePow(float value) {
    // The clamp stops 90 plus 15 at 100, which is exactly the value SkillArmed asks for.
    powCurrent = std::clamp(powCurrent + value, 0.f, maxPow);
    if (UIControllerBoxing* screen = UIControllerBoxing::instance) {
        screen->SetSkillGauge(powCurrent / maxPow, SkillArmed());
    }
}

void PlayerCharacterBoxing::StartFight() {
    BaseCharacterBoxing::StartFight();
    RestartAutoAttack();
}

void PlayerCharacterBoxing::RestartAutoAttack() {
    // The old sequence is stopped first so that two loops never punch side by side.
    autoAttack_.Stop();
    autoAttack_ = StartSequence(AutoAttack());
}

ff::Sequence PlayerCharacterBoxing::AutoAttack() {
    // Outside a match its punches do nothing: the attack asks for a running fight.
    while (true) {
        // The wait comes before the punch, so a restart always begins with a full pause.
        co_await ff::Wait{autoAttackCD};
        Attack(RivalHealth());
    }
}

void PlayerCharacterBoxing::Update() {
    if (!isFight || !TouchBegan(world().input())) {
        return;
    }
    // A tap short of stamina, or in the cooldown, changes nothing.
    if (staminaCurrent >= staminaUse && canFight) {
        // Restarted with the tap, so the next automatic punch comes a full 1.2 s after it instead
        // of close behind.
        RestartAutoAttack();
        Attack(RivalHealth());
    }
}

void PlayerCharacterBoxing::Attack(float health) {
    EnemyCharacterBoxing* rival = Rival();
    // Neither stamina nor canFight is asked for here. Update checks both for taps, while the
    // automatic punch goes through without them.
    if (!isFight || isDie || lastHit || rival == nullptr) {
        return;
    }
    // The base step needs the rival's health from before the hit to tell whether this punch is the
    // last; lastHit, tested below, is its answer.
    BaseCharacterBoxing::Attack(health);
    SetFace(kFaceWinning);
    // The damage is dealt as the punch starts; the landing is only its show.
    rival->GetHit(damage);
    // An automatic punch may come with no stamina left, and the clamp then keeps it at 0.
    staminaCurrent = std::clamp(staminaCurrent - staminaUse, 0.f, maxStamina);
    ChangePow(powIncrease);
    StartCDTimer(attackCD);
    // lastHit was false at the guard above, so it is true here only for the punch that has just
    // become the final one.
    if (lastHit) {
        StartSlowMotion();
        Show(fxFirePunch, true);
    }
}

void PlayerCharacterBoxing::StartCDTimer(float timeDelay) {
    cooldown_ = StartSequence(Cooldown(timeDelay));
}

ff::Sequence PlayerCharacterBoxing::Cooldown(float seconds) {
    canFight = false;
    co_await ff::Wait{seconds};
    // This only lets taps punch again; unlike the opponent's cooldown, it does not attack by
    // itself.
    canFight = true;
}

void PlayerCharacterBoxing::PressSkill() {
    if (SkillArmed()) {
        AttackSpecial();
    }
}

void PlayerCharacterBoxing::AttackSpecial() {
    EnemyCharacterBoxing* rival = Rival();
    if (!isFight || isDie || lastHit || rival == nullptr) {
        return;
    }
    // While this is set the opponent's landings are not shown; EndAnimation clears it.
    isLockAction = true;
    // Tested before GetHit lowers the health. At power 1 the damage is 15, so the special deals 75
    // and finishes a rival with 75 health or less.
    if (rival->healthPoint <= damage * mutiplierDamagePow) {
        lastHit = true;
        if (anim) {
            anim->SetTrigger("LastAttackBoxing");
        }
        StartSlowMotion();
        Show(fxFirePunch, true);
    } else {
        if (anim) {
            anim->SetInteger("TypeAttackSpecial", kSpecialAttackType);
            anim->SetTrigger("AttackSpecialBoxing");
        }
        // An older timer left running would unlock a newer special too early. The animation event
        // and this timer may both call EndAnimation, which just sets the same two flags again.
        specialEnd_.Stop();
        specialEnd_ = Invoke(kSpecialSeconds, [this] { EndAnimation(); });
    }
    rival->GetHit(mutiplierDamagePow * damage);
    ChangePow(-maxPow);
}

void PlayerCharacterBoxing::OffFirePunch() {
    Show(fxFirePunch, false);
}

void PlayerCharacterBoxing::EndAnimation() {
    isLockAction = false;
    canFight = true;
}

void PlayerCharacterBoxing::GetHit(float damageTaken) {
    // Set before the result is reported, because ResultMatch puts on the defeated face and this
    // one would cover it.
    SetFace(kFaceNeutral);
    healthPoint -= damageTaken;
    if (healthPoint <= 0.f && BoxingController::instance != nullptr) {
        BoxingController::instance->ResultMatch(false);
    }
    if (UIControllerBoxing* screen = UIControllerBoxing::instance) {
        screen->SetInfoHp(true, healthPoint, TotalHealth);
    }
}

void PlayerCharacterBoxing::HitCompetitor(int /*id*/) {
    EnemyCharacterBoxing* rival = Rival();
    if (!lastHit && rival != nullptr && !rival->isLockAction && !rival->lastHit) {
        // The opponent's body, its first child, reels back and returns.
        if (ff::Transform* body = rival->transform().GetChild(0)) {
            // A jolt still running is ended first, so that two moves do not pull at the same body.
            ff::DoKill(*body);
            ff::DoLocalMoveZ(*body, kJoltDepth, kJoltSeconds)
                .OnComplete([b = body->gameObject().handle()] {
                    // The handle is tested because the body may be gone by the time the first move
                    // ends.
                    if (b) {
                        ff::DoLocalMoveZ(b->transform(), 0.f, kJoltSeconds);
                    }
                });
        }
        PlayLanding();
    }
    // Outside the check above, so the camera shakes even when the landing is not shown.
    PostEvent<EventID::ShakeCamera>(*this, TypeShakeCam::shakestrong);
}

void PlayerCharacterBoxing::LastHitCompetitor() {
    if (EnemyCharacterBoxing* rival = Rival()) {
        rival->ActionDie();
    }
    PlayLastLanding();
    PostEvent<EventID::ShakeCamera>(*this, TypeShakeCam::shakestrong);
}

void PlayerCharacterBoxing::StartSlowMotion() {
    slowMotion_.Stop();
    slowMotion_ = StartSequence(SlowMotion());
}

// After 0.1 s time runs at a tenth of its speed for 3 real seconds, in which 0.3 s of game time
// pass. The middle wait has to be in real time: 3 s of game time at that scale would last 30 s.
// The fist goes out half a second after normal speed returns.
ff::Sequence PlayerCharacterBoxing::SlowMotion() {
    co_await ff::Wait{kSlowMotionDelay};
    SetTimeScale(kSlowMotionScale);
    co_await ff::WaitRealtime{kSlowMotionSeconds};
    SetTimeScale(1.f);
    co_await ff::Wait{kFireAfterSeconds};
    Show(fxFirePunch, false);
}

void PlayerCharacterBoxing::SetTimeScale(float scale) {
    world().time().timeScale = scale;
    // Kept in step with the scale here, so OnDisable can tell whether a slow motion was cut short.
    slowing_ = scale != 1.f;
}

}  // namespace game
