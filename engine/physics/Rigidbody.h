#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace ff {

enum class ForceMode {
    Force,           // mass-dependent, spread over the next frame's simulation
    Acceleration,    // like Force, ignoring mass
    Impulse,         // mass-dependent, at once
    VelocityChange,  // ignoring mass, at once
};

// Axes a body may not move along or turn about; combine with |.
struct RigidbodyConstraints {
    static constexpr std::uint32_t None = 0;
    static constexpr std::uint32_t FreezePositionX = 1u << 1;
    static constexpr std::uint32_t FreezePositionY = 1u << 2;
    static constexpr std::uint32_t FreezePositionZ = 1u << 3;
    static constexpr std::uint32_t FreezeRotationX = 1u << 4;
    static constexpr std::uint32_t FreezeRotationY = 1u << 5;
    static constexpr std::uint32_t FreezeRotationZ = 1u << 6;
    static constexpr std::uint32_t FreezePosition =
        FreezePositionX | FreezePositionY | FreezePositionZ;
    static constexpr std::uint32_t FreezeRotation =
        FreezeRotationX | FreezeRotationY | FreezeRotationZ;
    static constexpr std::uint32_t FreezeAll = FreezePosition | FreezeRotation;
};

// Simulates its object: the solid colliders on the same object form its shape, and after every
// physics step the simulated pose is written to the object's transform. A kinematic body is not
// simulated; it follows its transform (moved by game code) and pushes simulated bodies aside.
// Moving the transform of a simulated body teleports it and keeps its velocity.
//
// Settings may change at any time; the physics world applies them at its next step.
class Rigidbody final : public Component {
  public:
    float mass() const { return mass_; }
    void SetMass(float mass);
    // 1/s: velocity decays as exp(-drag * t).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    // 1/s.
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    std::uint32_t constraints() const { return constraints_; }
    void SetConstraints(std::uint32_t constraints);

    glm::vec3 velocity() const { return velocity_; }
    void SetVelocity(glm::vec3 v);
    glm::vec3 angularVelocity() const { return angularVelocity_; }  // radians per second
    void SetAngularVelocity(glm::vec3 w);
    // Ignored while the body is kinematic.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override;

  private:
    friend class PhysicsScene;

    // Sets a setting and tells the physics world when the value is new.
    template <typename T>
    void Change(T& setting, T value);
    void SettingsChanged();

    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    std::uint32_t constraints_ = RigidbodyConstraints::None;

    glm::vec3 velocity_{0.f};
    glm::vec3 angularVelocity_{0.f};
    glm::vec3 pendingForce_{0.f};         // newtons, for the next frame
    glm::vec3 pendingAcceleration_{0.f};  // m/s², for the next frame
};

}  // namespace ff
