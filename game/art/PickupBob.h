#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

namespace game {

// Makes a pickup float and pulse: bobs and breathes the node it is given, each pickup in its
// own phase (taken from where it lies), so the root stays free to face the camera.
class PickupBob : public ff::Component {
  public:
    ff::Handle<ff::GameObject> visual;
    float height = 0.12f;
    float period = 1.6f;

    void LateUpdate() override;
};

// The energy pickup: a glowing orb with a lightning bolt, drawn on both faces so it reads
// from either side while its root turns to the camera. Visual only: the root is named "Energy".
ff::GameObject* BuildEnergyPickup(ff::World& world, ff::GameObject* parent = nullptr);
// The same as a template, for the object pool.
const ff::Template& EnergyPickupTemplate();

}  // namespace game
