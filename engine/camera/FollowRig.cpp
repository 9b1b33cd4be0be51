/*
 * Computes a follow camera's pose from its target node. BaseState either snaps to the node or
 * closes part of the remaining gap, then sets the camera back from the followed point by the eased
 * distance. The damping shares are cached per axis, so the exponential is worked out again only
 * when its inputs change.
 */
#include "engine/camera/FollowRig.h"

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace ff {

namespace {
// Fraction of the remaining gap closed in one step, reaching 99% after `seconds`.
float Damp(float seconds, float deltaTime) {
    if (seconds <= 0.f) {
        return 1.f;
    }
    constexpr float kLn100 = 4.60517f;
    // With 0.5 seconds and a 1/60 s frame this is about 0.14; the exponential form makes settling
    // independent of the frame rate.
    return 1.f - std::exp(-kLn100 * deltaTime / seconds);
}
}  // namespace

float FollowRig::Damped(DampStep& step, float seconds, float deltaTime) {
    if (!step.known || !SameBits(step.seconds, seconds) || !SameBits(step.deltaTime, deltaTime)) {
        step = DampStep{seconds, deltaTime, Damp(seconds, deltaTime), true};
    }
    return step.share;
}

void FollowRig::Snap() {
    snapPending_ = true;
}

CameraState FollowRig::BaseState(float deltaTime) {
    GameObject* node = target.get();
    if (node == nullptr) {
        return VirtualCamera::BaseState(deltaTime);
    }
    const glm::vec3 goal = node->transform().position();
    const glm::quat rotation = node->transform().rotation();
    // A rig that was not live last frame has stale damping state: start from rest.
    const std::int64_t frame = world().time().frameCount;
    // lastFrame_ starts at -2, so even frame 0 counts as resumed. It also stands still while there
    // is no target, so a target regained after a gap is cut to.
    const bool resumed = frame - lastFrame_ > 1;
    lastFrame_ = frame;
    if (snapPending_ || resumed || glm::distance(goal, followed_) > teleportDistance) {
        snapPending_ = false;
        followed_ = goal;
        distance_ = cameraDistance;
    } else {
        // The gap is taken into the node's frame so each axis gets its own damping; the step is
        // rotated back below.
        const glm::vec3 gap = glm::conjugate(rotation) * (goal - followed_);
        glm::vec3 step;
        for (int i = 0; i < 3; ++i) {
            step[i] = gap[i] * Damped(damp_[static_cast<std::size_t>(i)], damping[i], deltaTime);
        }
        followed_ += rotation * step;
        distance_ += (cameraDistance - distance_) * Damped(damp_[3], distanceDamping, deltaTime);
    }
    const glm::vec3 offset = shoulderOffset + glm::vec3(0.f, 0.f, -distance_);
    return {followed_ + rotation * offset, rotation, fieldOfView};
}

}  // namespace ff
