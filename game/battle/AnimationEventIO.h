#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string_view>

namespace game {

class BotRandomRun;
class MainCharInMiniGameIO;

// Hands the fight animations' events of a battle-ground fighter's model to its fighter: "hit"
// at each impact, "Attack" at the decisive blow.
class AnimationEventIO : public ff::Component {
  public:
    ff::Handle<BotRandomRun> bot;
    ff::Handle<MainCharInMiniGameIO> player;

    void OnAnimationEvent(std::string_view name, int intParameter) override;
};

}  // namespace game
