/*
 * Checks the geometry of the built-in meshes at four levels of detail, and the recalculation of
 * normals. The main test walks a table of shapes, builds each with the maker for its level, and
 * tests size, normals, winding and, for closed shapes, that no edge is open. The other tests
 * compare index counts between levels, rebuild positions from the stored corner data, and
 * recalculate normals on small hand-made meshes.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <map>
#include <utility>

namespace {

// Selects the maker in the main test. The choice there ends in MakeSpeckMesh, so a value added
// here without its own branch would be tested as a speck.
enum Detail { kFine, kCoarse, kShadow, kSpeck };

// `closed` switches on the edge matching. The plane is a single open sheet, whose border edges
// have no reverse partner.
struct Shape {
    const char* name;
    ff::MeshKind kind;
    Detail detail;
    glm::vec3 extent;  // full size along each axis
    bool closed;
};

const Shape kShapes[] = {
    {"box", ff::MeshKind::Box, kFine, {1, 1, 1}, true},
    {"sphere", ff::MeshKind::Sphere, kFine, {1, 1, 1}, true},
    {"sphere coarse", ff::MeshKind::Sphere, kCoarse, {1, 1, 1}, true},
    {"sphere shadow", ff::MeshKind::Sphere, kShadow, {1, 1, 1}, true},
    {"capsule", ff::MeshKind::Capsule, kFine, {1, 2, 1}, true},
    {"capsule coarse", ff::MeshKind::Capsule, kCoarse, {1, 2, 1}, true},
    {"capsule shadow", ff::MeshKind::Capsule, kShadow, {1, 2, 1}, true},
    {"cylinder", ff::MeshKind::Cylinder, kFine, {1, 2, 1}, true},
    {"cylinder coarse", ff::MeshKind::Cylinder, kCoarse, {1, 2, 1}, true},
    {"cone", ff::MeshKind::Cone, kFine, {1, 1, 1}, true},
    {"cone shadow", ff::MeshKind::Cone, kShadow, {1, 1, 1}, true},
    {"plane", ff::MeshKind::Plane, kFine, {1, 0, 1}, false},
    {"rounded box", ff::MeshKind::RoundedBox, kFine, {1, 1, 1}, true},
    {"rounded box coarse", ff::MeshKind::RoundedBox, kCoarse, {1, 1, 1}, true},
    {"rounded box shadow", ff::MeshKind::RoundedBox, kShadow, {1, 1, 1}, true},
    {"sphere speck", ff::MeshKind::Sphere, kSpeck, {1, 1, 1}, true},
    {"capsule speck", ff::MeshKind::Capsule, kSpeck, {1, 2, 1}, true},
    {"cylinder speck", ff::MeshKind::Cylinder, kSpeck, {1, 2, 1}, true},
    {"cone speck", ff::MeshKind::Cone, kSpeck, {1, 1, 1}, true},
};

TEST(Meshes, EveryShapeHasItsSizeOutwardNormalsAndOneWinding) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        const ff::MeshData m = s.detail == kFine     ? ff::MakeMesh(s.kind)
                               : s.detail == kCoarse ? ff::MakeCoarseMesh(s.kind)
                               : s.detail == kShadow ? ff::MakeShadowMesh(s.kind)
                                                     : ff::MakeSpeckMesh(s.kind);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // The bounds start inside out, so the first vertex replaces both.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const ff::MeshVertex& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
            // Every shape is convex and centred, so normals point away from the centre.
            if (s.kind != ff::MeshKind::Plane) {
                // The plane is left out because it passes through the centre: its normals stand at
                // right angles to its positions, which gives 0 here.
                EXPECT_GT(glm::dot(v.normal, v.position), 0.f);
            }
        }
        for (int a = 0; a < 3; ++a) {
            // Coarser shapes miss the full width across their flats: ten sides by 5%, six by
            // 13%.
            const float flats = s.detail == kFine ? 2e-3f : s.detail == kSpeck ? 0.14f : 0.05f;
            // Across the flats a regular polygon measures cos(180 / n degrees) of its
            // corner-to-corner width: 0.951 for ten sides and 0.866 for six, hence the allowances
            // of 0.05 and 0.14.
            EXPECT_NEAR(hi[a] - lo[a], s.extent[a], flats) << "axis " << a;
            // The sum is twice the offset of the middle, so the shape may sit at most 0.001 off
            // centre.
            EXPECT_NEAR(hi[a] + lo[a], 0.f, 2e-3f) << "centred on axis " << a;
        }
        // Counts directed edges by vertex index; the closed-shape check below merges them by
        // position.
        std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const std::uint32_t t[3] = {m.indices[i], m.indices[i + 1], m.indices[i + 2]};
            for (std::uint32_t k : t) {
                ASSERT_LT(k, m.vertices.size());
            }
            const glm::vec3 a = m.vertices[t[0]].position;
            const glm::vec3 face =
                glm::cross(m.vertices[t[1]].position - a, m.vertices[t[2]].position - a);
            // The cross product is twice the triangle's area in length. A sliver near zero would
            // have no reliable direction for the winding check that follows.
            ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << i / 3;
            // The summed corner normals point out of the surface, so a positive dot product means
            // the triangle runs counter-clockwise seen from outside.
            EXPECT_GT(glm::dot(face, m.vertices[t[0]].normal + m.vertices[t[1]].normal +
                                         m.vertices[t[2]].normal),
                      0.f)
                << "triangle " << i / 3 << " winds the other way";
            for (int e = 0; e < 3; ++e) {
                // The modulo closes the triangle: for e = 2 the edge runs from t[2] back to t[0].
                ++edges[{t[e], t[(e + 1) % 3]}];
            }
        }
        if (s.closed) {
            // Watertight by position: every directed edge is matched by its reverse.
            std::map<std::pair<std::tuple<float, float, float>, std::tuple<float, float, float>>,
                     int>
                byPos;
            // Vertices at one place may be stored several times with different normals, so indices
            // alone would show false gaps. Rounding to 1/10000 makes such copies equal, and a
            // rounded -0 still compares equal to 0.
            auto key = [&](std::uint32_t i) {
                const glm::vec3 p = glm::round(m.vertices[i].position * 1e4f);
                return std::make_tuple(p.x, p.y, p.z);
            };
            for (const auto& [e, n] : edges) {
                byPos[{key(e.first), key(e.second)}] += n;
            }
            for (const auto& [e, n] : byPos) {
                const auto back = byPos.find({e.second, e.first});
                ASSERT_NE(back, byPos.end()) << "open edge";
                // Equal counts, not mere presence, are needed: an edge used twice one way and once
                // the other would mean an extra or a flipped triangle.
                EXPECT_EQ(back->second, n);
            }
        }
    }
}

TEST(Meshes, CoarseShadowAndSpeckVersionsAreCheaper) {
    for (auto kind : {ff::MeshKind::Sphere, ff::MeshKind::Capsule, ff::MeshKind::Cylinder,
                      ff::MeshKind::Cone, ff::MeshKind::RoundedBox}) {
        EXPECT_LT(ff::MakeCoarseMesh(kind).indices.size(), ff::MakeMesh(kind).indices.size());
        EXPECT_LT(ff::MakeShadowMesh(kind).indices.size(), ff::MakeCoarseMesh(kind).indices.size());
        // Rounded boxes are held only to the first two comparisons, with no claim about their
        // speck version.
        if (kind != ff::MeshKind::RoundedBox) {
            EXPECT_LT(ff::MakeSpeckMesh(kind).indices.size(),
                      ff::MakeShadowMesh(kind).indices.size());
        }
    }
    // Custom has no built-in geometry, so the maker returns an empty mesh.
    EXPECT_TRUE(ff::MakeMesh(ff::MeshKind::Custom).indices.empty());
}

TEST(Meshes, RoundShapesRememberWhichCornerEachVertexBelongsTo) {
    // The shader rebuilds rounded boxes as corner * (size / 2 - r) + normal * r and capsules
    // from their end sign; at scale 1 that must give the stored positions back.
    const float r = 0.1f;
    for (const ff::MeshVertex& v : ff::MakeRoundedBox(2, r).vertices) {
        // With r = 0.1 the corner centres sit at 0.4 on each axis; a normal of 1 along x then
        // gives 0.4 + 0.1 = 0.5, the face of a unit box.
        const glm::vec3 rebuilt = v.corner * (0.5f - r) + v.normal * r;
        EXPECT_LT(glm::distance(rebuilt, v.position), 1e-5f);
        for (int a = 0; a < 3; ++a) {
            // No component may be 0, so each vertex belongs to exactly one of the eight corners
            // and moves with it when the box is resized.
            EXPECT_EQ(std::abs(v.corner[a]), 1.f);
        }
    }
    for (const ff::MeshVertex& v : ff::MakeCapsule().vertices) {
        // The end spheres are centred at y = 0.5 and -0.5 with radius 0.5, so the top pole comes
        // to 0.5 + 0.5 = 1, half the height of 2.
        const glm::vec3 rebuilt = glm::vec3(0.f, 0.5f * v.corner.y, 0.f) + v.normal * 0.5f;
        EXPECT_LT(glm::distance(rebuilt, v.position), 1e-5f);
    }
}

TEST(Meshes, RecalculatedNormalsFollowTheWindingAndSkipBadIndices) {
    ff::MeshData fan;
    fan.vertices = {{{0, 0, 0}}, {{1, 0, 0}}, {{0, 0, 1}}, {{-1, 0, 0}}};
    // Counter-clockwise about +Y by the right-hand rule: 0 -> 2 -> 1.
    fan.indices = {0, 2, 1, 0, 3, 2, 0, 1, 99};
    ff::RecalculateNormals(fan);
    for (const ff::MeshVertex& v : fan.vertices) {
        EXPECT_NEAR(v.normal.y, 1.f, 1e-5f);
    }
    ff::MeshData lonely;
    // The vertex starts with a normal along x, so the expected up can only come from the
    // recalculation.
    lonely.vertices = {{{0, 0, 0}, {1, 0, 0}}};
    ff::RecalculateNormals(lonely);
    EXPECT_EQ(lonely.vertices[0].normal, glm::vec3(0, 1, 0)) << "no triangle: a default up";
}

}  // namespace
