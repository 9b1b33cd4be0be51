#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace game {

// A button that shrinks briefly when pressed; the press itself is the button's as usual.
class AnimButton : public ff::Component {
  public:
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kHalfSeconds = 0.1f;

    glm::vec3 originScale{1.f};

    void Start() override;
    // The reaction to a click: down to 0.9 of the scale, then back.
    void OnClick();
};

}  // namespace game
