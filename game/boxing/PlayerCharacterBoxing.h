#pragma once

#include "game/boxing/BaseCharacterBoxing.h"

#include <vector>

namespace game {

class EnemyCharacterBoxing;
class PlayerController;
struct MesssageChangeStatusAction;

// The player's boxer, on the avatar: taps punch while stamina and the cooldown allow, an
// automatic punch comes every 1.2 s, every punch fills the special gauge, a full gauge arms
// the skill button's special attack, and the final punch slows time down while it lands.
class PlayerCharacterBoxing : public BaseCharacterBoxing {
  public:
    static constexpr float kAttackCD = 0.5f;
    static constexpr float kAutoAttackCD = 1.2f;
    static constexpr float kStaminaRegen = 10.f;
    // The one-hit debug switch's damage.
    static constexpr float kOneHitDamage = 100000.f;
    static constexpr int kSpecialAttackType = 3;
    static constexpr float kSpecialSeconds = 1.5f;
    // The final punch: real time slows to this scale after a moment, for this long.
    static constexpr float kSlowMotionDelay = 0.1f;
    static constexpr float kSlowMotionScale = 0.1f;
    static constexpr float kSlowMotionSeconds = 3.f;
    static constexpr float kFireAfterSeconds = 0.5f;
    // The opponent's body reels back this far, out and back in this long each way.
    static constexpr float kJoltDepth = -0.3f;
    static constexpr float kJoltSeconds = 0.1f;

    float staminaRegen = 0.f;
    float staminaUse = 10.f;
    float maxPow = 100.f;
    float maxStamina = 50.f;
    float powIncrease = 15.f;
    float powDecrease = 5.f;
    float mutiplierDamagePow = 5.f;
    float staminaCurrent = 0.f;
    float powCurrent = 0.f;
    ff::Handle<ff::GameObject> fxFirePunch;
    // The avatar this boxer belongs to (its power, face, body and size).
    ff::Handle<PlayerController> controller;
    // Gloves on every body model's fists, worn while the activity is boxing.
    std::vector<ff::Handle<ff::GameObject>> gloves;

    void Init();
    void StartFight() override;
    void StartCDTimer(float timeDelay) override;
    void Attack(float health) override;
    void HitCompetitor(int id) override;
    void LastHitCompetitor() override;
    void GetHit(float damage) override;
    void OffFirePunch() override;
    void EndAnimation() override;
    void AttackSpecial();
    // The skill button: the special attack once the gauge is full.
    void PressSkill();
    void ChangePow(float value);
    bool SkillArmed() const { return powCurrent >= maxPow; }
    bool SlowMotionRunning() const { return slowing_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    EnemyCharacterBoxing* Rival() const;
    float RivalHealth() const;
    void SetFace(int id);
    void OneSecondTick();
    void RestartAutoAttack();
    ff::Sequence AutoAttack();
    ff::Sequence Cooldown(float seconds);
    void StartSlowMotion();
    ff::Sequence SlowMotion();
    void SetTimeScale(float scale);
    void OnChangeStatusAction(const MesssageChangeStatusAction& m);
    void WearGloves(bool worn);

    ff::TimerHandle tick_;
    ff::SequenceHandle autoAttack_;
    ff::SequenceHandle slowMotion_;
    ff::TimerHandle specialEnd_;
    bool slowing_ = false;
};

}  // namespace game
