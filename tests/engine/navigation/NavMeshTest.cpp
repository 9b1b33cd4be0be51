/*
 * Puts questions to a mesh built from a floor with a wall across its middle, then tries the
 * builder on bad and unusual geometry. The query tests share a fixture that builds the mesh anew
 * for each of them, and they compare answers with positions known from the scene's layout. The
 * mesh stops short of floor edges and walls, so many checks accept a range and not an exact
 * coordinate. The build tests look at error texts for rejected input, and at which surfaces end up
 * as ground for accepted input.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/Random.h"
#include "tests/engine/navigation/NavScenes.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using ff::NavGeometry;
using ff::NavMesh;
using ff::NavMeshBuildSettings;
using ff::NavPathStatus;
using ff::NavSurface;
using navtest::InsideWall;

class WalledFloorMesh : public ::testing::Test {
  protected:
    void SetUp() override {
        mesh = navtest::Build(navtest::WalledFloor());
        // Fatal, so that no test goes on to query a null mesh.
        ASSERT_TRUE(mesh);
    }
    std::shared_ptr<NavMesh> mesh;
};

struct SampleCase {
    glm::vec3 point;
    float maxDistance;
    bool found;
};

TEST_F(WalledFloorMesh, SamplePositionSearchesASphere) {
    // The first two cases pin the limit down from both sides: a distance equal to it still counts,
    // and one just over it does not.
    const SampleCase cases[] = {
        {{2.f, -1.f, 3.f}, 1.f, true},    // just under the floor: exactly 1 away
        {{2.f, -1.f, 3.f}, 0.9f, false},  // the same point, not quite far enough
        {{2.f, -3.f, 3.f}, 1.f, false},   // 3 units below
        {{2.f, 0.5f, 3.f}, 1.f, true},
        {{9.9f, 0.f, 3.f}, 1.f, true},    // past the floor's kept-clear rim
        {{12.5f, 0.f, 3.f}, 1.f, false},  // 3 units beyond the floor's edge
    };
    for (const SampleCase& c : cases) {
        const auto hit = mesh->SamplePosition(c.point, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.found)
            << c.point.x << "," << c.point.y << "," << c.point.z << " within " << c.maxDistance;
        // Cases that expect a miss have no point to examine; for the rest the hit must itself lie
        // within the search distance.
        if (hit) {
            EXPECT_LE(glm::distance(*hit, c.point), c.maxDistance + 1e-4f);
            EXPECT_NEAR(hit->y, 0.f, 1e-3f) << "the mesh lies on the floor";
        }
    }
    // Repeats the first case, which has already passed by now, so the result can be dereferenced
    // unchecked. Directly above the point lies open floor, so x and z must not shift.
    const auto below = mesh->SamplePosition({2.f, -1.f, 3.f}, 1.f);
    EXPECT_NEAR(below->x, 2.f, 1e-4f);
    EXPECT_NEAR(below->z, 3.f, 1e-4f);
}

TEST_F(WalledFloorMesh, NearestPointAtAnyDistance) {
    // Far beyond the floor in x and above it in y. The answer lies on the mesh's edge, set back
    // from the floor's, while z stays at 2 because the nearest point of a straight edge is
    // directly across.
    const auto far = mesh->FindNearest({40.f, 7.f, 2.f});
    ASSERT_TRUE(far);
    EXPECT_GT(far->x, 9.f);
    EXPECT_LT(far->x, 10.f);
    EXPECT_NEAR(far->z, 2.f, 0.01f);
    EXPECT_NEAR(far->y, 0.f, 1e-3f);
    // From inside the wall the nearest ground is beside it.
    const auto beside = mesh->FindNearest({0.1f, 0.f, 0.f});
    ASSERT_TRUE(beside);
    // Either side of the wall is accepted, hence the absolute value; the lower bound rules out a
    // point within the wall.
    EXPECT_GE(std::abs(beside->x), 0.5f);
    EXPECT_LT(std::abs(beside->x), 1.5f);
}

TEST_F(WalledFloorMesh, IsOnMeshNeedsGroundBelowWithinTolerance) {
    EXPECT_TRUE(mesh->IsOnMesh({3.f, 0.f, -4.f}, 0.1f));
    // The tolerance applies to height: 0.08 above the floor is within 0.1, and the 0.5 of the next
    // check is not.
    EXPECT_TRUE(mesh->IsOnMesh({3.f, 0.08f, -4.f}, 0.1f));
    EXPECT_FALSE(mesh->IsOnMesh({3.f, 0.5f, -4.f}, 0.1f));
    EXPECT_FALSE(mesh->IsOnMesh({0.f, 0.f, 0.f}, 0.1f)) << "inside the wall";
    EXPECT_FALSE(mesh->IsOnMesh({15.f, 0.f, 0.f}, 0.1f));
}

TEST_F(WalledFloorMesh, PathGoesAroundTheWall) {
    const glm::vec3 from(-5.f, 0.f, 1.f);
    const glm::vec3 to(5.f, 0.f, 2.f);
    const ff::NavPath path = mesh->CalculatePath(from, to);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    // Start, end and at least one bend between them, since a straight line would run through the
    // wall.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_LT(glm::distance(path.corners.front(), from), 1e-3f);
    EXPECT_LT(glm::distance(path.corners.back(), to), 1e-3f);
    float length = 0.f;
    for (std::size_t i = 0; i < path.corners.size(); ++i) {
        const glm::vec3& c = path.corners[i];
        EXPECT_FALSE(InsideWall(c));
        if (i > 0) {
            length += glm::distance(path.corners[i - 1], c);
            // Each leg keeps to one side of the wall or passes beyond its ends.
            const glm::vec3& p = path.corners[i - 1];
            // Differing signs mean the leg crosses x = 0, and the z of that crossing is found by
            // interpolation. From (-2, 6.5) to (2, 7) in x and z, the fraction is 2 / 4 and z is
            // 6.75, clear of the wall's end at 6. The divisor cannot be zero when the signs
            // differ.
            if ((p.x < 0.f) != (c.x < 0.f)) {
                EXPECT_GE(std::abs(p.z + (c.z - p.z) * (-p.x / (c.x - p.x))), 6.f);
            }
        }
    }
    // The straight distance is about 10.05, so the path has to be longer than about 14.05.
    EXPECT_GT(length, glm::distance(from, to) + 4.f);
}

TEST(NavMeshPaths, UnreachableAndOffMeshEnds) {
    // Two floors with a gap no agent can cross.
    NavGeometry g;
    // Spans x from -10 to 0, and the second floor x from 7 to 17, which leaves a gap of 7. Both
    // tops are at y = 0.
    g.AddBox({-5.f, -0.5f, 0.f}, {5.f, 0.5f, 5.f}, NavSurface::Walkable);
    g.AddBox({12.f, -0.5f, 0.f}, {5.f, 0.5f, 5.f}, NavSurface::Walkable);
    const auto mesh = navtest::Build(g);
    ASSERT_TRUE(mesh);

    const ff::NavPath across = mesh->CalculatePath({-5.f, 0.f, 0.f}, {12.f, 0.f, 0.f});
    EXPECT_EQ(across.status, NavPathStatus::Partial);
    ASSERT_FALSE(across.corners.empty());
    EXPECT_LT(across.corners.back().x, 0.f) << "stops on the first floor";
    // The floor ends at x = 0, so the path must get within 1 unit of that edge.
    EXPECT_GT(across.corners.back().x, -1.f) << "at its edge nearest the target";

    const ff::NavPath offMesh = mesh->CalculatePath({-5.f, 0.f, 0.f}, {-5.f, 0.f, 30.f});
    EXPECT_EQ(offMesh.status, NavPathStatus::Partial);
    ASSERT_FALSE(offMesh.corners.empty());
    EXPECT_GT(offMesh.corners.back().z, 4.f);

    // An unreachable target still gives a partial path, but a start 20 units above the mesh gives
    // no path at all.
    const ff::NavPath fromNowhere = mesh->CalculatePath({-5.f, 20.f, 0.f}, {-6.f, 0.f, 0.f});
    EXPECT_EQ(fromNowhere.status, NavPathStatus::None);
    EXPECT_TRUE(fromNowhere.corners.empty());
}

TEST_F(WalledFloorMesh, RandomPointsCoverTheMeshEvenly) {
    // A fixed seed gives the same draws in every run, so the statistical check below does not fail
    // at random.
    ff::Random random(7);
    int left = 0;
    constexpr int kDraws = 600;
    for (int i = 0; i < kDraws; ++i) {
        const auto p = mesh->RandomPoint(random);
        ASSERT_TRUE(p);
        ASSERT_TRUE(mesh->IsOnMesh(*p, 0.01f)) << p->x << "," << p->y << "," << p->z;
        ASSERT_FALSE(InsideWall(*p));
        left += p->x < 0.f ? 1 : 0;
    }
    // Half the points should fall on each side of the wall. The tolerance is 48 of 600 draws, so
    // 252 to 348 on the left, about four standard deviations either way.
    EXPECT_NEAR(static_cast<float>(left) / kDraws, 0.5f, 0.08f);
}

struct BuildErrorCase {
    const char* what;
    NavGeometry geometry;
    NavMeshBuildSettings settings;
    const char* message;
};

// The box reaches from y = -1 to 0, so its top is at height 0. A half size of 5 gives a floor 10
// by 10.
NavGeometry Floor(float half) {
    NavGeometry g;
    g.AddBox({0.f, -0.5f, 0.f}, {half, 0.5f, half}, NavSurface::Walkable);
    return g;
}

TEST(NavMeshBuild, BadInputGivesAnErrorNamingTheSource) {
    NavGeometry obstaclesOnly;
    obstaclesOnly.AddBox({0.f, 1.f, 0.f}, {2.f, 1.f, 2.f}, NavSurface::Obstacle);
    NavGeometry wallOnly;
    // All four points have z = 0, so the quad stands upright: marked walkable, but too steep to
    // count as ground.
    const std::vector<glm::vec3> wall = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}};
    const std::vector<std::uint32_t> quad = {0, 1, 2, 0, 2, 3};
    wallOnly.AddTriangles(wall, quad, NavSurface::Walkable);
    NavGeometry badIndex;
    // The arrays are filled directly so that the bad index reaches the builder. Three vertices
    // allow indices 0 to 2.
    badIndex.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    badIndex.indices = {0, 1, 7};
    badIndex.surfaces = {NavSurface::Walkable};
    NavGeometry notFinite = Floor(5.f);
    notFinite.vertices[3].y = std::numeric_limits<float>::quiet_NaN();
    NavGeometry ragged = Floor(5.f);
    ragged.indices.pop_back();
    NavMeshBuildSettings zeroCell;
    zeroCell.cellSize = 0.f;
    NavMeshBuildSettings steep;
    steep.agentMaxSlope = 90.f;

    const BuildErrorCase cases[] = {
        {"empty", NavGeometry{}, {}, "no walkable geometry"},
        {"obstacles only", obstaclesOnly, {}, "no walkable geometry"},
        {"too steep", wallOnly, {}, "no walkable geometry"},
        {"index out of range", badIndex, {}, "triangle 0 uses vertex 7 of 3"},
        {"NaN vertex", notFinite, {}, "not finite"},
        {"ragged indices", ragged, {}, "not a multiple of 3"},
        {"zero cell size", Floor(5.f), zeroCell, "cellSize must be positive"},
        {"vertical slope", Floor(5.f), steep, "agentMaxSlope"},
        {"too small for the agent", Floor(0.4f), {}, "no walkable area is left"},
        {"too large", Floor(5000.f), {}, "too large for cellSize"},
    };
    for (const BuildErrorCase& c : cases) {
        const ff::NavMeshBuildResult r = NavMesh::Build(c.geometry, c.settings, "gym.json/level");
        EXPECT_FALSE(r.ok()) << c.what;
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(r.error.rfind("navigation mesh for gym.json/level: ", 0), 0u)
            << c.what << ": " << r.error;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.what << ": " << r.error;
    }
}

TEST(NavMeshBuild, WindingAndLowObstacles) {
    // A floor wound clockwise from above is still ground; an obstacle lower than the climb
    // height can be stepped onto, a taller one carves.
    NavGeometry g;
    const std::vector<glm::vec3> floor = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    // With this order the cross product of each triangle's edges points down, so a builder that
    // trusted the winding would take the floor for a ceiling.
    const std::vector<std::uint32_t> clockwise = {0, 2, 1, 0, 3, 2};
    g.AddTriangles(floor, clockwise, NavSurface::Walkable);
    // Its top is at 0.2, low enough to step onto, while the top of the next box is at 2.
    g.AddBox({-2.f, 0.1f, 0.f}, {1.f, 0.1f, 1.f}, NavSurface::Obstacle);
    g.AddBox({2.f, 1.f, 0.f}, {1.f, 1.f, 1.f}, NavSurface::Obstacle);
    const auto mesh = navtest::Build(g);
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->IsOnMesh({-2.f, 0.2f, 0.f}, 0.1f));
    EXPECT_FALSE(mesh->IsOnMesh({2.f, 0.f, 0.f}, 0.5f));
    // The tall box's flat top must not become ground either, so both its base and its top are
    // checked.
    EXPECT_FALSE(mesh->IsOnMesh({2.f, 2.f, 0.f}, 0.5f));
    EXPECT_TRUE(mesh->IsOnMesh({4.f, 0.f, 4.f}, 0.05f));
}

}  // namespace
