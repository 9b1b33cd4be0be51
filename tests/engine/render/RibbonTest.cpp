/*
 * Checks the triangle strips built along a line of points, in flat and viewer-facing form. Build
 * wraps BuildRibbon with a fixed width of 0.5 and returns the vertices and indices it wrote. Each
 * distinct point yields a pair of neighbouring vertices, one per edge of the strip, and the tests
 * measure those pairs.
 */
#include "engine/render/LineRibbon.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace {

struct Built {
    std::vector<ff::RibbonVertex> v;
    std::vector<std::uint32_t> i;
};

Built Build(const std::vector<glm::vec3>& pts, ff::RibbonAlign align, float offset = 0.f,
            glm::vec3 viewer = {0, 10, 0}) {
    Built b;
    ff::BuildRibbon(pts, 0.5f, glm::vec4(1), align, ff::RibbonPattern::Arrows, offset, 2.f, viewer,
                    b.v, b.i);
    return b;
}

TEST(Ribbons, FlatStripKeepsItsWidthOnTheGround) {
    const Built b = Build({{0, 0.1f, 0}, {0, 0.1f, 2}, {0, 0.1f, 4}}, ff::RibbonAlign::Flat);
    // Three points give 3 * 2 vertices; two segments of two triangles give 2 * 6 indices.
    ASSERT_EQ(b.v.size(), 6u);
    ASSERT_EQ(b.i.size(), 12u);
    for (std::size_t k = 0; k < b.v.size(); k += 2) {
        EXPECT_NEAR(glm::distance(b.v[k].position, b.v[k + 1].position), 0.5f, 1e-5f);
        EXPECT_NEAR(b.v[k].position.y, 0.1f, 1e-6f);
        EXPECT_EQ(b.v[k].uv.y, 0.f);
        EXPECT_EQ(b.v[k + 1].uv.y, 1.f);
    }
    // Pattern coordinate runs in repeats of patternLength * width = 1 m.
    EXPECT_NEAR(b.v[2].uv.x, 2.f, 1e-5f);
    EXPECT_NEAR(b.v[4].uv.x, 4.f, 1e-5f);
    const Built shifted = Build({{0, 0.1f, 0}, {0, 0.1f, 2}}, ff::RibbonAlign::Flat, 0.25f);
    EXPECT_NEAR(shifted.v[0].uv.x, -0.25f, 1e-6f) << "the offset slides the pattern along";
}

TEST(Ribbons, CornersKeepTheWidthOfBothSegments) {
    const Built b = Build({{0, 0, 0}, {0, 0, 2}, {2, 0, 2}}, ff::RibbonAlign::Flat);
    ASSERT_EQ(b.v.size(), 6u);
    // At a right-angle joint the two edge points sit on the miter, sqrt(2) wider.
    EXPECT_NEAR(glm::distance(b.v[2].position, b.v[3].position), 0.5f * std::sqrt(2.f), 1e-4f);
}

TEST(Ribbons, ViewStripFacesTheViewer) {
    const glm::vec3 viewer(5, 0, 1);
    const Built b = Build({{0, 0, 0}, {0, 0, 2}}, ff::RibbonAlign::View, 0.f, viewer);
    ASSERT_EQ(b.v.size(), 4u);
    const glm::vec3 across = b.v[1].position - b.v[0].position;
    // Measured from an edge vertex, not the middle of the strip, so the angle is slightly off
    // square: about 0.25 / 5.1 = 0.05, well within 0.2.
    EXPECT_NEAR(glm::dot(glm::normalize(across), glm::normalize(viewer - b.v[0].position)), 0.f,
                0.2f);
    // The viewer stands beside the strip at its own height, so the width must run straight up.
    EXPECT_NEAR(std::abs(across.y), 0.5f, 1e-4f);
}

TEST(Ribbons, TooFewDistinctPointsDrawNothing) {
    EXPECT_TRUE(Build({}, ff::RibbonAlign::Flat).v.empty());
    EXPECT_TRUE(Build({{1, 0, 1}}, ff::RibbonAlign::Flat).v.empty());
    EXPECT_TRUE(Build({{1, 0, 1}, {1, 0, 1}}, ff::RibbonAlign::Flat).v.empty());
    const Built b = Build({{0, 0, 0}, {0, 0, 0}, {0, 0, 3}}, ff::RibbonAlign::Flat);
    EXPECT_EQ(b.v.size(), 4u) << "repeated points are merged";
    for (const auto& v : b.v) {
        // A repeated point makes a segment of length zero, and normalising its direction would
        // give NaN.
        EXPECT_FALSE(std::isnan(v.position.x));
    }
}

}  // namespace
