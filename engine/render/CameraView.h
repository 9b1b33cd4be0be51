#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace ff {

// Where a frame is seen from: a pose in world space (+Z forward) and a perspective lens.
struct CameraView {
    glm::vec3 position{0.f, 8.f, -10.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 300.f;
};

// World space (left-handed, +Z forward) to GL eye space (right-handed, looking down -Z).
glm::mat4 ViewMatrix(glm::vec3 position, const glm::quat& rotation);
glm::mat4 ProjectionMatrix(float fieldOfViewDegrees, float aspect, float nearClip, float farClip);
glm::mat4 ViewProjection(const CameraView& camera, float aspect);
// Pixel position (origin bottom left, like screen points) and depth along the view; a point
// behind the camera gets a negative depth.
glm::vec3 ProjectToScreen(const CameraView& camera, glm::vec2 screenSize, glm::vec3 worldPoint);

}  // namespace ff
