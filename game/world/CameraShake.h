#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "game/core/TypeShakeCam.h"

namespace ff {
class VirtualCamera;
}

namespace game {

// Shakes the follow camera on hits: the bus's ShakeCamera turns the rig's noise on for half a
// second, weakly or strongly. A camera that takes the view over (a ring's camera) shakes when
// it carries a CameraShake of its own. Overlapping shakes are not merged: the latest start sets the
// strength and the earliest end stops it.
class CameraShake : public ff::Component {
  public:
    static constexpr float kShakeSeconds = 0.5f;
    static constexpr float kNormalGain = 1.f;
    static constexpr float kStrongGain = 5.f;

    // The camera rig on the same object, taken when the component wakes.
    ff::Handle<ff::VirtualCamera> mainCam;

    void Shake(float timeShake);
    void ShakeStrong(float timeShake);

    void Awake() override;
    void OnEnable() override;

  private:
    // The camera that has the view when it is not this one.
    const ff::VirtualCamera* OtherLiveCamera() const;
    void OnShakeCamera(const TypeShakeCam& type);
    void SetGain(float gain);
    ff::Sequence ShakeFor(float gain, float seconds);
};

}  // namespace game
