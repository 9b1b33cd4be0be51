#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class ControlMuscle;
class ControlSkin;

// The body model that screens show on the UI (an opponent before a match, the shop's model).
class ModelPreview : public ff::Component {
  public:
    static ModelPreview* instance;

    ff::Handle<ControlMuscle> controlMuscle;
    ff::Handle<ControlSkin> controlSkin;

    // Shows a body of `power` wearing skins hair, body and leg of its model; 0.4 s later every
    // body is told to show itself at unit scale (OnShowModelOnUI true).
    void SetInfoTargetShow(float power, int hair, int body, int leg);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
