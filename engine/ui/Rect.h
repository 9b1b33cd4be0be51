#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

namespace ff::ui {

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    glm::vec2 min{0.f};
    glm::vec2 size{0.f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};

// Where an element sits: its rectangle in its own space (origin at its pivot) and the map from
// that space to canvas units.
struct Layout {
    glm::mat3 toCanvas{1.f};
    Rect rect;

    glm::vec2 ToCanvas(glm::vec2 local) const;
    // False when the element is collapsed (a zero scale): it then covers no canvas point.
    bool invertible() const;
    // The canvas point in element space; the pivot (0, 0) when not invertible.
    glm::vec2 FromCanvas(glm::vec2 canvasPoint) const;
    // Bounds in canvas units of the four corners.
    Rect CanvasBounds() const;
};

}  // namespace ff::ui
