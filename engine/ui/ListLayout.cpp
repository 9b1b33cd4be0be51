/*
 * Lays an element's active children out in a grid, row by row from the top left, then fits the
 * element's height to the rows. Apply does this in one pass over the current children.
 */
#include "engine/ui/ListLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIElement.h"

#include <algorithm>

namespace ff::ui {

void ListLayout::Apply() {
    UIElement* self = gameObject().GetComponent<UIElement>();
    if (self == nullptr) {
        return;
    }
    const int cols = std::max(1, columns);
    const float width = self->rect().size.x;
    // Without a fixed width the columns share what is left: width 340, padding 10, spacing 10 and
    // 3 columns give (340 - 20 - 20) / 3 = 100.
    const float cellW =
        cellSize.x > 0.f
            ? cellSize.x
            : std::max(0.f, (width - 2.f * padding - static_cast<float>(cols - 1) * spacing.x) /
                                static_cast<float>(cols));
    const glm::vec2 cell(cellW, cellSize.y);
    int index = 0;
    for (Transform* child : transform().children()) {
        GameObject& o = child->gameObject();
        UIElement* e = o.GetComponent<UIElement>();
        // Skipped children do not advance index, so hidden ones leave no gap.
        if (e == nullptr || !o.activeSelf() || o.destroyed()) {
            continue;
        }
        const float col = static_cast<float>(index % cols);
        const float row = static_cast<float>(index / cols);
        e->anchorMin = e->anchorMax = {0.f, 1.f};
        e->sizeDelta = cell;
        // The pivot terms shift from cell corner to pivot: with padding 10, cell width 100 and
        // pivot 0.5, the first x is 60. Rows go down, hence the negative y.
        e->anchoredPosition = {
            padding + col * (cell.x + spacing.x) + e->pivot.x * cell.x,
            -(padding + row * (cell.y + spacing.y) + (1.f - e->pivot.y) * cell.y)};
        ++index;
    }
    // Rounds up: 7 children in 3 columns make 3 rows, and none make 0.
    const int rows = (index + cols - 1) / cols;
    const float height = 2.f * padding + static_cast<float>(rows) * cell.y +
                         static_cast<float>(std::max(0, rows - 1)) * spacing.y;
    // Applied as a difference: a rectangle 400 high that needs 460 adds 60 to sizeDelta.y,
    // whatever its value was.
    self->sizeDelta.y += height - self->rect().size.y;
}

}  // namespace ff::ui
