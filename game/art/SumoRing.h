#pragma once

namespace ff {
class GameObject;
class World;
}  // namespace ff

namespace game {

// The sumo ring's radius.
inline constexpr float kSumoRingRadius = 3.6f;

// A sumo ring centred on the origin at floor level: a raised clay mound, its straw rope
// border and the two white start lines across local Z.
ff::GameObject* BuildSumoRingArt(ff::World& world, ff::GameObject* parent = nullptr);

}  // namespace game
