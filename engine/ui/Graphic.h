#pragma once

#include "engine/core/Component.h"

#include <glm/vec4.hpp>

namespace ff::ui {

// Something drawn in an element's rectangle: an Image or a Text on the element's object.
// A raycast target takes pointer presses at its rectangle (a clear image makes a touch area).
class Graphic : public Component {
  public:
    glm::vec4 color{1.f};  // RGBA, 0..1
    bool raycastTarget = true;
};

}  // namespace ff::ui
