#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace ff {

enum class RibbonAlign {
    Flat,  // lies in the ground plane (a path painted on the floor)
    View,  // turns its face to the camera (a beam or a trail)
};

enum class RibbonPattern {
    Solid,
    Arrows,  // chevrons pointing from the first point to the last
    Dashes,
};

// A strip of constant width through a list of points.
class LineRibbon : public Component {
  public:
    std::vector<glm::vec3> points;
    bool worldSpace = true;  // else points are in the object's own space
    float width = 0.5f;
    glm::vec4 colour{1.f};
    RibbonAlign align = RibbonAlign::Flat;
    RibbonPattern pattern = RibbonPattern::Solid;
    // Shift of the pattern along the strip, in pattern lengths; animate it to make arrows travel.
    float patternOffset = 0.f;
    // Length of one pattern repeat in widths.
    float patternLength = 1.f;
};

struct RibbonVertex {
    glm::vec3 position;
    // x: distance along the strip in pattern lengths (offset applied), y: 0..1 across.
    glm::vec2 uv;
    glm::vec4 colour;
    float pattern;
};

// Appends the strip's triangles. Points are in world space; `viewer` is the camera position
// (used by View alignment). Runs of coincident points are skipped; fewer than two distinct
// points give nothing.
void BuildRibbon(const std::vector<glm::vec3>& points, float width, glm::vec4 colour,
                 RibbonAlign align, RibbonPattern pattern, float patternOffset, float patternLength,
                 glm::vec3 viewer, std::vector<RibbonVertex>& vertices,
                 std::vector<std::uint32_t>& indices);

}  // namespace ff
