/*
 * Converts between Euler angles, directions and quaternions, and interpolates between two fixed
 * rotations. A change to the order of the product in QuatFromEuler must be matched in the matrix
 * entries EulerFromQuat reads.
 */
#include "engine/core/MathUtil.h"

#include <glm/common.hpp>
#include <glm/ext/scalar_constants.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace ff {

glm::quat QuatFromEuler(glm::vec3 d) {
    const glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
    // Inverse of Y * X * Z: pitch from the forward axis' height, yaw and roll from the rest.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = -m[2][1];
    float x, y, z;
    // Near 90 degrees of pitch, yaw and roll turn about the same axis, so roll is set to 0 and yaw
    // takes the whole turn.
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        // atan2 and asin give negative angles too: a pitch of -90 becomes 270.
        if (deg[i] < 0.f) {
            deg[i] += 360.f;
        }
    }
    return deg;
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    if (glm::dot(forward, forward) < 1e-12f) {
        return glm::quat(1.f, 0.f, 0.f, 0.f);
    }
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // Up is parallel to forward, so +Z stands in for it; if forward lies along Z as well, +X
        // serves as right.
        r = glm::cross(kForward, f);
        if (glm::dot(r, r) < 1e-12f) {
            r = kRight;
        }
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

FixedSlerp::FixedSlerp(const glm::quat& from, const glm::quat& to) : from_(from), to_(to) {
    float cosTheta = glm::dot(from, to);
    if (cosTheta < 0.f) {
        // q and -q are the same rotation; flipping one end takes the shorter arc.
        to_ = -to;
        cosTheta = -cosTheta;
    }
    linear_ = cosTheta > 1.f - glm::epsilon<float>();
    if (!linear_) {
        angle_ = std::acos(cosTheta);
        sinAngle_ = std::sin(angle_);
    }
}

glm::quat FixedSlerp::At(float a) const {
    if (linear_) {
        return glm::quat(glm::mix(from_.w, to_.w, a), glm::mix(from_.x, to_.x, a),
                         glm::mix(from_.y, to_.y, a), glm::mix(from_.z, to_.z, a));
    }
    return (std::sin((1.f - a) * angle_) * from_ + std::sin(a * angle_) * to_) / sinAngle_;
}

float YawTowards(glm::vec3 direction) {
    // +Z gives 0, +X gives 90 and -X gives -90; unlike EulerFromQuat, negative angles stay
    // negative.
    return std::atan2(direction.x, direction.z) * 57.29578f;
}

}  // namespace ff
