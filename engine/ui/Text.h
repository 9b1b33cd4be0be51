#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace ff::ui {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A label laid out inside its element's rectangle. Texts do not take presses unless made
// raycast targets, so a label never steals a tap from the button it sits on.
class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 40.f;  // element units
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool bold = false;
};

}  // namespace ff::ui
