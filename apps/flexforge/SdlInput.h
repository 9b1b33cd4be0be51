#pragma once

#include "engine/core/Input.h"

#include <SDL.h>

namespace ff::app {

// Turns SDL events into the engine's input state. The mouse is also the primary touch, so the
// game's touch controls work with a mouse.
class SdlInput {
  public:
    // Returns true when the event was input.
    bool Handle(const SDL_Event& e, InputState& in, float pixelScale);

  private:
    bool mouseDown_ = false;
};

constexpr int kMouseTouchId = 0;

}  // namespace ff::app
