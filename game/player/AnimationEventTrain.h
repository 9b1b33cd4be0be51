#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string_view>

namespace game {

class PlayerAnim;

// On the animated body: passes the exercise's two animation events on to the training.
class AnimationEventTrain : public ff::Component {
  public:
    ff::Handle<PlayerAnim> player;

    void OnAnimationEvent(std::string_view name, int intParameter) override;
};

}  // namespace game
