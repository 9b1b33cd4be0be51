#pragma once

#include "engine/core/Tween.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace ff::ui {

class CanvasGroup;
class Graphic;
class Image;
class UIElement;

// Tweens of UI components. Each belongs to the component it changes: it ends quietly when that
// component is destroyed, and world.tweens().Kill(component.life()) ends it.
Tween DoFade(Graphic& graphic, float toAlpha, float duration);
Tween DoFade(CanvasGroup& group, float toAlpha, float duration);
Tween DoColor(Graphic& graphic, glm::vec4 to, float duration);
Tween DoFillAmount(Image& image, float to, float duration);
Tween DoAnchorPos(UIElement& element, glm::vec2 to, float duration);
// Moves the element's pivot to a canvas point (a point taken from another element, or from the
// screen through Canvas::ScreenToCanvas).
Tween DoMoveInCanvas(UIElement& element, glm::vec2 toCanvasPoint, float duration);
// Moves the pivot along a Catmull-Rom curve from where it is through the canvas points.
Tween DoPathInCanvas(UIElement& element, std::vector<glm::vec2> canvasPoints, float duration,
                     int resolution = 10);

}  // namespace ff::ui
