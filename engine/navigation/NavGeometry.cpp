/*
 * Gathers the triangles a navigation mesh is built from, turning a box into eight corners and
 * twelve triangles that take the same append path as a caller's own triangles.
 */
#include "engine/navigation/NavGeometry.h"

#include <array>

namespace ff {

void NavGeometry::AddTriangles(std::span<const glm::vec3> triangleVertices,
                               std::span<const std::uint32_t> triangleIndices, NavSurface surface) {
    // Taken before the insert below: with 8 vertices already held, an incoming index 2 is stored
    // as 10.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), triangleVertices.begin(), triangleVertices.end());
    for (std::uint32_t i : triangleIndices) {
        indices.push_back(base + i);
    }
    surfaces.insert(surfaces.end(), triangleIndices.size() / 3, surface);
}

void NavGeometry::AddBox(glm::vec3 center, glm::vec3 halfExtents, NavSurface surface,
                         glm::quat rotation) {
    std::array<glm::vec3, 8> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Each bit of i picks the sign of one axis, so i = 5 gives +x, -y, +z before rotation.
        const glm::vec3 sign((i & 1u) != 0 ? 1.f : -1.f, (i & 2u) != 0 ? 1.f : -1.f,
                             (i & 4u) != 0 ? 1.f : -1.f);
        corners[i] = center + rotation * (sign * halfExtents);
    }
    // Corner bits: 1 = +x, 2 = +y, 4 = +z.
    static constexpr std::array<std::uint32_t, 36> kFaces = {
        2, 6, 7, 2, 7, 3,  // top
        0, 1, 5, 0, 5, 4,  // bottom
        0, 2, 3, 0, 3, 1,  // -z
        4, 5, 7, 4, 7, 6,  // +z
        0, 4, 6, 0, 6, 2,  // -x
        1, 3, 7, 1, 7, 5,  // +x
    };
    AddTriangles(corners, kFaces, surface);
}

}  // namespace ff
