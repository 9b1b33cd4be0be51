#pragma once

#include "engine/core/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace ff {

struct CameraRay {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};  // unit length
};

// The real camera: a perspective view along the object's forward (+Z), up along its +Y. Its
// viewport is the whole window (ScreenMetrics). Screen points are window pixels, origin
// top-left, y down, the same as touch positions.
class Camera : public Component {
  public:
    float fieldOfView = 60.f;  // vertical, degrees; used within [1, 179]
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    glm::vec4 clearColor{0.45f, 0.62f, 0.80f, 1.f};

    glm::vec2 pixelSize() const;
    float aspect() const;
    // World to camera space (x right, y up, z forward); the object's scale is ignored.
    glm::mat4 ViewMatrix() const;
    // Camera space to clip space with depth in [-1, 1] (the renderer's GL convention).
    glm::mat4 ProjectionMatrix() const;

    // x, y: window pixels; z: depth along the view direction in world units. A point behind the
    // camera has z < 0 and its x, y are not on screen.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // The ray from the near plane through a window pixel.
    CameraRay ScreenPointToRay(glm::vec2 windowPixel) const;

    // The first shown, enabled camera tagged "MainCamera", else the first shown camera.
    static Camera* Main(const World& world);

    void OnEnable() override;
    void OnDisable() override;

  private:
    float TanHalfFov() const;
};

}  // namespace ff
