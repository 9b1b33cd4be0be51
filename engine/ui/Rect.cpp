/*
 * Converts points between an element's own space and canvas units, and finds the upright canvas
 * box around an element that may be rotated or scaled.
 */
#include "engine/ui/Rect.h"

#include <glm/common.hpp>
#include <glm/matrix.hpp>
#include <glm/vec3.hpp>

#include <cmath>

namespace ff::ui {

glm::vec2 Layout::ToCanvas(glm::vec2 local) const {
    return glm::vec2(toCanvas * glm::vec3(local, 1.f));
}

bool Layout::invertible() const {
    // The determinant is the product of the x and y scales, so 0.001 on both axes gives 1e-6 and
    // still inverts.
    return std::abs(glm::determinant(toCanvas)) > 1e-12f;
}

glm::vec2 Layout::FromCanvas(glm::vec2 canvasPoint) const {
    if (!invertible()) {
        return glm::vec2(0.f);
    }
    return glm::vec2(glm::inverse(toCanvas) * glm::vec3(canvasPoint, 1.f));
}

Rect Layout::CanvasBounds() const {
    const glm::vec2 a = ToCanvas(rect.min);
    const glm::vec2 b = ToCanvas({rect.max().x, rect.min.y});
    const glm::vec2 c = ToCanvas(rect.max());
    const glm::vec2 d = ToCanvas({rect.min.x, rect.max().y});
    // Rotation can make any corner the outermost one, so all four are compared.
    const glm::vec2 lo = glm::min(glm::min(a, b), glm::min(c, d));
    const glm::vec2 hi = glm::max(glm::max(a, b), glm::max(c, d));
    return {lo, hi - lo};
}

}  // namespace ff::ui
