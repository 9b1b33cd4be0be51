#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/player/BodyConfig.h"

#include <glm/vec3.hpp>

#include <vector>

namespace ff {
class Animator;
}

namespace game {

// Picks the body model and the body scale for a power value. Sits on the node that holds the
// body models, next to the body's animator.
class ControlMuscle : public ff::Component {
  public:
    // Height of the body's capsule at size 1.
    static constexpr float kBaseCapsuleHeight = 2.f;
    int idModel = 0;
    ff::Handle<ff::Animator> anim;
    // Indexed by body model id.
    std::vector<ff::Handle<ff::GameObject>> listModelMuscle;
    ff::Handle<BodyConfig> bodyCurrent;
    // The world size, restored after a UI preview.
    glm::vec3 originScale{1.f};
    float powerCurrent = 0.f;

    // Shows the model of `power`; with isChangeSize the node grows to its size over 0.2 s.
    void InitMuscle(float power, bool isChangeSize);
    // The size of `power` at once.
    void ChangeSizeSelect(float power);
    // The size of the stored level at once.
    void ChangeSizeOriginPlayer();
    // Sets the scale at once, ending a scale tween still running.
    void SetScaleNow(float size);

    void Awake() override;
    void OnEnable() override;

  private:
    void OnShowModelOnUI(bool onUi);
};

// The power-level row a power value's body size is read from: (whole part of power) - 1.
int SizeLevelOfPower(float power);

}  // namespace game
