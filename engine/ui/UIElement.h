#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <string>

namespace ff {
class GameObject;
}

namespace ff::ui {

class Canvas;

// A rectangle on a canvas, placed relative to its parent element. Canvas units have y up and
// the origin at the canvas' lower-left corner. The anchors are fractions of the parent's
// rectangle; where they meet (interpolated by the pivot) is the point `anchoredPosition` counts
// from; the size is the anchors' span plus `sizeDelta`. The object's local scale (x, y) and its
// rotation about z apply around the pivot. The object's local position is not used: move
// elements with anchoredPosition or SetCanvasPosition.
class UIElement : public Component {
  public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.f};
    glm::vec2 sizeDelta{100.f};
    // Children are drawn and hit only inside this element's bounds (scroll viewports).
    bool clipChildren = false;

    // Fills the parent: anchors at its corners and no size difference.
    void Stretch();

    // Placement inside a parent whose layout is given.
    Layout Place(const Layout& parent) const;
    // This element's layout, computed through its parents up to the root canvas.
    Layout ComputeLayout() const;
    // Own rectangle, origin at the pivot, in element units.
    Rect rect() const { return ComputeLayout().rect; }
    // Axis-aligned bounds in canvas units.
    Rect canvasRect() const { return ComputeLayout().CanvasBounds(); }
    // Where the pivot is, in canvas units; setting it changes anchoredPosition.
    glm::vec2 canvasPosition() const;
    void SetCanvasPosition(glm::vec2 canvasPoint);

    // The root canvas this element is drawn on; null when it is on none.
    Canvas* canvas() const;
    // A window pixel (top-left origin, y down) in this element's own space, and back.
    glm::vec2 ScreenToLocal(glm::vec2 windowPixel) const;
    glm::vec2 LocalToScreen(glm::vec2 local) const;
    // Centre of the element in window pixels (where a simulated tap would land).
    glm::vec2 screenCenter() const;
};

// Layout of any object under a canvas: the nearest element at or above it decides.
Layout LayoutOf(const GameObject& object);
// The topmost canvas at or above an object.
Canvas* RootCanvasOf(const GameObject& object);

// A new object with an element, under `parent` (null for none).
UIElement* CreateElement(World& world, std::string name, GameObject* parent);

}  // namespace ff::ui
