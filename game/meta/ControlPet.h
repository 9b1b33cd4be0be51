#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace ff {
class GameObject;
}

namespace game {

// The avatar's pets: one child of `arrayPet` per pet of the catalogue (child index = pet id);
// the worn one is shown, or the one tried on in the shop.
class ControlPet : public ff::Component {
  public:
    ff::Handle<ff::GameObject> arrayPet;

    void InitPet();
    void TrialPet(int id);
    void CloseTrialPet();

    void Start() override;

  private:
    void ShowOnly(int id);
    void MoveToAvatar();
};

}  // namespace game
