#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace ff::ui {

// Lines up the shown child elements of its element in rows of `columns` cells, top to bottom
// and left to right in sibling order, and makes its element exactly as tall as the rows need
// (a scroll list's content). Cells keep their own pivot and scale. Applied after every frame's
// late updates and on demand.
class ListLayout : public Component {
  public:
    int columns = 1;
    // A cell width of 0 or less shares the width out between the columns.
    glm::vec2 cellSize{0.f, 200.f};
    glm::vec2 spacing{20.f, 20.f};
    float padding = 0.f;

    void Apply();
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

}  // namespace ff::ui
