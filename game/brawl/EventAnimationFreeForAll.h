#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string_view>

namespace game {

class FighterFreeForAll;

// Hands the brawl animations' events of a fighter's body (the player's or a bot's) to its
// fighter: the combo windows, the blows and the throw.
class EventAnimationFreeForAll : public ff::Component {
  public:
    ff::Handle<FighterFreeForAll> fighter;

    void OnAnimationEvent(std::string_view name, int intParameter) override;
};

}  // namespace game
