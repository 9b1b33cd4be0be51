#pragma once

#include "engine/navigation/NavMesh.h"

#include <gtest/gtest.h>

#include <memory>

namespace navtest {

// A 20 x 20 floor at y = 0 split by a wall along x = 0 that ends 6 units from the centre on
// both sides, so crossing from x < 0 to x > 0 means walking around one of its ends.
inline ff::NavGeometry WalledFloor() {
    ff::NavGeometry g;
    g.AddBox({0.f, -0.5f, 0.f}, {10.f, 0.5f, 10.f}, ff::NavSurface::Walkable);
    g.AddBox({0.f, 1.f, 0.f}, {0.5f, 1.f, 6.f}, ff::NavSurface::Obstacle);
    return g;
}

inline bool InsideWall(glm::vec3 p) {
    return std::abs(p.x) < 0.5f && std::abs(p.z) < 6.f;
}

inline std::shared_ptr<ff::NavMesh> Build(const ff::NavGeometry& g) {
    ff::NavMeshBuildResult r = ff::NavMesh::Build(g, {}, "test level");
    EXPECT_TRUE(r.ok()) << r.error;
    return r.mesh;
}

}  // namespace navtest
