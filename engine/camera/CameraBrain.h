#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Easing.h"

#include <vector>

namespace ff {

class Camera;

// Sits on the real camera's object. After every frame's late updates (driven by the
// CameraSystem) it picks the live virtual camera and places its object and its Camera's field
// of view from it. When the live camera changes it blends from where the view was to the new
// camera over `blendTime`; the very first camera is cut to.
class CameraBrain : public Component {
  public:
    float blendTime = 0.3f;
    Ease blendEase = Ease::InOutQuad;

    VirtualCamera* liveCamera() const { return live_.get(); }
    bool isBlending() const { return blendElapsed_ < blendDuration_; }

    // Chooses among `shown` (the shown virtual cameras) and places the camera.
    void Place(const std::vector<VirtualCamera*>& shown, float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

  private:
    // The object's Camera, looked up again only once the one found is gone.
    Camera* OwnCamera();

    Handle<VirtualCamera> live_;
    Handle<Camera> camera_;
    CameraState from_;
    CameraState current_;
    bool hasView_ = false;
    float blendElapsed_ = 0.f;
    float blendDuration_ = 0.f;
};

}  // namespace ff
