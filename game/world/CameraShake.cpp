#include "game/world/CameraShake.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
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

const ff::VirtualCamera* CameraShake::OtherLiveCamera() const {
    for (const ff::CameraBrain* brain : world().FindObjectsOfType<ff::CameraBrain>()) {
        if (brain->liveCamera() != nullptr && brain->liveCamera() != mainCam.get()) {
            return brain->liveCamera();
        }
    }
    return nullptr;
}

void CameraShake::OnShakeCamera(const TypeShakeCam& type) {
    // Only the camera that frames the view shakes: a rig behind another camera would show
    // nothing and might still be shaking when the view comes back to it.
    if (const ff::VirtualCamera* live = OtherLiveCamera()) {
        if (live->gameObject().GetComponent<CameraShake>() == nullptr) {
            ff::Log::Write("camera shake: skipped, the view belongs to " +
                           live->gameObject().name());
        }
        return;
    }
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
