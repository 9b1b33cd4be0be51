/*
 * Builds OpenGL view and projection matrices from a camera pose and lens, and maps world points to
 * pixels. ViewProjection applies the view first and the projection second, and ProjectToScreen
 * divides its result by w.
 */
#include "engine/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace ff {

glm::mat4 ViewMatrix(glm::vec3 position, const glm::quat& rotation) {
    const glm::mat4 world = glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(rotation);
    // The game's forward is +Z; GL looks down -Z, so mirror Z after going into camera space.
    return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(world);
}

glm::mat4 ProjectionMatrix(float fieldOfViewDegrees, float aspect, float nearClip, float farClip) {
    const float fov = std::clamp(fieldOfViewDegrees, 1.f, 179.f);
    // A near plane of 0 becomes 0.0001 and the far plane stays just beyond it, so the perspective
    // matrix never divides by zero.
    const float n = std::max(nearClip, 1e-4f);
    return glm::perspective(glm::radians(fov), std::max(aspect, 1e-4f), n,
                            std::max(farClip, n * 1.001f));
}

glm::mat4 ViewProjection(const CameraView& camera, float aspect) {
    return ProjectionMatrix(camera.fieldOfView, aspect, camera.nearClip, camera.farClip) *
           ViewMatrix(camera.position, camera.rotation);
}

glm::vec3 ProjectToScreen(const CameraView& camera, glm::vec2 screenSize, glm::vec3 worldPoint) {
    const glm::vec4 clip = ViewProjection(camera, screenSize.x / std::max(screenSize.y, 1.f)) *
                           glm::vec4(worldPoint, 1.f);
    const float depth =
        glm::dot(worldPoint - camera.position, camera.rotation * glm::vec3(0, 0, 1));
    // In the camera's own plane w is about 0 and the division would blow up, so the screen centre
    // stands in.
    if (std::abs(clip.w) < 1e-6f) {
        return {screenSize * 0.5f, depth};
    }
    // Maps -1..1 to pixels: 0.5 on an 800-wide screen gives 600.
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc * 0.5f + 0.5f) * screenSize, depth};
}

}  // namespace ff
