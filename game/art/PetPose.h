#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/data/ItemPet.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>

namespace ff {
class World;
}

namespace game {

// Brings a pet model to life: it breathes and blinks standing still, hops while it moves
// (judged from how far its root travelled this frame), and wags its tail or flaps its wings.
class PetPose : public ff::Component {
  public:
    ff::Handle<ff::GameObject> body;
    ff::Handle<ff::GameObject> tail;
    ff::Handle<ff::GameObject> earLeft;
    ff::Handle<ff::GameObject> earRight;
    ff::Handle<ff::GameObject> eyes;

    void OnEnable() override;
    void LateUpdate() override;

  private:
    glm::vec3 last_{0.f};
    glm::vec3 bodyRest_{0.f};
    std::array<glm::quat, 2> earRest_{glm::quat(1.f, 0.f, 0.f, 0.f), glm::quat(1.f, 0.f, 0.f, 0.f)};
    bool captured_ = false;
    float moving_ = 0.f;
    float hop_ = 0.f;
    bool fresh_ = true;
};

// A pet of the shop (kPetShapes; an unknown shape gets the pup) facing +Z with its feet at
// the origin: a root named "Pet" whose child "Model" carries the model at its catalogue size,
// so the root's own scale stays free for the body size.
ff::GameObject* BuildPetModel(ff::World& world, const PetModel& pet,
                              ff::GameObject* parent = nullptr);

}  // namespace game
