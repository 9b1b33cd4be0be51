#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"

#include <array>
#include <cstdint>

namespace ff {

// Third-person follow camera. It keeps `cameraDistance` behind the target node, offset by
// `shoulderOffset` in the node's frame, and looks the way the node looks: turning the node
// (yaw and pitch) orbits the camera around it. The followed point trails the node with
// per-axis damping in the node's frame; distance changes ease in the same way.
class FollowRig : public VirtualCamera {
  public:
    Handle<GameObject> target;
    float cameraDistance = 8.f;
    glm::vec3 shoulderOffset{0.f};
    // Seconds to settle along the node's right, up and forward axes (0: rigid).
    glm::vec3 damping{0.1f, 0.5f, 0.3f};
    float distanceDamping = 0.4f;
    // A target jump longer than this is a teleport: the rig cuts instead of gliding.
    float teleportDistance = 30.f;

    // Puts the camera on its resting place at once (after a teleport or a scene start).
    void Snap();

  protected:
    CameraState BaseState(float deltaTime) override;

  private:
    // One damping step's share, kept for the settle time and frame time it was worked out
    // for: both stay the same from frame to frame.
    struct DampStep {
        float seconds = 0.f;
        float deltaTime = 0.f;
        float share = 0.f;
        bool known = false;
    };
    static float Damped(DampStep& step, float seconds, float deltaTime);

    std::array<DampStep, 4> damp_{};  // the three axes, then the distance
    glm::vec3 followed_{0.f};
    float distance_ = 0.f;
    bool snapPending_ = true;
    std::int64_t lastFrame_ = -2;
};

}  // namespace ff
