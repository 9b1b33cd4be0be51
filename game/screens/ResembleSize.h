#pragma once

#include "engine/core/Component.h"

namespace game {

// Keeps its own local scale equal to its parent's.
class ResembleSize : public ff::Component {
  public:
    void Update() override;
};

}  // namespace game
