#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace ff {
class Animator;
}

namespace game {

// Plays its object's looping animation at a random speed, so copies do not move in step.
class RandomSpeedAnim : public ff::Component {
  public:
    static constexpr float kMinSpeed = 0.8f;
    static constexpr float kMaxSpeed = 1.2f;

    ff::Handle<ff::Animator> anim;

    void Start() override;
};

}  // namespace game
