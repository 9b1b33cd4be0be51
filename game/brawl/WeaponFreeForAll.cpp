/*
 * Moves a weapon between the hand and the world by switching its parent, layer, colliders and
 * kinematic flag together. GrabObject freezes it in the hand and ThrowObject releases it with an
 * impulse; Update then watches for a fall out of the arena or for rest. Touches are handed to the
 * fighter, and Strikes answers whether a throw hurts that fighter.
 */
#include "game/brawl/WeaponFreeForAll.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/brawl/FighterFreeForAll.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

void WeaponFreeForAll::Awake() {
    if (auto* body = gameObject().GetComponent<ff::Rigidbody>()) {
        rigid = body->handle<ff::Rigidbody>();
    }
}

bool WeaponFreeForAll::Strikes(FighterFreeForAll& fighter) {
    // ThrowObject leaves usedBy set, which is how the thrower is still known here.
    if (!IsThrown() || usedBy.get() == &fighter ||
        std::any_of(hitThisThrow_.begin(), hitThisThrow_.end(),
                    [&fighter](const auto& h) { return h.get() == &fighter; })) {
        return false;
    }
    hitThisThrow_.push_back(fighter.handle<FighterFreeForAll>());
    return true;
}

void WeaponFreeForAll::SetVolumes(bool on) {
    for (ff::Collider* c : gameObject().GetComponents<ff::Collider>()) {
        c->SetEnabled(on);
    }
}

void WeaponFreeForAll::GrabObject(ff::GameObject& parent, FighterFreeForAll& _usedBy,
                                  float _damage) {
    if (rigid) {
        rigid->SetKinematic(true);
    }
    // In the hand the weapon neither pushes its holder nor touches anyone.
    SetVolumes(false);
    transform().SetParent(&parent.transform(), false);
    transform().SetLocalPosition(glm::vec3(0.f));
    gameObject().SetLayer(kLayerHeld);
    usedBy = _usedBy.handle<FighterFreeForAll>();
    damage = _damage;
}

void WeaponFreeForAll::ThrowObject(glm::vec3 _dir) {
    transform().SetParent(arena ? &arena->transform() : nullptr, true);
    gameObject().SetLayer(kLayerThrown);
    hitThisThrow_.clear();
    // A weapon that came to rest earlier still carries its full count, so without this reset it
    // could freeze again on its first slow frame.
    still_ = 0.f;
    // Back in the world: whoever it overlaps now is touched anew.
    SetVolumes(true);
    if (rigid) {
        rigid->SetKinematic(false);
        rigid->AddForce(kThrowImpulse * _dir, ff::ForceMode::Impulse);
    }
}

void WeaponFreeForAll::Update() {
    if (IsHeld()) {
        return;
    }
    if (transform().position().y < kLostBelow) {
        world().Destroy(&gameObject());
        return;
    }
    Settle();
}

void WeaponFreeForAll::Settle() {
    // Settling makes the body kinematic, so this test also stops the work below until the next
    // throw.
    if (!rigid || rigid->isKinematic()) {
        return;
    }
    const glm::vec3 v = rigid->velocity();
    // Squared speeds are compared, which saves a root: 0.04 counts as rest because 0.0016 is below
    // 0.0025. One faster frame starts the count over.
    const bool resting = glm::dot(v, v) < kRestSpeed * kRestSpeed;
    still_ = resting ? still_ + world().time().deltaTime : 0.f;
    if (still_ >= kSettleSeconds) {
        rigid->SetKinematic(true);
        // Resting, its solid box only rubs against the floor; the touch volume stays.
        for (ff::Collider* c : gameObject().GetComponents<ff::Collider>()) {
            c->SetEnabled(c->isTrigger());
        }
    }
}

void WeaponFreeForAll::OnTriggerEnter(ff::GameObject& other) {
    FighterFreeForAll* fighter = other.GetComponent<FighterFreeForAll>();
    if (fighter == nullptr || !fighter->isActiveAndEnabled()) {
        return;
    }
    fighter->Touch(*this);
}

}  // namespace game
