#pragma once

#include "engine/ui/Rect.h"

#include <glm/vec4.hpp>

#include <array>
#include <vector>

namespace ff {
class World;
template <typename T>
class FoundObjects;
}  // namespace ff

namespace ff::ui {

class Canvas;
class Graphic;

// One graphic as it is to be drawn this frame.
struct DrawItem {
    const Graphic* graphic = nullptr;  // an Image or a Text
    const Canvas* canvas = nullptr;    // its root canvas
    Layout layout;                     // element space to canvas units
    // The element's corners in canvas units: lower-left, lower-right, upper-right, upper-left.
    std::array<glm::vec2, 4> corners{};
    Rect bounds;               // canvas units, around the corners
    glm::vec2 unitScale{1.f};  // canvas units per element unit (for font sizes and radii)
    float rotation = 0.f;      // degrees, counter-clockwise
    glm::vec4 color{1.f};      // the graphic's colour, button tint and group alpha applied
    float groupAlpha = 1.f;
    bool clipped = false;  // only the part inside `clip` (canvas units) shows and takes presses
    Rect clip;
    bool blocksRaycasts = true;  // false under a group that lets presses through
};

// Every shown graphic of every enabled root canvas, back to front: canvases by sort order
// (then creation), inside a canvas depth first in sibling order, graphics of one object in
// component order.
std::vector<DrawItem> BuildDrawList(const World& world);
// The same into `out`, for a caller drawing every frame: it keeps the list's storage and the
// world's canvases between frames.
void BuildDrawList(const World& world, FoundObjects<Canvas>& canvases, std::vector<DrawItem>& out);

// Whether a canvas point lies on the item where it takes presses (inside its clip too).
bool HitsItem(const DrawItem& item, glm::vec2 canvasPoint);

}  // namespace ff::ui
