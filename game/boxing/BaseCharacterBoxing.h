#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Sequence.h"
#include "game/player/BodyConfig.h"

namespace ff {
class Animator;
class InputState;
}  // namespace ff

namespace game {

// A boxer of the boxing match: health and damage from power, the attack cooldown, the attack
// step both fighters share (a random punch, or the final punch when it is enough), the
// landing of punches and the end of the match. The match sets both up and starts them.
class BaseCharacterBoxing : public ff::Component {
  public:
    // Punch animation variants "AttackBoxing 0".."AttackBoxing 5".
    static constexpr int kAttackVariants = 6;
    // Power turns into damage and health by these factors.
    static constexpr float kDamagePerPower = 15.f;
    static constexpr float kHealthPerPower = 65.f;
    // The winner celebrates this long after the result (game time).
    static constexpr float kWinDelay = 2.f;

    bool isFight = false;
    ff::Handle<ff::Animator> anim;
    float healthPoint = 0.f;
    float TotalHealth = 0.f;
    float attackCD = 0.f;
    float autoAttackCD = 0.f;
    float damage = 0.f;
    bool canFight = false;
    bool isDie = false;
    int idrandomAnim = 0;
    bool lastHit = false;
    bool isLockAction = false;
    ff::Handle<BodyConfig> bodyCurrent;

    virtual void StartFight();
    virtual void EndGame(bool isWin);
    virtual void ActionDie();
    virtual void StartCDTimer(float timeDelay) = 0;
    // The attack step both fighters share; `health` is the target's health before the attack.
    virtual void Attack(float health);
    virtual void HitCompetitor(int id) = 0;
    virtual void LastHitCompetitor() = 0;
    virtual void GetHit(float damage) = 0;
    // Animation events that only the player's boxer answers: the burning fist goes out, the
    // special attack's animation is over.
    virtual void OffFirePunch() {}
    virtual void EndAnimation() {}

  protected:
    // Clears the flags a new match starts from.
    void ClearFlags();
    // A punch lands: the hit effect at one of the attacker's fists and a hit sound.
    void PlayLanding();
    // The final punch lands: the big sound over a hit sound.
    void PlayLastLanding();

    // The running cooldown, stopped at the end of the match.
    ff::SequenceHandle cooldown_;
};

// Whether a touch began anywhere on the screen this frame.
bool TouchBegan(const ff::InputState& input);

}  // namespace game
