#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string_view>

namespace game {

class BaseCharacterBoxing;

// On a boxer's animated body: passes the punch animations' events on to the boxer.
class AnimationEventBoxing : public ff::Component {
  public:
    ff::Handle<BaseCharacterBoxing> baseCharacter;

    void OnAnimationEvent(std::string_view name, int intParameter) override;
};

}  // namespace game
