/*
 * Turns a polyline into a triangle strip-like mesh with two vertices per kept point and two
 * triangles per segment. Points are first thinned, then offset sideways along a mitred joint, with
 * the pattern coordinate following the distance travelled. Results are appended to the caller's
 * buffers, and nothing is added for fewer than two distinct points or no width.
 */
#include "engine/render/LineRibbon.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace ff {

void BuildRibbon(const std::vector<glm::vec3>& points, float width, glm::vec4 colour,
                 RibbonAlign align, RibbonPattern pattern, float patternOffset, float patternLength,
                 glm::vec3 viewer, std::vector<RibbonVertex>& vertices,
                 std::vector<std::uint32_t>& indices) {
    std::vector<glm::vec3> pts;
    pts.reserve(points.size());
    for (const glm::vec3& p : points) {
        // Repeated points would give zero-length segments, whose normalised direction is NaN.
        if (pts.empty() || glm::distance(pts.back(), p) > 1e-4f) {
            pts.push_back(p);
        }
    }
    if (pts.size() < 2 || width <= 0.f) {
        return;
    }
    // One pattern repeat in world units: width 0.5 and patternLength 4 repeat every 2 units, so u
    // is 1.5 after 3 units at offset 0.
    const float repeat = std::max(patternLength * width, 1e-3f);
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const float half = 0.5f * width;
    float along = 0.f;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const glm::vec3 in = i > 0 ? glm::normalize(pts[i] - pts[i - 1]) : glm::vec3(0.f);
        const glm::vec3 out = i + 1 < pts.size() ? glm::normalize(pts[i + 1] - pts[i]) : in;
        const glm::vec3 dirIn = i > 0 ? in : out;
        glm::vec3 tangent = dirIn + out;
        // Where the line doubles back, the two directions cancel out, so the outgoing one is used.
        tangent = glm::dot(tangent, tangent) > 1e-8f ? glm::normalize(tangent) : out;
        const glm::vec3 facing =
            align == RibbonAlign::Flat ? glm::vec3(0.f, 1.f, 0.f) : glm::normalize(viewer - pts[i]);
        glm::vec3 side = glm::cross(facing, tangent);
        // The cross product vanishes when the line runs along the facing direction, so world Z
        // replaces it.
        if (glm::dot(side, side) < 1e-8f) {
            side = glm::cross(glm::vec3(0.f, 0.f, 1.f), tangent);
        }
        side = glm::normalize(side);
        // Widen the joint so both segments keep their width (miter), limited at sharp turns.
        const float miter = 1.f / std::max(glm::dot(tangent, out), 0.5f);
        if (i > 0) {
            along += glm::distance(pts[i], pts[i - 1]);
        }
        const float u = along / repeat - patternOffset;
        const float kind = static_cast<float>(pattern);
        vertices.push_back({pts[i] - side * half * miter, {u, 0.f}, colour, kind});
        vertices.push_back({pts[i] + side * half * miter, {u, 1.f}, colour, kind});
    }
    for (std::uint32_t i = 0; i + 1 < pts.size(); ++i) {
        // `base` skips vertices already in the shared buffer.
        const std::uint32_t a = base + 2 * i;
        indices.insert(indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
}

}  // namespace ff
