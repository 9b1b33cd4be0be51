#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace ff {

// Which sides of the mover touched something during the last Move.
enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags f) {
    return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(f)) != 0;
}

// An upright capsule moved by game code. Move sweeps it through the world, stops it at solid
// volumes and slides it along them, climbs ledges up to stepOffset and slopes up to slopeLimit,
// and tells the object's components OnControllerColliderHit for each volume it ran into.
// Triggers do not block it; they see it like any other volume. Volumes on its own object and
// on its ancestors and descendants are ignored, as are layers the collision matrix keeps apart.
//
// The capsule follows the object's position and scale (radius by the larger of x and z, height
// by y) but not its rotation. Settings may change at any time; Move uses the current values.
//
// A grounded mover asked for the same downward move as last time, which did not move it, with
// nothing solid moved, added or removed near it since, gets that move's outcome again (the same
// flags and hits) without sweeping.
class CharacterController final : public Component {
  public:
    CharacterController() = default;
    CharacterController(float capsuleRadius, float capsuleHeight,
                        glm::vec3 offset = glm::vec3(0.f));

    glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    // End to end, caps included.
    float height() const { return height_; }
    void SetHeight(float height);
    float slopeLimit = 45.f;  // degrees; steeper surfaces act as walls
    float stepOffset = 0.3f;  // highest ledge climbed without a jump
    float skinWidth = 0.02f;  // gap kept between the capsule and what it touches

    // Moves by `motion` (world units, not per second). Without a physics world the object moves
    // freely; while the mover is disabled or hidden nothing happens.
    CollisionFlags Move(glm::vec3 motion);

    // True when the last Move ended on walkable ground.
    bool isGrounded() const { return HasFlag(flags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return flags_; }
    // Distance covered by the last Move divided by that frame's game delta.
    glm::vec3 velocity() const { return velocity_; }

    ColliderShape ScaledShape(glm::vec3 scale) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override;

  private:
    friend class ControllerMover;

    void SettingsChanged();

    glm::vec3 center_{0.f};
    float radius_ = 0.5f;
    float height_ = 2.f;
    CollisionFlags flags_ = CollisionFlags::None;
    glm::vec3 velocity_{0.f};
};

}  // namespace ff
