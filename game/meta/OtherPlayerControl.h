#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Sequence.h"

#include <glm/vec3.hpp>

#include <optional>

namespace ff {
class Animator;
class GameObject;
class NavMeshAgent;
}  // namespace ff

namespace game {

class ControlMuscle;
class ControlSkin;
class ControlWeight;

// A gym-goer that walks between random points of its area and now and then stops to train
// with a random weight for 5 to 10 s. It never meets the player.
class OtherPlayerControl : public ff::Component {
  public:
    static constexpr float kMaxAnimSpeed = 1.f;

    ff::Handle<ControlMuscle> controlMuscle;
    ff::Handle<ControlSkin> controlSkin;
    ff::Handle<ControlWeight> controlWeight;
    ff::Handle<ff::NavMeshAgent> agent;
    ff::Handle<ff::Animator> anim;
    float range = 10.f;
    ff::Handle<ff::GameObject> center;
    int levelPower = 0;
    bool isMove = true;
    int idModel = 0;
    glm::vec3 targetNext{0.f};
    // This gym-goer's own draws (given by the spawner).
    ff::Random random;

    void InitInfoBot(int _levelpower);
    // The nearest point of the walkable mesh to a random point of the area, at any distance.
    std::optional<glm::vec3> RandomPoint(glm::vec3 around, float within);

    void Update() override;

  private:
    ff::Sequence RandomAnim();
};

}  // namespace game
