#pragma once

#include "game/boxing/BaseCharacterBoxing.h"

#include <string>

namespace game {

class ControlMuscle;
class ControlSkin;
class PlayerCharacterBoxing;

// The computer opponent: a body of its power in random clothes with a random name and face,
// hidden until the fight starts. It punches at once when the fight starts and then after
// every pause, which is 1.1 s unless the player tapped during the pause before it.
class EnemyCharacterBoxing : public BaseCharacterBoxing {
  public:
    static constexpr float kAttackCD = 1.1f;
    static constexpr float kMinAtk = 0.5f;
    static constexpr float kMaxAtk = 0.8f;

    float minAtk = 0.f;
    float maxAtk = 0.f;
    ff::Handle<ControlMuscle> controlMuscle;
    ff::Handle<ControlSkin> controlSkin;
    std::string nameEnemy;

    void Init(float PowerEnemy);
    void StartFight() override;
    void StartCDTimer(float timeDelay) override;
    void Attack(float health) override;
    void HitCompetitor(int id) override;
    void LastHitCompetitor() override;
    void GetHit(float damage) override;

    void Update() override;

  private:
    PlayerCharacterBoxing* Rival() const;
    float RivalHealth() const;
    ff::Sequence Cooldown(float seconds);
};

}  // namespace game
