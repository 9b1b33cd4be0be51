#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <glm/vec3.hpp>

#include <vector>

namespace ff {
class Rigidbody;
}

namespace game {

class FighterFreeForAll;

// A throwable weapon of the brawl. Its state is its physics layer: lying on the ground (a
// fighter touching it grabs it), held in a fighter's hand (physics off), or thrown (it hurts
// every fighter it touches but its thrower, each once per throw).
class WeaponFreeForAll : public ff::Component {
  public:
    // The game's layers 9 to 11 are the dash and the ground here, so the weapons take 11 to 13.
    static constexpr int kLayerLying = 11;
    static constexpr int kLayerThrown = 12;
    static constexpr int kLayerHeld = 13;
    static constexpr float kThrowImpulse = 100.f;
    // A thrown weapon that falls this far below the arena's floor has left it.
    static constexpr float kLostBelow = -5.f;
    // A weapon slower than this for kSettleSeconds has come to rest and is no longer simulated
    // (it still touches whoever walks into it), which keeps a floor full of weapons cheap.
    static constexpr float kRestSpeed = 0.05f;
    static constexpr float kSettleSeconds = 0.5f;

    ff::Handle<ff::Rigidbody> rigid;
    ff::Handle<FighterFreeForAll> usedBy;
    float damage = 0.f;
    // Where a thrown weapon goes when it leaves the hand (the arena, so the match's end
    // clears it); top level when empty.
    ff::Handle<ff::GameObject> arena;

    bool IsLying() const { return gameObject().layer() == kLayerLying; }
    bool IsHeld() const { return gameObject().layer() == kLayerHeld; }
    bool IsThrown() const { return gameObject().layer() == kLayerThrown; }
    // Whether the weapon, thrown, hurts `fighter` now: not its thrower and not hurt by this
    // throw yet. A strike is booked, so it comes once per fighter and throw.
    bool Strikes(FighterFreeForAll& fighter);

    void GrabObject(ff::GameObject& parent, FighterFreeForAll& _usedBy, float _damage);
    void ThrowObject(glm::vec3 _dir);

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(ff::GameObject& other) override;

  private:
    void SetVolumes(bool on);
    void Settle();
    float still_ = 0.f;  // seconds at rest so far
    std::vector<ff::Handle<FighterFreeForAll>> hitThisThrow_;
};

}  // namespace game
