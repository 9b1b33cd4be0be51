/*
 * Derives view and projection matrices from the object's pose, and maps world points to window
 * pixels and pixels back to rays. The projection and both mappings share one clamped field of view
 * and read the window size afresh on each call, so a resize needs no refresh here. Separately, a
 * list shared by all worlds is kept by OnEnable and OnDisable and searched for the main camera.
 */
#include "engine/camera/Camera.h"

#include <vector>

#include "engine/camera/ScreenMetrics.h"
#include "engine/core/World.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace ff {

glm::vec2 Camera::pixelSize() const {
    return ScreenSizeOf(world());
}

float Camera::aspect() const {
    const glm::vec2 s = pixelSize();
    return s.x / s.y;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // The inverse of the pose: the translation is undone first, then the rotation. The conjugate
    // is an inverse only while the rotation has unit length.
    return glm::mat4_cast(glm::conjugate(t.rotation())) *
           glm::translate(glm::mat4(1.f), -t.position());
}

float Camera::TanHalfFov() const {
    return std::tan(glm::radians(std::clamp(fieldOfView, 1.f, 179.f)) * 0.5f);
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(2.f * std::atan(TanHalfFov()), aspect(), nearClipPlane,
                                 farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const Transform& t = transform();
    const glm::vec3 local = glm::conjugate(t.rotation()) * (world - t.position());
    const float tanHalf = TanHalfFov();
    // A point in the camera's own plane has no projection; keep the division finite.
    const float depth = std::abs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
    // At 60 degrees tanHalf is about 0.577, so a point 10 ahead and 5.77 up gets ndc.y = 1, which
    // is pixel row 0.
    const glm::vec2 ndc(local.x / (depth * tanHalf * aspect()), local.y / (depth * tanHalf));
    const glm::vec2 size = pixelSize();
    return {(ndc.x + 1.f) * 0.5f * size.x, (1.f - ndc.y) * 0.5f * size.y, local.z};
}

CameraRay Camera::ScreenPointToRay(glm::vec2 windowPixel) const {
    const glm::vec2 size = pixelSize();
    const glm::vec2 ndc(windowPixel.x / size.x * 2.f - 1.f, 1.f - windowPixel.y / size.y * 2.f);
    const float tanHalf = TanHalfFov();
    const glm::vec3 local(ndc.x * tanHalf * aspect(), ndc.y * tanHalf, 1.f);
    const Transform& t = transform();
    const glm::quat r = t.rotation();
    // local.z is 1, so scaling by nearClipPlane lands exactly on the near plane; normalizing
    // earlier would pull off-centre origins short of it.
    return {t.position() + r * (local * nearClipPlane), glm::normalize(r * local)};
}

namespace {
// Enabled cameras in the order they were enabled: many components ask for the main camera
// every frame, and a scan of the whole scene each time would dominate the frame.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

Camera* Camera::Main(const World& world) {
    Camera* first = nullptr;
    for (Camera* c : EnabledCameras()) {
        // The list spans every world, so cameras of other worlds are passed over.
        if (&c->world() != &world) {
            continue;
        }
        if (c->gameObject().CompareTag("MainCamera")) {
            return c;
        }
        if (first == nullptr) {
            first = c;
        }
    }
    return first;
}

}  // namespace ff
