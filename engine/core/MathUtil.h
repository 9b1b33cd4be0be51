#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstring>

namespace ff {

// Bit for bit, so a write of the same value (even -0 or a NaN) counts as no change, and a value
// kept for its inputs is used again only for exactly those inputs.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// World axes: +X right, +Y up, +Z forward. Euler angles are in degrees and applied Z, X, Y.
glm::quat QuatFromEuler(glm::vec3 degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);

inline constexpr glm::vec3 kRight{1.f, 0.f, 0.f};
inline constexpr glm::vec3 kUp{0.f, 1.f, 0.f};
inline constexpr glm::vec3 kForward{0.f, 0.f, 1.f};

// Rotation that looks along forward with the given up.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = kUp);

// Yaw (degrees) that turns local +Z towards `direction` on the floor.
float YawTowards(glm::vec3 direction);

// glm::slerp between two fixed rotations, for a turn sampled every frame: what depends on the
// ends alone (the angle between them and its sine) is worked out once, the rest the way
// glm::slerp does it, so each rotation is the same to the bit.
class FixedSlerp {
  public:
    FixedSlerp() = default;
    FixedSlerp(const glm::quat& from, const glm::quat& to);
    glm::quat At(float a) const;

  private:
    glm::quat from_{1.f, 0.f, 0.f, 0.f};
    glm::quat to_{1.f, 0.f, 0.f, 0.f};  // negated when that is the short way
    bool linear_ = true;                // ends too close for the angle's sine
    float angle_ = 0.f;
    float sinAngle_ = 0.f;
};

}  // namespace ff
