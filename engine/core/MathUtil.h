#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace ff {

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

}  // namespace ff
