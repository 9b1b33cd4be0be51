#include "game/world/CameraShake.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "game/core/EventDispatcher.h"

namespace game {

void CameraShake::Awake() {
    if (auto* rig = gameObject().GetComponent<ff::VirtualCamera>()) {
        mainCam = rig->handle<ff::VirtualCamera>();
    }
}

void CameraShake::OnEnable() {
    RegisterListener<EventID::ShakeCamera>(*this, &CameraShake::OnShakeCamera);
}

void CameraShake::OnShakeCamera(const TypeShakeCam& type) {
    switch (type) {
        case TypeShakeCam::shakestrong:
            ShakeStrong(kShakeSeconds);
            return;
        case TypeShakeCam::shakenormal:
            Shake(kShakeSeconds);
            return;
    }
}

void CameraShake::Shake(float timeShake) {
    StartSequence(ShakeFor(kNormalGain, timeShake));
}

void CameraShake::ShakeStrong(float timeShake) {
    StartSequence(ShakeFor(kStrongGain, timeShake));
}

void CameraShake::SetGain(float gain) {
    // A hidden rig keeps its gain: the next shake that ends while it is shown stops it.
    if (mainCam && mainCam->gameObject().activeInHierarchy()) {
        mainCam->noiseAmplitudeGain = gain;
    }
}

ff::Sequence CameraShake::ShakeFor(float gain, float seconds) {
    SetGain(gain);
    co_await ff::Wait{seconds};
    SetGain(0.f);
}

}  // namespace game
