#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"

#include <glm/vec3.hpp>

#include <string_view>

namespace ff {
class Animator;
class GameObject;
}  // namespace ff
namespace ff::ui {
class Text;
}

namespace game {

class PlayerController;

// The punch-bag zone: a player who stands still inside is offered 30 s of punching for a
// rewarded advert. Each counted tap pays energy, every fifth one a power level too.
class SandBagRv : public ff::Component {
  public:
    static constexpr float kPunchSeconds = 30.f;
    static constexpr float kRingSwell = 1.1f;  // the ring's 10 grows to 11
    static constexpr float kRingSeconds = 0.2f;
    static constexpr int kPunchesPerPower = 5;
    static constexpr float kEnergyDivisor = 5.f;
    static constexpr const char* kPlacement = "rv_punch_bag";

    ff::Handle<ff::GameObject> posIn;
    ff::Handle<ff::GameObject> posOut;
    ff::Handle<ff::GameObject> posLookAt;
    ff::Handle<ff::GameObject> CameraPunch;
    ff::Handle<ff::Animator> AnimPunchBag;
    ff::Handle<ff::GameObject> objIconAds;
    float timePunch = kPunchSeconds;
    float timeDeltaPunch = 0.3f;
    float timeTemp = 0.f;
    float energyReward = 0.f;
    int totalPunch = 0;
    ff::Handle<ff::ui::Text> txttime;
    ff::Handle<ff::GameObject> objtime;
    ff::Handle<ff::GameObject> circle;
    ff::Handle<PlayerController> player;

    bool punching() const { return punching_; }
    // The offer a player standing still inside runs: the advert, then the punching.
    void Offer();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(ff::GameObject& other) override;
    void OnTriggerExit(ff::GameObject& other) override;

  private:
    bool punching_ = false;
    glm::vec3 ringScale_{1.f};
    // Which hand punches, apart from the world's shared source.
    ff::Random random_;

    void StartPunching();
    void CountPunch();
    void StopPunching();
    void SwellRing(bool in);
    PlayerController* Entering(ff::GameObject& other);
};

// On the avatar's body: hands its punch hits on the bag to the punch bag's look and sound.
class AnimationPunchBag : public ff::Component {
  public:
    static constexpr int kFxHit = 4;

    ff::Handle<PlayerController> player;

    void Punch(int idHand);
    void OnAnimationEvent(std::string_view name, int intParameter) override;
};

}  // namespace game
