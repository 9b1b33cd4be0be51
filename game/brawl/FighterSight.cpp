/*
 * Finds the fighters an object sees by narrowing down step by step: a sphere query gives the
 * candidates, then tags, the cone and a ray towards each remove the rest. Nothing is kept between
 * calls, and without a physics world the result is empty.
 */
#include "game/brawl/FighterSight.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Walks up the parents, so a collider on a child of the eye counts as the eye itself.
bool IsPartOf(const ff::GameObject& node, const ff::GameObject& owner) {
    for (const ff::Transform* t = &node.transform(); t != nullptr; t = t->parent()) {
        if (&t->gameObject() == &owner) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool InCone(glm::vec3 forward, glm::vec3 direction, float viewAngle) {
    const float f = glm::length(forward);
    const float d = glm::length(direction);
    // A fighter on the eye's own spot has no direction: its angle to forward reads as 0.
    const float cosine = f > 0.f && d > 0.f ? glm::dot(forward, direction) / (f * d) : 1.f;
    // Rounding can push the cosine just past 1, where `acos` gives NaN and the comparison would
    // fail; the clamp prevents that.
    const float angle = glm::degrees(std::acos(std::clamp(cosine, -1.f, 1.f)));
    // The width is halved because the angle is measured from the middle: a 90 degree cone takes in
    // 44 degrees to either side but not 45.
    return angle < viewAngle / 2.f;
}

std::vector<ff::GameObject*> SeenFighters(const ff::World& world, const ff::GameObject& eye,
                                          const SightCone& cone) {
    std::vector<ff::GameObject*> seen;
    const auto* physics = world.GetService<ff::PhysicsWorld>();
    if (physics == nullptr) {
        return seen;
    }
    const glm::vec3 from = eye.transform().position();
    const glm::vec3 forward = eye.transform().forward();
    const glm::vec3 lift(0.f, kEyeHeight, 0.f);
    for (ff::GameObject* t : physics->OverlapSphere(from, cone.viewRadius, cone.targetMask)) {
        if (IsPartOf(*t, eye) || !(t->CompareTag("Fighter") || t->CompareTag("Player"))) {
            continue;
        }
        const glm::vec3 to = t->transform().position() - from;
        const float distance = glm::length(to);
        const glm::vec3 d = distance > 0.f ? to / distance : glm::vec3(0.f);
        if (!InCone(forward, d, cone.viewAngle)) {
            continue;
        }
        // The ray is raised at its start and keeps the direction between the two positions, so it
        // runs parallel to the line joining them. It stops at the target's distance, so walls
        // behind do not matter, and a hit on the target itself does not hide it.
        const auto hit = physics->Raycast(from + lift, d, distance, cone.obstacleMask, false);
        if (!hit || hit->object == t) {
            seen.push_back(t);
        }
    }
    return seen;
}

}  // namespace game
