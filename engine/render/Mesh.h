#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace ff {

// The shapes a MeshRenderer can show. Sizes at scale 1 (centred on the object):
// Box, RoundedBox 1 x 1 x 1; Sphere diameter 1; Capsule and Cylinder diameter 1, height 2
// (along Y); Cone base diameter 1, height 1, apex up; Plane 1 x 1 in XZ facing +Y.
enum class MeshKind { Box, Sphere, Capsule, Cylinder, Cone, Plane, RoundedBox, Custom, Count };

inline constexpr int kBuiltinMeshKinds = static_cast<int>(MeshKind::Custom);

struct MeshVertex {
    glm::vec3 position{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
    // Rounded shapes keep the side of the box (or the capsule end) each vertex belongs to,
    // so the shader can keep corners round under any scale. Zero for other shapes.
    glm::vec3 corner{0.f};
};

// Triangles wind counter-clockwise around the outward normal (right-hand rule on the
// coordinates as stored).
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

MeshData MakeBox();
MeshData MakePlane();
MeshData MakeSphere(int segments = 16, int rings = 10);
MeshData MakeCapsule(int segments = 16, int ringsPerCap = 4);
MeshData MakeCylinder(int segments = 20);
MeshData MakeCone(int segments = 20);
// Corner radius at scale 1 is `radius`; the shader rescales corners to the object's radius.
MeshData MakeRoundedBox(int segmentsPerCorner = 2, float radius = 0.1f);
// The built-in mesh of a kind; Custom gives an empty mesh.
MeshData MakeMesh(MeshKind kind);
// A version with fewer triangles, for shapes that are small on screen.
MeshData MakeCoarseMesh(MeshKind kind);
// The fewest triangles that still throw the shape's soft shadow; rounded boxes become boxes.
MeshData MakeShadowMesh(MeshKind kind);
// Six sides (for spheres twenty faces) for shapes a few pixels across, where a triangle costs
// more than it shows.
MeshData MakeSpeckMesh(MeshKind kind);

// Smooth normals from the triangles (area weighted), for meshes built at run time.
void RecalculateNormals(MeshData& mesh);

}  // namespace ff
