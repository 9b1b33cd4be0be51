#pragma once

#include "engine/core/Component.h"

namespace game {

// Put on a pooled effect: each time it is shown, it hides itself after timeOff seconds.
class OffPool : public ff::Component {
  public:
    float timeOff = 1.f;

    void OnEnable() override;
};

}  // namespace game
