/*
 * Generates the built-in shapes as vertex and index lists, in the object's own coordinates at
 * scale 1. A generator appends vertices with their normals, joins them by index without caring
 * about winding, and runs Orient last, once normals and triangles are in place. Sphere and capsule
 * share one lathe, cylinder and cone share the flat cap. The selectors at the end trade triangles
 * for screen size: speck falls back to shadow, and coarse and shadow fall back to the full mesh.
 * RecalculateNormals stands apart and derives normals from winding instead.
 */
#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>
#include <utility>

namespace ff {
namespace {

constexpr float kPi = glm::pi<float>();

// Returns the new vertex's index, which callers keep to build triangles. Nothing is merged:
// corners that need different normals at one position are added once per normal.
std::uint32_t Add(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec3 corner = glm::vec3(0.f)) {
    m.vertices.push_back({p, n, corner});
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

void Tri(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// The corners must run around the rim, in either direction, since the split is along a-c. A
// crossed order would give overlapping triangles.
void Quad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Tri(m, a, b, c);
    Tri(m, a, c, d);
}

// The generators below lay triangles out by grid; this turns each one to face its normals
// so every shape winds the same way whatever the grid direction was.
void Orient(MeshData& m) {
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& c = m.vertices[m.indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // Only the sign matters, so the summed normals need no scaling. The plane's first triangle
        // has edges (1,0,0) and (1,0,1), whose cross product is (0,-1,0); against the sum (0,3,0)
        // that gives -3, so two indices are swapped. A triangle without area gives 0 and stays as
        // it is.
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.f) {
            std::swap(m.indices[i + 1], m.indices[i + 2]);
        }
    }
}

// Unit direction with theta measured from +Y and phi around Y starting at +X: theta 0 is the top
// pole, and theta pi/2 with phi 0 gives (1,0,0).
glm::vec3 SphereDir(float theta, float phi) {
    return {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
}

// Rows of a sphere from the top pole down; `offsetY` shifts a row and `cornerY` marks which
// capsule end it belongs to.
struct Row {
    float theta;
    float offsetY;
    float cornerY;
};

// Joins neighbouring rows into bands. Each row holds segments + 1 vertices, the last one repeating
// the first position at a full turn, so the last segment can use index s + 1 like the others. The
// default sphere has 11 rows of 17, that is 187 vertices and 288 triangles.
MeshData LatheRows(const std::vector<Row>& rows, int segments) {
    MeshData m;
    const int stride = segments + 1;
    for (const Row& row : rows) {
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 n = SphereDir(row.theta, phi);
            // The offset moves the position only. The normal remains that of the unshifted sphere,
            // which is what lets one routine make both balls and capsules.
            Add(m, 0.5f * n + glm::vec3(0.f, row.offsetY, 0.f), n, {0.f, row.cornerY, 0.f});
        }
    }
    const auto last = static_cast<int>(rows.size()) - 1;
    for (int r = 0; r < last; ++r) {
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<std::uint32_t>(r * stride + s);
            // b lies one row below a, at the same angle.
            const auto b = a + static_cast<std::uint32_t>(stride);
            // Skip the triangle that collapses onto a pole.
            if (r != last - 1 || rows[static_cast<std::size_t>(last)].theta < kPi - 1e-4f) {
                Tri(m, a, b, b + 1);
            }
            // On a top pole a and a + 1 share one position, so this half of the quad would have no
            // area. The small tolerance absorbs rounding in theta. A first or last row that is not
            // a pole keeps both halves.
            if (r != 0 || rows[0].theta > 1e-4f) {
                Tri(m, a, b + 1, a + 1);
            }
        }
    }
    return m;
}

// A flat cap fanned out from its first rim corner: two triangles fewer than a fan from the
// centre, the same surface, as every point of it has the same normal.
void Disc(MeshData& m, int segments, float y, float radius, float ny) {
    // The cap gets its own rim, since a wall vertex at the same place has a sideways normal and
    // sharing it would shade the edge round. Indices are relative to this start because the mesh
    // already holds the wall.
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (int s = 0; s < segments; ++s) {
        const float phi = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        Add(m, {radius * std::cos(phi), y, radius * std::sin(phi)}, {0.f, ny, 0.f});
    }
    // Twenty segments give 18 triangles. The rim has no repeated closing vertex, as the fan never
    // has to wrap around.
    for (auto s = 1u; s + 1 < static_cast<std::uint32_t>(segments); ++s) {
        Tri(m, first, first + s, first + s + 1);
    }
}

// Twenty faces on twelve corners, the fewest triangles that still read as a ball from every
// side. The corners stand 5% past the sphere: seen from any side the outline then covers about
// as much as a six-sided lathed sphere's, with half its triangles and a third of its corners.
MeshData Icosahedron() {
    // (+-1, +-t, 0) and its two turns through the axes, t the golden ratio.
    const float t = 0.5f * (1.f + std::sqrt(5.f));
    const std::array<glm::vec3, 12> corners = {{{-1, t, 0},
                                                {1, t, 0},
                                                {-1, -t, 0},
                                                {1, -t, 0},
                                                {0, -1, t},
                                                {0, 1, t},
                                                {0, -1, -t},
                                                {0, 1, -t},
                                                {t, 0, -1},
                                                {t, 0, 1},
                                                {-t, 0, -1},
                                                {-t, 0, 1}}};
    constexpr float kReach = 0.5f * 1.05f;
    MeshData m;
    for (const glm::vec3& c : corners) {
        // Normalising first makes kReach the exact distance from the centre, 0.525, whatever the
        // length of the raw corner. The radial normal is shared by the five faces meeting there,
        // so shading runs smoothly over the edges.
        const glm::vec3 n = glm::normalize(c);
        Add(m, kReach * n, n);
    }
    // Each triple indexes the corner list above, so reordering the corners breaks the faces. The
    // direction of a triple is free, as Orient settles it.
    constexpr std::array<std::array<std::uint32_t, 3>, 20> kFaces = {
        {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
         {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
         {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}}};
    for (const auto& f : kFaces) {
        Tri(m, f[0], f[1], f[2]);
    }
    Orient(m);
    return m;
}

}  // namespace

// Uses 24 vertices, four per face, so that each face keeps its own flat normal.
MeshData MakeBox() {
    MeshData m;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.f, 1.f}) {
            glm::vec3 n(0.f);
            n[axis] = sign;
            glm::vec3 u(0.f), v(0.f);
            // The two half edges follow the axis cyclically, so u x v points along +axis. For axis
            // 0 and sign 1 the centre is (0.5,0,0) and the corners run from (0.5,-0.5,-0.5) to
            // (0.5,0.5,0.5). Faces with sign -1 come out backwards here and are turned by Orient.
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const glm::vec3 c = 0.5f * n;
            const std::uint32_t a = Add(m, c - u - v, n);
            const std::uint32_t b = Add(m, c + u - v, n);
            const std::uint32_t d = Add(m, c + u + v, n);
            const std::uint32_t e = Add(m, c - u + v, n);
            Quad(m, a, b, d, e);
        }
    }
    Orient(m);
    return m;
}

MeshData MakePlane() {
    MeshData m;
    const glm::vec3 up(0.f, 1.f, 0.f);
    const std::uint32_t a = Add(m, {-0.5f, 0.f, -0.5f}, up);
    const std::uint32_t b = Add(m, {0.5f, 0.f, -0.5f}, up);
    const std::uint32_t c = Add(m, {0.5f, 0.f, 0.5f}, up);
    const std::uint32_t d = Add(m, {-0.5f, 0.f, 0.5f}, up);
    Quad(m, a, b, c, d);
    Orient(m);
    return m;
}

// Makes rings + 1 rows with theta from 0 to pi, both poles included. Both counts are divisors, so
// neither may be zero, and a closed volume needs at least 3 segments and 2 rings.
MeshData MakeSphere(int segments, int rings) {
    std::vector<Row> rows;
    for (int r = 0; r <= rings; ++r) {
        rows.push_back({kPi * static_cast<float>(r) / static_cast<float>(rings), 0.f, 0.f});
    }
    MeshData m = LatheRows(rows, segments);
    Orient(m);
    return m;
}

MeshData MakeCapsule(int segments, int ringsPerCap) {
    // Two half spheres 1 apart; the band between the duplicated equator rows is the side.
    std::vector<Row> rows;
    for (int r = 0; r <= ringsPerCap; ++r) {
        rows.push_back(
            {0.5f * kPi * static_cast<float>(r) / static_cast<float>(ringsPerCap), 0.5f, 1.f});
    }
    // Starts again at the equator, with the same theta as the last row of the upper half but 0.5
    // below the middle instead of above. Both rows have horizontal normals, so the side between
    // them is straight and shades as a cylinder. The poles end at y = 1 and -1.
    for (int r = 0; r <= ringsPerCap; ++r) {
        rows.push_back(
            {0.5f * kPi * (1.f + static_cast<float>(r) / static_cast<float>(ringsPerCap)), -0.5f,
             -1.f});
    }
    MeshData m = LatheRows(rows, segments);
    Orient(m);
    return m;
}

MeshData MakeCylinder(int segments) {
    MeshData m;
    const std::uint32_t first = 0;
    for (float y : {1.f, -1.f}) {
        // The wall repeats its first column at a full turn, so each ring has segments + 1 vertices
        // and the lower ring starts exactly one stride after the upper one.
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 n(std::cos(phi), 0.f, std::sin(phi));
            Add(m, {0.5f * n.x, y, 0.5f * n.z}, n);
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        Quad(m, first + s, first + s + stride, first + s + stride + 1, first + s + 1);
    }
    // Caps go in after the wall, whose indices count from 0.
    Disc(m, segments, 1.f, 0.5f, 1.f);
    Disc(m, segments, -1.f, 0.5f, -1.f);
    Orient(m);
    return m;
}

MeshData MakeCone(int segments) {
    MeshData m;
    for (int s = 0; s < segments; ++s) {
        const float phi0 = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const float phi1 = 2.f * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
        const float mid = 0.5f * (phi0 + phi1);
        auto slant = [](float phi) {
            // The side falls 1 while it widens 0.5, so it runs along (0.5 cos, -1, 0.5 sin). Its
            // dot product with (cos, 0.5, sin) is 0.5 - 0.5 = 0, which makes this the
            // perpendicular.
            return glm::normalize(glm::vec3(std::cos(phi), 0.5f, std::sin(phi)));
        };
        // The tip has no single normal, so each segment gets its own apex vertex, facing along the
        // segment's middle angle.
        const std::uint32_t apex = Add(m, {0.f, 0.5f, 0.f}, slant(mid));
        const std::uint32_t a =
            Add(m, {0.5f * std::cos(phi0), -0.5f, 0.5f * std::sin(phi0)}, slant(phi0));
        const std::uint32_t b =
            Add(m, {0.5f * std::cos(phi1), -0.5f, 0.5f * std::sin(phi1)}, slant(phi1));
        Tri(m, apex, a, b);
    }
    Disc(m, segments, -0.5f, 0.5f, -1.f);
    Orient(m);
    return m;
}

MeshData MakeRoundedBox(int segmentsPerCorner, float radius) {
    // A cube-mapped sphere cut along each face's middle lines; each quarter is pushed out to
    // its box corner, so the cuts open into the flat faces.
    MeshData m;
    const int n = segmentsPerCorner;
    // The middle line exists twice, once for each neighbouring corner. With n = 2 the six
    // coordinates are -1, -0.5, 0 on the negative side and 0, 0.5, 1 on the positive one. n is a
    // divisor below and must be at least 1.
    const int side = 2 * n + 2;
    for (int axis = 0; axis < 3; ++axis) {
        const int ua = (axis + 1) % 3;
        const int va = (axis + 2) % 3;
        for (float sign : {-1.f, 1.f}) {
            const auto base = static_cast<std::uint32_t>(m.vertices.size());
            for (int j = 0; j < side; ++j) {
                for (int i = 0; i < side; ++i) {
                    auto coord = [n](int k, float& cornerSign) {
                        if (k <= n) {
                            cornerSign = -1.f;
                            return -1.f + static_cast<float>(k) / static_cast<float>(n);
                        }
                        cornerSign = 1.f;
                        return static_cast<float>(k - n - 1) / static_cast<float>(n);
                    };
                    glm::vec3 cube(0.f), corner(0.f);
                    cube[axis] = sign;
                    corner[axis] = sign;
                    cube[ua] = coord(i, corner[ua]);
                    cube[va] = coord(j, corner[va]);
                    const glm::vec3 dir = glm::normalize(cube);
                    // The first term is the centre of the corner's sphere, the second a step of
                    // one radius from it. With radius 0.1 the centres sit at 0.4, so the doubled
                    // middle points land at -0.4 and 0.4 on a face at 0.5 and span its flat part.
                    // Adjoining faces compute the same direction and corner along their shared
                    // edge, so no gap opens.
                    Add(m, corner * (0.5f - radius) + dir * radius, dir, corner);
                }
            }
            for (int j = 0; j + 1 < side; ++j) {
                for (int i = 0; i + 1 < side; ++i) {
                    const auto a = base + static_cast<std::uint32_t>(j * side + i);
                    const auto s = static_cast<std::uint32_t>(side);
                    Quad(m, a, a + 1, a + s + 1, a + s);
                }
            }
        }
    }
    Orient(m);
    return m;
}

// Custom and Count leave the switch and yield a mesh without vertices or indices. Naming them
// instead of using a default lets a compiler warn about an unhandled new kind.
MeshData MakeMesh(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return MakeBox();
        case MeshKind::Sphere:
            return MakeSphere();
        case MeshKind::Capsule:
            return MakeCapsule();
        case MeshKind::Cylinder:
            return MakeCylinder();
        case MeshKind::Cone:
            return MakeCone();
        case MeshKind::Plane:
            return MakePlane();
        case MeshKind::RoundedBox:
            return MakeRoundedBox();
        case MeshKind::Custom:
        case MeshKind::Count:
            break;
    }
    return {};
}

// The sphere drops from 288 triangles to 120 and the rounded box from 300 to 108. Box and plane
// have nothing to spare and come back in full.
MeshData MakeCoarseMesh(MeshKind kind) {
    switch (kind) {
        case MeshKind::Sphere:
            return MakeSphere(12, 6);
        case MeshKind::Capsule:
            return MakeCapsule(10, 2);
        case MeshKind::Cylinder:
            return MakeCylinder(10);
        case MeshKind::Cone:
            return MakeCone(10);
        case MeshKind::RoundedBox:
            return MakeRoundedBox(1);
        default:
            return MakeMesh(kind);
    }
}

MeshData MakeShadowMesh(MeshKind kind) {
    switch (kind) {
        case MeshKind::Sphere:
            return MakeSphere(8, 4);
        case MeshKind::Capsule:
            return MakeCapsule(8, 2);
        case MeshKind::Cylinder:
            return MakeCylinder(8);
        case MeshKind::Cone:
            return MakeCone(8);
        // The plain box carries zero corner vectors, so corner rounding has no data to work with
        // here; 12 triangles stand in for 300.
        case MeshKind::RoundedBox:
            return MakeBox();
        default:
            return MakeMesh(kind);
    }
}

MeshData MakeSpeckMesh(MeshKind kind) {
    switch (kind) {
        case MeshKind::Sphere:
            return Icosahedron();
        case MeshKind::Capsule:
            return MakeCapsule(6, 1);
        case MeshKind::Cylinder:
            return MakeCylinder(6);
        case MeshKind::Cone:
            return MakeCone(6);
        // A rounded box becomes a plain box through the shadow choice, while box and plane pass on
        // to MakeMesh.
        default:
            return MakeShadowMesh(kind);
    }
}

// Normals follow the winding, so triangles must already run counter-clockwise seen from outside.
// Vertices sharing an index are smoothed together; duplicates at one position are not, which keeps
// a crease there.
void RecalculateNormals(MeshData& mesh) {
    for (MeshVertex& v : mesh.vertices) {
        v.normal = glm::vec3(0.f);
    }
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::array<std::uint32_t, 3> t = {mesh.indices[i], mesh.indices[i + 1],
                                                mesh.indices[i + 2]};
        // A triangle naming a vertex that does not exist is left out, so it neither reads past the
        // array nor affects other normals.
        if (t[0] >= mesh.vertices.size() || t[1] >= mesh.vertices.size() ||
            t[2] >= mesh.vertices.size()) {
            continue;
        }
        // Left unnormalised on purpose of weighting: the length is twice the area, so a right
        // triangle with legs of 2 counts 4 and one with legs of 1 counts 1.
        const glm::vec3 face =
            glm::cross(mesh.vertices[t[1]].position - mesh.vertices[t[0]].position,
                       mesh.vertices[t[2]].position - mesh.vertices[t[0]].position);
        for (std::uint32_t k : t) {
            mesh.vertices[k].normal += face;
        }
    }
    for (MeshVertex& v : mesh.vertices) {
        const float len = glm::length(v.normal);
        // Vertices in no triangle, or whose faces cancel out, would divide by nearly zero; they
        // get +Y.
        v.normal = len > 1e-12f ? v.normal / len : glm::vec3(0.f, 1.f, 0.f);
    }
}

}  // namespace ff
