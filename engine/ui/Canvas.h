#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <glm/vec3.hpp>

#include <string>

namespace ff {
class GameObject;
}

namespace ff::ui {

enum class RenderMode {
    ScreenSpace,  // over the whole window, scaled with the screen
    WorldSpace,   // a panel in the 3D world (name tags over fighters)
};

// The root of a tree of UI elements. A screen-space canvas covers the window: it keeps the
// reference resolution's proportions on the side chosen by matchWidthOrHeight (0 width,
// 1 height, between: a blend in log space) and grows along the other. A world-space canvas is
// `referenceResolution` units large, centred on its object, whose transform places it in the
// world. Canvases draw and take input by sort order (higher on top), then by creation.
// A canvas inside another canvas lays out as a plain element and draws with its root.
class Canvas : public Component {
  public:
    RenderMode renderMode = RenderMode::ScreenSpace;
    glm::vec2 referenceResolution{1080.f, 1920.f};
    float matchWidthOrHeight = 0.f;
    int sortOrder = 0;

    bool isRootCanvas() const;
    // Window pixels per canvas unit (1 for world space).
    float scaleFactor() const;
    // Size in canvas units.
    glm::vec2 size() const;
    // Layout of the canvas itself: its rectangle, lower-left corner at the origin for screen
    // space, centred for world space.
    Layout RootLayout() const;

    // Between window pixels (top-left origin, y down) and canvas units (lower-left, y up).
    glm::vec2 ScreenToCanvas(glm::vec2 windowPixel) const;
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
    // For world-space canvases: a canvas point in the world.
    glm::vec3 CanvasToWorld(glm::vec2 canvasPoint) const;
};

// A new object with a canvas (and nothing else), under `parent` (null for a root).
Canvas* CreateCanvas(World& world, std::string name, GameObject* parent = nullptr);

}  // namespace ff::ui
