#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scheduler.h"
#include "game/player/BodyConfig.h"
#include "game/sumo/SumoDuel.h"

namespace ff {
class Animator;
}

namespace game {

class ControlMuscle;
class ControlSkin;

// A wrestler of the sumo bout: its weight (power) and strength against its opponent, the
// pushes counted since the last exchange, its share of the pool and where it started. It
// slides along the ring's axis as its share changes.
class Sumo : public ff::Component {
  public:
    // A slide to the new place takes this long.
    static constexpr float kSlideSeconds = 0.5f;

    float weight = 1.f;
    float strength = 1.f;
    ff::Handle<Sumo> opponent;
    float clickNumber = 1.f;
    float health = kSumoStartHealth;
    glm::vec3 originalPos{0.f};
    // The ring's axis from the player's start towards the bot's, on the floor.
    glm::vec3 towardsBot{0.f, 0.f, 1.f};
    ff::Handle<ff::Animator> anim;

    virtual void Push() = 0;
    // Strength against the opponent: own weight over the opponent's.
    void SetUp(const ff::Handle<Sumo>& rival);
    // Slides to the place the share of the pool gives.
    void CalculatePos();
    // The place the share of the pool gives, along the ring's axis.
    virtual glm::vec3 PlaceFor(float share) const = 0;

    void Update() override;

  protected:
    // The body that moves: the wrestler's own object.
    virtual ff::Transform& Mover();

  private:
    glm::vec3 slideFrom_{0.f};
    glm::vec3 slideTo_{0.f};
    float slideLeft_ = 0.f;
};

// The player's wrestler, on the avatar: each push of the push button counts while the
// activity is sumo.
class PlayerSumo : public Sumo {
  public:
    // The push hint goes this long after the first push.
    static constexpr float kHintSeconds = 2.f;

    ff::Handle<ff::GameObject> tut;

    void Push() override;
    glm::vec3 PlaceFor(float share) const override;
    void OnEnable() override;

  private:
    void OnPlayerPush();
    ff::TimerHandle hint_;
};

// The computer wrestler: a body of its power in random clothes and a random face, hidden
// until the countdown; it pushes `botClickCount` times a second while the bout runs.
class BotSumo : public Sumo {
  public:
    float botClickCount = 1.f;
    ff::Handle<ControlMuscle> controlMuscle;
    ff::Handle<ControlSkin> controlSkin;
    ff::Handle<BodyConfig> bodyCurrent;
    bool pushing = false;

    // Dressed and named for a bout at this power; returns the name.
    std::string Init(float power);
    void Push() override {}
    glm::vec3 PlaceFor(float share) const override;
    void Update() override;
};

}  // namespace game
