#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Scheduler.h"
#include "game/player/BodyConfig.h"

#include <string>
#include <string_view>

namespace ff {
class Animator;
}

namespace game {

class ControlMuscle;
class ControlSkin;
class PlayerController;

// A fighter of the slap duel: its health, the slap it plays, the slap it takes and how it
// ends. The duel sets both up and calls them in turn.
class BaseCharacterSlap : public ff::Component {
  public:
    // A slap's turn ends this long after it began (game time).
    static constexpr float kTurnSeconds = 4.f;
    // The winner celebrates this long after the result.
    static constexpr float kWinDelay = 1.f;

    ff::Handle<ff::Animator> anim;
    float health = 0.f;
    float originHealth = 0.f;
    bool isDie = false;
    ff::Handle<BodyConfig> bodyCurrent;
    // Where slap effects appear: the body's head.
    ff::Handle<ff::GameObject> posReceivedDamage;

    virtual void OnInit(float _damage, float _hp, float _power);
    virtual bool IsPlayer() const = 0;
    // The hand lands: the other fighter takes this fighter's slap.
    virtual void OnSlapHit() = 0;
    virtual void OnGetSlapHit(float _damage);

    // Plays a slap (trigger, with its variant in the int parameter); the turn changes 4 s on.
    void Slap(std::string_view keyTrigger, std::string_view keyEffect, int idEffect);
    void ChangeTurn();
    void LoseAction();
    void WinAction();
    // Stops a pending turn change and celebration (a duel ending or starting again).
    void StopTimers();

  protected:
    void Trigger(std::string_view name);
    void HeadAt(const ff::Handle<BodyConfig>& body);

  private:
    ff::TimerHandle turn_;
    ff::TimerHandle win_;
};

// The player's fighter, on the avatar.
class PlayerSlap : public BaseCharacterSlap {
  public:
    ff::Handle<PlayerController> controller;

    void OnInit(float _damage, float _hp, float _power) override;
    bool IsPlayer() const override { return true; }
    void OnSlapHit() override;
    void OnGetSlapHit(float _damage) override;
};

// The computer opponent: a body of its power in random clothes with a random face, hidden
// until the duel starts.
class EnemySlap : public BaseCharacterSlap {
  public:
    ff::Handle<ControlMuscle> controlMuscle;
    ff::Handle<ControlSkin> controlSkin;

    void OnInit(float _damage, float _hp, float _power) override;
    bool IsPlayer() const override { return false; }
    void OnSlapHit() override;
};

// On a fighter's animated body: the slap animations' events go to the fighter.
class AnimationEventSlap : public ff::Component {
  public:
    ff::Handle<BaseCharacterSlap> character;

    void OnAnimationEvent(std::string_view name, int intParameter) override;
};

}  // namespace game
