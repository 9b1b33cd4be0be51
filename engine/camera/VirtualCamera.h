#pragma once

#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace ff {

// Where a camera wants the real camera to be.
struct CameraState {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    float fieldOfView = 60.f;
};

// A camera framing that takes over the real camera while it is shown. Of all shown virtual
// cameras the one with the highest priority is live; among equals the one shown most recently
// wins. The plain kind frames from its own object's pose; FollowRig follows a target.
// Needs a CameraSystem in the world to be seen by the CameraBrain.
class VirtualCamera : public Component {
  public:
    int priority = 10;
    float fieldOfView = 60.f;

    // Procedural shake. The gain scales the whole noise (0: still); the amplitudes are the
    // offsets at gain 1, in world units along the view axes and in degrees of pitch, yaw and
    // roll; the frequency is in cycles per second at frequency gain 1.
    float noiseAmplitudeGain = 0.f;
    float noiseFrequencyGain = 1.f;
    glm::vec3 noisePositionAmplitude{0.06f, 0.06f, 0.03f};
    glm::vec3 noiseRotationAmplitude{0.8f, 0.8f, 0.4f};
    float noiseFrequency = 6.f;

    // Order in which cameras were last shown; later is larger.
    std::uint64_t shownOrder() const { return shownOrder_; }

    // This frame's state with the noise added; advances damping and noise by `deltaTime`.
    // Called by the brain for the live camera and the one it blends to.
    CameraState UpdateState(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // The framing before noise.
    virtual CameraState BaseState(float deltaTime);

  private:
    float noiseTime_ = 0.f;
    std::uint64_t shownOrder_ = 0;
};

}  // namespace ff
