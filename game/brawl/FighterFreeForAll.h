#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/physics/LayerMask.h"

#include <glm/vec3.hpp>

#include <string_view>

namespace ff {
class Animator;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace ff

namespace game {

class ControlMuscle;
class WeaponFreeForAll;

// One fighter of the brawl, the player or a bot, under the same rules: health and damage from
// power, the three-blow combo, blows that hit what lies around the fist at the decisive frame,
// weapons grabbed on touch and thrown, knock-out. `isBot` picks the few ways a bot's combo
// differs from the player's.
class FighterFreeForAll : public ff::Component {
  public:
    static constexpr float kHealthPerPower = 65.f;
    static constexpr float kDamagePerPower = 15.f;
    // A blow's bool is cleared this long after its input window opened without a press.
    static constexpr float kClearSeconds = 0.2f;

    bool isBot = false;
    float hp = 0.f;
    float originHp = 0.f;
    float damage = 0.f;
    // Input open: a press may start or chain an attack (the bots' `isCanAttack`).
    bool isAttack = true;
    bool isOccupiedWeapon = false;
    bool isDie = false;
    ff::Handle<WeaponFreeForAll> objGrab;
    int noOfClicks = 0;
    float lastClickTime = 0.f;
    float cooldownTime = 2.f;
    ff::LayerMask targetOpponent = ff::kAllLayers;
    ff::Handle<ff::Animator> animator;
    // The body: its effect points are the fists (point 0 is also the hand that holds).
    ff::Handle<ControlMuscle> muscle;
    // The status display over the fighter and its health bar.
    ff::Handle<ff::GameObject> objStatus;
    ff::Handle<ff::ui::Image> imgHp;
    ff::Handle<ff::ui::Text> nameText;
    // The combo variants are drawn from the brawl's own stream.
    ff::Random random;

    // Full health and the damage of `power`, the combo and the hands empty, standing.
    void InitStats(float power);
    // One attack press.
    void ActionAttack();
    // Every frame of a fight: moves the combo on and resets it.
    void WatchCombo();
    void ResetCombo();
    // The blow at an "Attack" or "StrongAttack" event, from effect point `part`.
    void Attack(int part);
    void TakeDamage(float _damage, FighterFreeForAll* attacker);
    void Die();
    // Touching a weapon: a lying one is grabbed, a thrown one hurts.
    void Touch(WeaponFreeForAll& weapon);
    // The "Throw" event: the weapon in hand flies along `forward`.
    void ThrowGrabbed(glm::vec3 forward);
    // Lets go of the weapon in hand, if any, for good: the match is over or a newer one is
    // taken.
    void DropWeapon();
    void UpdateValueHp();
    // Which blow of the combo the current state is, 1 to 3; 0 for none.
    int CurrentBlow() const;
    std::string_view CurrentState() const;
    ff::GameObject* HandGrab() const;
    glm::vec3 EffectPoint(int part) const;

  private:
    void SetBool(const char* name, bool value);
    void ClearLater(const char* name, ff::TimerHandle& pending);
    void ChainBlow();
    void Play(const char* state, bool fromStart);
    // The hit's effect; a sound and a shake when the player gives or takes it.
    void ShowHit(bool playerInvolved);

    ff::TimerHandle clearHit1_;
    ff::TimerHandle clearHit2_;
};

}  // namespace game
