#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/data/ItemPet.h"

#include <glm/vec3.hpp>

namespace ff {
class GameObject;
}

namespace game {

// A pet that follows and faces the avatar, takes the avatar's body size (its catalogue size
// on the shop's preview), and, while it is the worn pet, brings its energy every `timeReward`
// seconds.
class BasicPetMovement : public ff::Component {
  public:
    ff::Handle<ff::GameObject> targetToMove;
    ff::Handle<ff::GameObject> targetToLook;
    ItemPet itemPet;
    int idPet = -1;
    float speed = 1.f;
    float maxSpeed = 20.f;
    float speedRotation = 5.f;
    glm::vec3 velocity{0.f};
    float timeReward = 60.f;
    float timeTemp = 60.f;
    glm::vec3 originScale{1.f};

    void OnShowModelOnUI(const bool& shown);

    void Start() override;
    void OnEnable() override;
    void Update() override;

  private:
    void Follow(float dt);
    void Face(float dt);
    void Payout(float dt);
    static float BodySize();
};

// Moves `from` toward `to` like a critically damped spring, keeping `velocity` between calls.
glm::vec3 SmoothDamp(glm::vec3 from, glm::vec3 to, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float dt);

}  // namespace game
