#pragma once

#include <glm/vec3.hpp>

namespace ff {
class GameObject;
class World;
}  // namespace ff

namespace game {

struct BodyShape;

// The boxing ring's square side, and the height of its top rope.
inline constexpr float kBoxingRingSide = 6.f;
inline constexpr float kBoxingRopeTop = 1.25f;

// A boxing ring `kBoxingRingSide` a side centred on the origin at floor level: the canvas with
// its apron, four padded corner posts (red and blue corners, two white ones) and three ropes on
// each side but the open one along local -Z, where the fighters walk in and the camera looks.
ff::GameObject* BuildBoxingRing(ff::World& world, ff::GameObject* parent = nullptr);

// A boxing glove round a fist: a padded ball over the fist with a cuff at the wrist, under the
// hand bone of a body of that shape. Returns the glove's root.
ff::GameObject* BuildBoxingGlove(ff::World& world, ff::GameObject* hand, const BodyShape& shape,
                                 glm::vec3 colour);

}  // namespace game
