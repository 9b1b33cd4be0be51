#pragma once

#include "game/player/BodyModelFactory.h"

#include <memory>

namespace ff {
class AnimatorController;
class World;
}  // namespace ff

namespace game {

struct LevelData;

// The decor players' manager over the gym's first floor, with the template of a decor player:
// a body dressed by the body builder, a weight and a navigation agent.
void BuildDecorPlayers(ff::World& world, const LevelData& level, const BodyModelFactory& bodies,
                       std::shared_ptr<const ff::AnimatorController> controller);

}  // namespace game
