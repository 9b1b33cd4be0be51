#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace ff {

// What a triangle contributes to the navigation mesh: ground agents may walk on (when it is
// flat enough), or solid matter that carves the ground around and under it.
enum class NavSurface : std::uint8_t { Walkable, Obstacle };

// World-space triangles (y up) a navigation mesh is built from. Winding does not matter.
struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, into vertices
    std::vector<NavSurface> surfaces;    // one per triangle

    // Appends triangles whose indices count from the first of the given vertices.
    void AddTriangles(std::span<const glm::vec3> triangleVertices,
                      std::span<const std::uint32_t> triangleIndices, NavSurface surface);
    // A closed box; a walkable box offers its top face as ground.
    void AddBox(glm::vec3 center, glm::vec3 halfExtents, NavSurface surface,
                glm::quat rotation = glm::quat(1.f, 0.f, 0.f, 0.f));
    std::size_t triangleCount() const { return surfaces.size(); }
};

}  // namespace ff
