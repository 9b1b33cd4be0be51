/*
 * Turns level triangles into a walkable polygon mesh with Recast and answers position, path and
 * random-point queries on it with Detour. Build checks its input, runs the Recast stages in a
 * fixed order and packs the result into one Detour tile; FromTile starts from tile bytes instead
 * and checks them before Detour reads them. Both end in FromOwnedTile, which sets up the mesh, the
 * query object and the running area totals that RandomPoint draws from. The queries first snap a
 * point to a polygon through Nearest or NearestUnbounded, then work from that polygon's reference.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/Random.h"
#include "engine/navigation/NavMeshImpl.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

namespace ff {

namespace {

// Ptr passes the address of x and lets the libraries read y and z behind it, so a vec3 with
// padding would corrupt every vertex.
static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "vertices are handed over as floats");

// The longest corridor findPath may return. A longer route is cut off here, so its last polygon is
// not the goal and CalculatePath reports it as partial.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
constexpr int kMaxSearchNodes = 2048;
// Beyond this the temporary height field of a single tile gets too big for a scene load.
constexpr long long kMaxGridCells = 2048LL * 2048LL;
// Detour's filter passes a polygon only if it shares a flag with the filter, so a polygon left
// with flags 0 is never found or crossed.
constexpr unsigned short kWalkableFlag = 1;
constexpr float kDistanceSlack = 1e-4f;
// Neighbouring regions smaller than this (square units) are merged into one.
constexpr float kMergeRegionArea = 16.f;

// Recast objects come from Recast's own allocator and must go back through the matching free
// function; the pointer type picks the overload.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

const float* Ptr(const glm::vec3& v) {
    return &v.x;
}
float* Ptr(glm::vec3& v) {
    return &v.x;
}

// Calls f(ref, poly) for every ground polygon overlapping a search box.
template <typename F>
class PolyVisitor final : public dtPolyQuery {
  public:
    explicit PolyVisitor(F f) : f_(std::move(f)) {}
    // Detour may deliver the polygons of one search in several batches, so whatever f collects has
    // to live outside this call. Off-mesh links are dropped because they have no surface to stand
    // on.
    void process(const dtMeshTile* /*tile*/, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            if (polys[i]->getType() == DT_POLYTYPE_GROUND) {
                f_(refs[i]);
            }
        }
    }

  private:
    F f_;
};

// Returns the first problem found, or an empty string when the settings can be used. The finite
// test also turns away NaN and infinity, and the two cell sizes must be above zero because Build
// divides by them.
std::string CheckSettings(const NavMeshBuildSettings& s) {
    const auto positive = [](float v) { return std::isfinite(v) && v > 0.f; };
    const auto nonNegative = [](float v) { return std::isfinite(v) && v >= 0.f; };
    if (!positive(s.cellSize)) {
        return "cellSize must be positive";
    }
    if (!positive(s.cellHeight)) {
        return "cellHeight must be positive";
    }
    if (!nonNegative(s.agentRadius)) {
        return "agentRadius must not be negative";
    }
    if (!positive(s.agentHeight)) {
        return "agentHeight must be positive";
    }
    if (!nonNegative(s.agentMaxClimb)) {
        return "agentMaxClimb must not be negative";
    }
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well. At
    // 90 degrees the cosine used in Build would be about 0 and walls would count as ground.
    if (!(s.agentMaxSlope >= 0.f && s.agentMaxSlope < 90.f)) {
        return "agentMaxSlope must lie in [0, 90)";
    }
    if (!nonNegative(s.minRegionArea)) {
        return "minRegionArea must not be negative";
    }
    if (!nonNegative(s.maxEdgeLength)) {
        return "maxEdgeLength must not be negative";
    }
    return {};
}

std::string CheckGeometry(const NavGeometry& g) {
    if (g.indices.size() % 3 != 0) {
        return "index count " + std::to_string(g.indices.size()) + " is not a multiple of 3";
    }
    if (g.surfaces.size() != g.indices.size() / 3) {
        return std::to_string(g.surfaces.size()) + " surface kinds for " +
               std::to_string(g.indices.size() / 3) + " triangles";
    }
    // Recast and Detour count in int, and Build casts these sizes and copies the indices to int on
    // the strength of this check.
    if (g.vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        g.surfaces.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return "too many vertices or triangles";
    }
    // Only vertices that a triangle uses are looked at. A stray unused vertex does no harm, since
    // the bounds in Build are taken from triangles too.
    for (std::size_t i = 0; i < g.indices.size(); ++i) {
        if (g.indices[i] >= g.vertices.size()) {
            return "triangle " + std::to_string(i / 3) + " uses vertex " +
                   std::to_string(g.indices[i]) + " of " + std::to_string(g.vertices.size());
        }
        const glm::vec3& v = g.vertices[g.indices[i]];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            return "triangle " + std::to_string(i / 3) + " has a vertex that is not finite";
        }
    }
    return {};
}

// Where each table of a tile starts, in the order Detour lays them out after the header, and
// where the tile ends.
struct TileTables {
    std::size_t verts = 0;
    std::size_t polys = 0;
    std::size_t details = 0;
    std::size_t detailVerts = 0;
    std::size_t detailTris = 0;
    std::size_t nodes = 0;
    std::size_t cons = 0;
    std::size_t end = 0;
};

// Adds up the table sizes in order, each rounded up to a multiple of 4 bytes as Detour does: 13
// bytes take 16. The counts must already be known to be non-negative and small enough for int.
TileTables TablesOf(const dtMeshHeader& h) {
    const auto size = [](std::size_t bytes) {
        return static_cast<std::size_t>(dtAlign4(static_cast<int>(bytes)));
    };
    const auto n = [](int c) { return static_cast<std::size_t>(c); };
    TileTables t;
    t.verts = size(sizeof(dtMeshHeader));
    t.polys = t.verts + size(sizeof(float) * 3 * n(h.vertCount));
    // The link table sits between the polygons and the details. It gets no offset of its own
    // because Detour fills it when the tile is loaded, so only its size matters here.
    t.details =
        t.polys + size(sizeof(dtPoly) * n(h.polyCount)) + size(sizeof(dtLink) * n(h.maxLinkCount));
    t.detailVerts = t.details + size(sizeof(dtPolyDetail) * n(h.detailMeshCount));
    t.detailTris = t.detailVerts + size(sizeof(float) * 3 * n(h.detailVertCount));
    t.nodes = t.detailTris + size(4 * n(h.detailTriCount));
    t.cons = t.nodes + size(sizeof(dtBVNode) * n(h.bvNodeCount));
    t.end = t.cons + size(sizeof(dtOffMeshConnection) * n(h.offMeshConCount));
    return t;
}

// An element of a tile's table, copied out: the bytes of a file need not be aligned.
template <typename T>
T TileItem(std::span<const unsigned char> tile, std::size_t offset, int index) {
    T item;
    std::memcpy(&item, tile.data() + offset + sizeof(T) * static_cast<std::size_t>(index),
                sizeof item);
    return item;
}

// Within 100 km of the origin: squared distances between corners then stay finite, which
// Detour's nearest-edge searches need to find any edge at all.
bool Near(float c) {
    constexpr float kReach = 1e5f;
    // A comparison with NaN is false, so NaN fails this test along with infinity and far-off
    // values.
    return std::abs(c) <= kReach;
}

bool NearCorners(std::span<const unsigned char> tile, std::size_t offset, int count) {
    for (int i = 0; i < count; ++i) {
        const auto v = TileItem<std::array<float, 3>>(tile, offset, i);
        if (!std::all_of(v.begin(), v.end(), Near)) {
            return false;
        }
    }
    return true;
}

std::string CheckTileHeader(const dtMeshHeader& h) {
    if (h.offMeshBase < 0 || h.offMeshBase > h.polyCount) {
        return "the tile's off-mesh links start past its polygons";
    }
    // Detour ends its list of free links at the last one, which must be there.
    if (h.maxLinkCount < 1) {
        return "the tile has no room for links";
    }
    // The bounds size every search for the nearest point; the factor scales the tree's boxes.
    for (int k = 0; k < 3; ++k) {
        // The negated comparison catches a box turned inside out; a box with no thickness on an
        // axis is accepted.
        if (!Near(h.bmin[k]) || !Near(h.bmax[k]) || !(h.bmin[k] <= h.bmax[k])) {
            return "the tile's bounds are not a box near the level";
        }
    }
    if (!std::isfinite(h.bvQuantFactor) || h.bvQuantFactor <= 0.f) {
        return "the tile's bounds are not a box near the level";
    }
    return {};
}

// Returns what is wrong with one polygon, or an empty string. CheckDetail relies on the corner
// count having passed here.
std::string CheckPolygon(const dtPoly& p, int index, const dtMeshHeader& h) {
    const std::string which = "polygon " + std::to_string(index);
    const bool offMesh = p.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
    if (p.getType() != DT_POLYTYPE_GROUND && !offMesh) {
        return which + " is of no known kind";
    }
    // The corner and neighbour arrays have DT_VERTS_PER_POLYGON entries, so the count is checked
    // before the loop below indexes them. An off-mesh link has just its two end points.
    if (offMesh ? p.vertCount != 2 : (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON)) {
        return which + " has " + std::to_string(p.vertCount) + " corners";
    }
    for (int j = 0; j < p.vertCount; ++j) {
        // A neighbour is stored as its index plus one, with 0 for no neighbour. In a tile of 10
        // polygons the value 10 means polygon 9 and is allowed, while 11 is outside. With
        // DT_EXT_LINK set the value names a side of the tile, not a polygon.
        const bool outside = (p.neis[j] & DT_EXT_LINK) == 0 && p.neis[j] > h.polyCount;
        if (p.verts[j] >= h.vertCount || outside) {
            return which + " refers past the tile's tables";
        }
    }
    return {};
}

std::string CheckDetail(std::span<const unsigned char> tile, const TileTables& at, const dtPoly& p,
                        int index, const dtMeshHeader& h) {
    const std::string which = "the detail of polygon " + std::to_string(index);
    if (index >= h.detailMeshCount) {
        return which + " is missing";
    }
    // Detour's height lookup falls back on the triangles' nearest edge, and has none without one.
    const auto d = TileItem<dtPolyDetail>(tile, at.details, index);
    if (d.triCount == 0) {
        return which + " has no triangle";
    }
    // The sums are made in size_t, so where that is 64 bits wide a base near the 32-bit limit
    // cannot wrap round to a small number and pass.
    if (std::size_t{d.vertBase} + d.vertCount > static_cast<std::size_t>(h.detailVertCount) ||
        std::size_t{d.triBase} + d.triCount > static_cast<std::size_t>(h.detailTriCount)) {
        return which + " refers past the tile's tables";
    }
    bool outline = false;
    for (int t = 0; t < d.triCount; ++t) {
        const auto corners = TileItem<std::array<unsigned char, 4>>(
            tile, at.detailTris, static_cast<int>(d.triBase) + t);
        for (int k = 0; k < 3; ++k) {
            // Corner numbers count the polygon's own corners first and its extra detail vertices
            // after them. With 5 corners and 3 detail vertices, 0 to 4 and 5 to 7 are valid and 8
            // is refused.
            if (corners[k] >= p.vertCount + d.vertCount) {
                return which + " has a triangle with a corner it does not hold";
            }
            // The fourth byte of a detail triangle packs the flags of its three edges. One outline
            // edge anywhere in the polygon is enough.
            outline = outline || (dtGetDetailTriEdgeFlags(corners[3], k) & DT_DETAIL_EDGE_BOUNDARY);
        }
    }
    // The nearest point on a polygon is looked for along the edges of its outline.
    if (!outline) {
        return which + " has no edge on its outline";
    }
    return {};
}

std::string CheckPolygons(std::span<const unsigned char> tile, const TileTables& at,
                          const dtMeshHeader& h) {
    for (int i = 0; i < h.polyCount; ++i) {
        const auto p = TileItem<dtPoly>(tile, at.polys, i);
        std::string e = CheckPolygon(p, i, h);
        // Detail is checked only once the polygon itself has passed, because its corner count is
        // used there. Off-mesh links have no detail mesh to look at.
        if (e.empty() && p.getType() == DT_POLYTYPE_GROUND) {
            e = CheckDetail(tile, at, p, i, h);
        }
        if (!e.empty()) {
            return e;
        }
    }
    return {};
}

std::string CheckLinks(std::span<const unsigned char> tile, const TileTables& at,
                       const dtMeshHeader& h) {
    for (int i = 0; i < h.bvNodeCount; ++i) {
        // A leaf names its polygon; any other node jumps ahead by the negated index.
        const std::int64_t index = TileItem<dtBVNode>(tile, at.nodes, i).i;
        // Jumping exactly to the end of the table is how a walk of the tree finishes. At node 3 of
        // 10, -7 lands on 10 and is allowed, while -8 is refused. The 64-bit index lets even the
        // lowest int be negated.
        if (index >= 0 ? index >= h.polyCount : -index > h.bvNodeCount - i) {
            return "bounding-volume node " + std::to_string(i) + " refers past the tile's tables";
        }
    }
    for (int i = 0; i < h.offMeshConCount; ++i) {
        if (TileItem<dtOffMeshConnection>(tile, at.cons, i).poly >= h.polyCount) {
            return "off-mesh link " + std::to_string(i) + " refers past the tile's polygons";
        }
    }
    return {};
}

// Detour follows the indices inside a tile without checking them: each polygon's corners and
// neighbours, its detail triangles, the bounding-volume tree's jumps and the off-mesh links'
// polygons must stay within their tables, and every corner must be a point near the level.
std::string CheckTileContents(std::span<const unsigned char> tile, const TileTables& at,
                              const dtMeshHeader& h) {
    if (std::string e = CheckTileHeader(h); !e.empty()) {
        return e;
    }
    // Detail vertices have their own table and feed the height and nearest-point lookups, so they
    // need the same limit as the polygon corners.
    if (!NearCorners(tile, at.verts, h.vertCount) ||
        !NearCorners(tile, at.detailVerts, h.detailVertCount)) {
        return "the tile has a corner that is not a point near the level";
    }
    if (std::string e = CheckPolygons(tile, at, h); !e.empty()) {
        return e;
    }
    return CheckLinks(tile, at, h);
}

// Detour reads a tile by the counts in its header without checking them against its size;
// a tile read back is checked here first.
std::string CheckTileLayout(std::span<const unsigned char> tile) {
    dtMeshHeader h;
    if (tile.size() < sizeof h) {
        return "the tile is shorter than its header";
    }
    std::memcpy(&h, tile.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) {
        return "the tile is not one of this Detour version";
    }
    const auto counts = {h.vertCount,       h.polyCount,      h.maxLinkCount, h.detailMeshCount,
                         h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    // The cap keeps each table's byte size within the int that dtAlign4 takes: 1 << 24 elements of
    // 100 bytes would be about 1.68 billion, still below the int limit of about 2.15 billion.
    if (std::any_of(counts.begin(), counts.end(), [](int c) { return c < 0 || c > (1 << 24); })) {
        return "the tile's header counts are out of range";
    }
    const TileTables at = TablesOf(h);
    // An exact match is required, so a cut-off or padded tile is refused. It also puts every table
    // inside the span, which the element reads in CheckTileContents depend on.
    if (at.end != tile.size()) {
        return "the tile's size does not match its header";
    }
    return CheckTileContents(tile, at, h);
}

// Splits the polygon into a fan around its first corner and sums the triangles as seen from above.
// dtTriArea2D leaves out the factor of one half, so a 1 by 1 square gives 2; RandomPoint needs
// only the proportions between polygons.
float PolygonArea(const dtMeshTile& tile, const dtPoly& poly) {
    float area = 0.f;
    const float* a = &tile.verts[poly.verts[0] * 3];
    for (int j = 2; j < poly.vertCount; ++j) {
        const float* b = &tile.verts[poly.verts[j - 1] * 3];
        const float* c = &tile.verts[poly.verts[j] * 3];
        area += std::abs(dtTriArea2D(a, b, c));
    }
    return area;
}

}  // namespace

std::optional<NavMesh::Impl::Hit> NavMesh::Impl::Nearest(glm::vec3 point, float maxDistance) const {
    // Refuses a negative distance and NaN alike.
    if (!(maxDistance >= 0.f)) {
        return std::nullopt;
    }
    std::optional<Hit> best;
    // A little slack so ground exactly at the limit is not lost to rounding.
    const float limit = maxDistance + kDistanceSlack;
    // Starting at the squared limit makes the first hit obey the distance limit too, and each hit
    // then tightens it. The search box below reaches further at its corners than the limit does,
    // so the box alone would let in points that are too far.
    float bestSq = limit * limit;
    PolyVisitor visit([&](dtPolyRef ref) {
        glm::vec3 closest;
        if (dtStatusFailed(query->closestPointOnPoly(ref, Ptr(point), Ptr(closest), nullptr))) {
            return;
        }
        const glm::vec3 d = closest - point;
        const float distSq = glm::dot(d, d);
        if (distSq <= bestSq) {
            bestSq = distSq;
            best = Hit{ref, closest, 0.f};
        }
    });
    // A box with this half size holds the whole sphere of radius limit, so no polygon with a point
    // in range is missed.
    const glm::vec3 extents(limit);
    query->queryPolygons(Ptr(point), Ptr(extents), &filter, &visit);
    if (best) {
        best->distance = std::sqrt(bestSq);
    }
    return best;
}

// Searches with a growing distance so that a point near the mesh costs only a small query. The
// first hit is already the nearest one: Nearest compares true distances, and anything closer would
// have been inside the same limit.
std::optional<NavMesh::Impl::Hit> NavMesh::Impl::NearestUnbounded(glm::vec3 point) const {
    // Every mesh point lies within the distance to the farthest corner of the bounds.
    const glm::vec3 far = glm::max(glm::abs(point - boundsMin), glm::abs(point - boundsMax));
    const float reach = glm::length(far) + 1.f;
    // With a reach of 30 the distances tried are 1, 4, 16 and 30. The last one covers the whole
    // bounds, so finding nothing there means there is no ground to find.
    for (float extent = 1.f;; extent *= 4.f) {
        const float e = std::min(extent, reach);
        if (auto hit = Nearest(point, e)) {
            return hit;
        }
        if (e >= reach) {
            return std::nullopt;
        }
    }
}

// Walks from one point towards another over connected polygons, sliding along the mesh border
// instead of crossing it. Returns from unchanged when it is not near the mesh or when Detour
// cannot make the move.
glm::vec3 NavMesh::Impl::MoveAlong(glm::vec3 from, glm::vec3 to) const {
    // An agent's height between two corners of its route may stand a little off the surface.
    constexpr float kOnMeshWithin = 0.5f;
    const auto start = Nearest(from, kOnMeshWithin);
    if (!start) {
        return from;
    }
    constexpr int kMaxVisited = 16;
    std::array<dtPolyRef, kMaxVisited> visited;
    int count = 0;
    glm::vec3 end = from;
    if (dtStatusFailed(query->moveAlongSurface(start->ref, Ptr(start->point), Ptr(to), &filter,
                                               Ptr(end), visited.data(), &count, kMaxVisited)) ||
        count == 0) {
        return from;
    }
    // moveAlongSurface does not settle its result on the surface, so the height is read from the
    // last polygon visited. If that lookup fails, the height Detour returned is kept.
    float height = end.y;
    if (dtStatusSucceed(query->getPolyHeight(visited[count - 1], Ptr(end), &height))) {
        end.y = height;
    }
    return end;
}

// Pulls the corridor of polygons tight into the corner points of the shortest line through it,
// including both ends. On failure it returns false and leaves corners as they were.
bool NavMesh::Impl::StraightPath(glm::vec3 from, glm::vec3 to, const dtPolyRef* corridor, int count,
                                 std::vector<glm::vec3>& corners) const {
    std::array<glm::vec3, kMaxCorners> points;
    int n = 0;
    const dtStatus status = query->findStraightPath(
        Ptr(from), Ptr(to), corridor, count, Ptr(points[0]), nullptr, nullptr, &n, kMaxCorners);
    if (dtStatusFailed(status) || n == 0) {
        return false;
    }
    corners.assign(points.begin(), points.begin() + n);
    return true;
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    // Meshes are built on loading threads too.
    static std::atomic<std::uint64_t> made{0};
    // The atomic increment gives each mesh its own number, starting at 1, even when several
    // threads construct meshes at once.
    serial_ = ++made;
}

NavMesh::~NavMesh() = default;

// Rasterizes the triangles into a height field, keeps the parts an agent fits on, traces these
// into polygons and packs them into a tile. Each stage reads the one before it, and the first
// failure returns a message with no mesh.
NavMeshBuildResult NavMesh::Build(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                                  std::string_view source) {
    const auto fail = [&](const std::string& what) {
        return NavMeshBuildResult{
            nullptr, "navigation mesh for " + std::string(source) + ": " + what, {}};
    };
    if (std::string e = CheckSettings(settings); !e.empty()) {
        return fail(e);
    }
    if (std::string e = CheckGeometry(geometry); !e.empty()) {
        return fail(e);
    }

    // Ground faces are walkable when flat enough, whichever way they are wound.
    const float minUp = std::cos(glm::radians(settings.agentMaxSlope));
    const int triangleCount = static_cast<int>(geometry.surfaces.size());
    // Obstacles and steep faces keep the null area. They are still rasterized below, so they take
    // up space and block the ground without offering any.
    std::vector<unsigned char> areas(geometry.surfaces.size(), RC_NULL_AREA);
    std::vector<int> triangles(geometry.indices.begin(), geometry.indices.end());
    glm::vec3 bmin(std::numeric_limits<float>::max());
    glm::vec3 bmax(std::numeric_limits<float>::lowest());
    int walkable = 0;
    for (int t = 0; t < triangleCount; ++t) {
        const glm::vec3& a = geometry.vertices[geometry.indices[3 * t]];
        const glm::vec3& b = geometry.vertices[geometry.indices[3 * t + 1]];
        const glm::vec3& c = geometry.vertices[geometry.indices[3 * t + 2]];
        bmin = glm::min(bmin, glm::min(a, glm::min(b, c)));
        bmax = glm::max(bmax, glm::max(a, glm::max(b, c)));
        if (geometry.surfaces[t] != NavSurface::Walkable) {
            continue;
        }
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        // Multiplying by the length avoids a division, and the first test drops triangles with no
        // area, whose normal has no direction.
        if (len > 0.f && std::abs(n.y) >= minUp * len) {
            areas[t] = RC_WALKABLE_AREA;
            ++walkable;
        }
    }
    // Also stops empty geometry here, before its untouched bounds or the address of its first
    // vertex are used.
    if (walkable == 0) {
        return fail("no walkable geometry");
    }

    const float cs = settings.cellSize;
    const float ch = settings.cellHeight;
    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the grid never grants an agent more
    // than the settings do. With cells 0.3 high, a height of 2 takes 7 cells and a climb of 0.4
    // takes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(settings.maxEdgeLength / cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are counted in cells: with cellSize 0.25, a minimum of 2 square units becomes 2 /
    // 0.0625 = 32 cells.
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cs * cs));
    cfg.mergeRegionArea = static_cast<int>(kMergeRegionArea / (cs * cs));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = 6.f * cs;
    cfg.detailSampleMaxError = ch;
    // Ground rasterizes to the top of the cell it falls in. Heights on the cell grid land
    // mid-cell and come out half a cell high; the finished mesh is lowered by that much, so
    // such ground is matched exactly and any other within half a cell.
    bmin.y = (std::floor(bmin.y / ch) - 1.5f) * ch;
    std::copy(Ptr(bmin), Ptr(bmin) + 3, cfg.bmin);
    std::copy(Ptr(bmax), Ptr(bmax) + 3, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cs, &cfg.width, &cfg.height);
    // Multiplied as long long because the product of two int sides could overflow. At cellSize
    // 0.25 the limit allows a ground of 512 by 512 units.
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxGridCells) {
        return fail("the ground is too large for cellSize " + std::to_string(cs));
    }

    rcContext ctx(false);
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cs, ch)) {
        return fail("out of memory for the height field");
    }
    if (!rcRasterizeTriangles(&ctx, Ptr(geometry.vertices[0]),
                              static_cast<int>(geometry.vertices.size()), triangles.data(),
                              areas.data(), triangleCount, *solid, cfg.walkableClimb)) {
        return fail("could not rasterize the geometry");
    }
    // The order matters. This filter makes low obstacle tops within climbing height walkable
    // again, and the next two then take away ledges and places without headroom, including any it
    // has just restored.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        return fail("could not compact the height field");
    }
    // The compact field holds all that the later stages need, so the larger temporary is released
    // early.
    solid.reset();
    // Shrinking the ground by the agent's radius lets paths treat the agent as a point. It has to
    // come before the distance field, which in turn must exist before rcBuildRegions can grow
    // regions from it.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return fail("could not partition the walkable area");
    }
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return fail("could not trace the walkable outlines");
    }
    RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
        return fail("could not build polygons");
    }
    if (pmesh->npolys == 0) {
        return fail("no walkable area is left once agent radius " +
                    std::to_string(settings.agentRadius) + " and height " +
                    std::to_string(settings.agentHeight) + " are cleared");
    }
    RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh)) {
        return fail("could not build the height detail");
    }
    // The flag is derived from the Recast area before that area is overwritten with 0, so these
    // two lines cannot be swapped.
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
        pmesh->areas[i] = 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes these three in world units, unlike the cell counts given to Recast above.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    // With cellHeight 0.2, ground at 0 lies 1.5 cells above a grid floor of -0.3, rasterizes to
    // the top of the second cell at 0.1 and is lowered by 0.1 back to 0. Detail vertices are in
    // world space and move one by one, while polygon corners are stored relative to the bounds and
    // move with them.
    const float lower = 0.5f * ch;
    for (int i = 0; i < dmesh->nverts; ++i) {
        dmesh->verts[3 * i + 1] -= lower;
    }
    std::copy(pmesh->bmin, pmesh->bmin + 3, params.bmin);
    std::copy(pmesh->bmax, pmesh->bmax + 3, params.bmax);
    params.bmin[1] -= lower;
    params.bmax[1] -= lower;
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        return fail("the walkable area has too many polygons for one tile");
    }
    // Copied before FromOwnedTile takes the buffer over: Detour writes links into its tile while
    // loading and frees it with the mesh. These untouched bytes are in the form FromTile accepts.
    std::vector<unsigned char> kept(data, data + dataSize);
    NavMeshBuildResult result = FromOwnedTile(data, dataSize, settings, source);
    if (result.ok()) {
        result.tile = std::move(kept);
    }
    return result;
}

// Makes a mesh from tile bytes without running Recast. The caller keeps its span, and the result's
// own tile stays empty.
NavMeshBuildResult NavMesh::FromTile(std::span<const unsigned char> tile,
                                     const NavMeshBuildSettings& settings,
                                     std::string_view source) {
    const std::string prefix = "navigation mesh for " + std::string(source) + ": ";
    if (std::string e = CheckTileLayout(tile); !e.empty()) {
        return NavMeshBuildResult{nullptr, prefix + e, {}};
    }
    // The mesh will release this buffer with dtFree, so it has to come from dtAlloc.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    if (data == nullptr) {
        return NavMeshBuildResult{nullptr, prefix + "out of memory for the polygons", {}};
    }
    std::copy(tile.begin(), tile.end(), data);
    return FromOwnedTile(data, static_cast<int>(tile.size()), settings, source);
}

// Takes ownership of data, which must come from dtAlloc, whether it succeeds or fails. It does not
// check the contents; that is up to the caller.
NavMeshBuildResult NavMesh::FromOwnedTile(unsigned char* data, int dataSize,
                                          const NavMeshBuildSettings& settings,
                                          std::string_view source) {
    const auto fail = [&](const std::string& what) {
        return NavMeshBuildResult{
            nullptr, "navigation mesh for " + std::string(source) + ": " + what, {}};
    };
    auto impl = std::make_unique<Impl>();
    impl->settings = settings;
    impl->source = std::string(source);
    impl->mesh.reset(dtAllocNavMesh());
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        // A mesh that failed to load has not taken the buffer, so it is freed here. Once init
        // succeeds, DT_TILE_FREE_DATA makes the mesh its owner, and the later failure return must
        // not free it again.
        dtFree(data);
        return fail("could not load the polygons");
    }
    impl->query.reset(dtAllocNavMeshQuery());
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh.get(), kMaxSearchNodes))) {
        return fail("could not set up the path search");
    }

    const dtNavMesh& nav = *impl->mesh;
    const dtMeshTile* tile = nav.getTile(0);
    std::copy(tile->header->bmin, tile->header->bmin + 3, Ptr(impl->boundsMin));
    std::copy(tile->header->bmax, tile->header->bmax + 3, Ptr(impl->boundsMax));
    const dtPolyRef base = nav.getPolyRefBase(tile);
    float total = 0.f;
    // Stores a running total beside each ground polygon: areas 2, 6 and 2 become 2, 8 and 10. Both
    // vectors grow together, so one index serves for both.
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        if (poly.getType() != DT_POLYTYPE_GROUND) {
            continue;
        }
        total += PolygonArea(*tile, poly);
        impl->polys.push_back(base | static_cast<dtPolyRef>(i));
        impl->cumulativeArea.push_back(total);
    }
    return NavMeshBuildResult{std::shared_ptr<NavMesh>(new NavMesh(std::move(impl))), {}, {}};
}

std::optional<glm::vec3> NavMesh::SamplePosition(glm::vec3 point, float maxDistance) const {
    if (auto hit = impl_->Nearest(point, maxDistance)) {
        return hit->point;
    }
    return std::nullopt;
}

std::optional<glm::vec3> NavMesh::FindNearest(glm::vec3 point) const {
    if (auto hit = impl_->NearestUnbounded(point)) {
        return hit->point;
    }
    return std::nullopt;
}

// Asks whether the point lies directly above or below a polygon with a height difference within
// the tolerance. Unlike SamplePosition, it does not accept a point that is merely close to the
// side of the mesh.
bool NavMesh::IsOnMesh(glm::vec3 point, float tolerance) const {
    bool on = false;
    PolyVisitor visit([&](dtPolyRef ref) {
        float height = 0.f;
        if (!on && dtStatusSucceed(impl_->query->getPolyHeight(ref, Ptr(point), &height))) {
            on = std::abs(height - point.y) <= tolerance;
        }
    });
    // The box is a thin column through the point. Clamping keeps it from turning inside out for a
    // negative tolerance, for which the height test above then answers false.
    const glm::vec3 extents(1e-3f, std::max(tolerance, 0.f), 1e-3f);
    impl_->query->queryPolygons(Ptr(point), Ptr(extents), &impl_->filter, &visit);
    return on;
}

NavPath NavMesh::CalculatePath(glm::vec3 from, glm::vec3 to, float snapDistance) const {
    NavPath path;
    CalculatePath(from, to, path, snapDistance);
    return path;
}

// Reuses the caller's corner storage. The path is reset first, so each early return leaves status
// None and no corners.
void NavMesh::CalculatePath(glm::vec3 from, glm::vec3 to, NavPath& path, float snapDistance) const {
    path.status = NavPathStatus::None;
    path.corners.clear();
    const auto start = impl_->Nearest(from, snapDistance);
    if (!start) {
        return;
    }
    auto end = impl_->Nearest(to, snapDistance);
    const bool endOnMesh = end.has_value();
    if (!end) {
        // A goal off the mesh is replaced by the nearest ground at any distance, and the path can
        // then be Partial at best. The start search has already shown that there is ground to
        // find.
        end = impl_->NearestUnbounded(to);
    }
    std::array<dtPolyRef, kMaxPathPolys> corridor;
    int count = 0;
    const dtStatus status =
        impl_->query->findPath(start->ref, end->ref, Ptr(start->point), Ptr(end->point),
                               &impl_->filter, corridor.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) {
        return;
    }
    // findPath also succeeds when the goal is cut off, ending its corridor at the polygon it found
    // closest to the goal.
    const bool reached = corridor[count - 1] == end->ref;
    glm::vec3 target = end->point;
    if (!reached) {
        // The end point must lie in the corridor's last polygon, so the goal is pulled to the
        // closest point there.
        impl_->query->closestPointOnPoly(corridor[count - 1], Ptr(end->point), Ptr(target),
                                         nullptr);
    }
    if (!impl_->StraightPath(start->point, target, corridor.data(), count, path.corners)) {
        return;
    }
    path.status = reached && endOnMesh ? NavPathStatus::Complete : NavPathStatus::Partial;
}

// Picks a polygon in proportion to its area, then a point inside it. It draws three values in a
// fixed order, so adding or reordering draws changes the points that a given random sequence
// yields.
std::optional<glm::vec3> NavMesh::RandomPoint(Random& random) const {
    if (impl_->polys.empty()) {
        return std::nullopt;
    }
    const float pick = random.Value() * impl_->cumulativeArea.back();
    // Finds the first total that is not below the pick. With totals 2, 8 and 10, a draw of 0.5
    // gives 5 and lands on index 1, the polygon of area 6.
    const auto it =
        std::lower_bound(impl_->cumulativeArea.begin(), impl_->cumulativeArea.end(), pick);
    // Guards against a pick that rounds past the last total, where lower_bound returns the end.
    const auto index = std::min<std::size_t>(
        static_cast<std::size_t>(it - impl_->cumulativeArea.begin()), impl_->polys.size() - 1);
    const dtPolyRef ref = impl_->polys[index];
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    // This lookup skips validation, which is allowed because the references were made from this
    // mesh's own tile in FromOwnedTile.
    impl_->mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    std::array<float, DT_VERTS_PER_POLYGON * 3> verts;
    std::array<float, DT_VERTS_PER_POLYGON> triAreas;
    // Gathers the corners into one run, since the tile stores them by index and the sampling call
    // wants them side by side.
    for (int j = 0; j < poly->vertCount; ++j) {
        std::copy_n(&tile->verts[poly->verts[j] * 3], 3, &verts[static_cast<std::size_t>(j) * 3]);
    }
    const float s = random.Value();
    const float t = random.Value();
    glm::vec3 point;
    dtRandomPointInConvexPoly(verts.data(), poly->vertCount, triAreas.data(), s, t, Ptr(point));
    // The flat polygon only approximates the ground, so the height comes from the detail mesh,
    // with the sampled height as fallback.
    float height = point.y;
    if (dtStatusSucceed(impl_->query->getPolyHeight(ref, Ptr(point), &height))) {
        point.y = height;
    }
    return point;
}

// Counts ground polygons only, as off-mesh links are left out when the list is filled.
int NavMesh::polygonCount() const {
    return static_cast<int>(impl_->polys.size());
}

const NavMeshBuildSettings& NavMesh::settings() const {
    return impl_->settings;
}

const std::string& NavMesh::source() const {
    return impl_->source;
}

}  // namespace ff
