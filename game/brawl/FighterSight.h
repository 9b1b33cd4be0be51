#pragma once

#include "engine/physics/LayerMask.h"

#include <glm/vec3.hpp>

#include <vector>

namespace ff {
class GameObject;
class World;
}  // namespace ff

namespace game {

// A fighter's field of view: a cone of `viewAngle` degrees (full width) and `viewRadius`
// metres around its forward direction, on the layers of `targetMask`, blocked by
// `obstacleMask`.
struct SightCone {
    float viewRadius = 5.f;
    float viewAngle = 90.f;
    ff::LayerMask targetMask = ff::kAllLayers;
    ff::LayerMask obstacleMask = 0;
};

// Sight rays run this high above the fighters' feet, clear of the floor.
inline constexpr float kEyeHeight = 1.f;

// Whether `direction` (a unit vector, or zero) lies strictly inside the cone around `forward`.
bool InCone(glm::vec3 forward, glm::vec3 direction, float viewAngle);

// The fighters (tagged "Fighter" or "Player") that `eye` sees: in the cone and not hidden
// behind an obstacle; never `eye` itself or one of its own parts. One entry per volume found.
std::vector<ff::GameObject*> SeenFighters(const ff::World& world, const ff::GameObject& eye,
                                          const SightCone& cone);

}  // namespace game
