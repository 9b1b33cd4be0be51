/*
 * Supplies the framing a brain asks for: UpdateState takes BaseState, which subclasses may
 * override, and lays shake over it. OnEnable stamps a fresh order number and joins the
 * CameraSystem, if there is one; OnDisable leaves it.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraSystem.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"

#include <glm/gtc/noise.hpp>
#include <glm/vec2.hpp>

namespace ff {

namespace {
std::uint64_t nextShownOrder = 0;

// Smooth noise in about [-1, 1]; each channel reads its own row of the noise field.
float Channel(float t, int channel) {
    // Channels 0 and 1 read rows 17.3 and 34.6, far enough apart to look unrelated.
    return glm::perlin(glm::vec2(t, 17.3f * static_cast<float>(channel + 1))) * 1.4f;
}
}  // namespace

void VirtualCamera::OnEnable() {
    shownOrder_ = ++nextShownOrder;
    if (auto* system = world().GetService<CameraSystem>()) {
        system->Add(this);
    }
}

void VirtualCamera::OnDisable() {
    if (auto* system = world().GetService<CameraSystem>()) {
        system->Remove(this);
    }
}

CameraState VirtualCamera::BaseState(float /*deltaTime*/) {
    return {transform().position(), transform().rotation(), fieldOfView};
}

CameraState VirtualCamera::UpdateState(float deltaTime) {
    CameraState s = BaseState(deltaTime);
    // Noise time runs on even at zero gain, so the shake does not restart from the same point each
    // time.
    noiseTime_ += deltaTime * noiseFrequency * noiseFrequencyGain;
    if (noiseAmplitudeGain != 0.f) {
        glm::vec3 move, turn;
        for (int i = 0; i < 3; ++i) {
            move[i] = Channel(noiseTime_, i) * noisePositionAmplitude[i];
            turn[i] = Channel(noiseTime_, i + 3) * noiseRotationAmplitude[i];
        }
        s.position += s.rotation * (move * noiseAmplitudeGain);
        // Multiplying on the right applies the shake in the camera's own axes, not the world's.
        s.rotation = s.rotation * QuatFromEuler(turn * noiseAmplitudeGain);
    }
    return s;
}

}  // namespace ff
