#pragma once

// Internal to engine/navigation: the library objects behind NavMesh.

#include "engine/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <optional>
#include <vector>

namespace ff {

struct NavMesh::Impl {
    struct Deleter {
        void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
        void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    };

    // A point on a polygon of the mesh.
    struct Hit {
        dtPolyRef ref = 0;
        glm::vec3 point{0.f};
        float distance = 0.f;
    };

    NavMeshBuildSettings settings;
    std::string source;
    std::unique_ptr<dtNavMesh, Deleter> mesh;
    std::unique_ptr<dtNavMeshQuery, Deleter> query;
    dtQueryFilter filter;
    glm::vec3 boundsMin{0.f};
    glm::vec3 boundsMax{0.f};
    // Polygons with their running area total, for uniform random points.
    std::vector<dtPolyRef> polys;
    std::vector<float> cumulativeArea;

    // The nearest polygon point within maxDistance (3D) of the point.
    std::optional<Hit> Nearest(glm::vec3 point, float maxDistance) const;
    // The nearest at any distance: the search box grows until the best point found lies
    // inside it, so nothing outside can be closer.
    std::optional<Hit> NearestUnbounded(glm::vec3 point) const;
    // Where a walk from `from` (on the mesh) straight towards `to` ends, sliding along the
    // mesh's edges; `from` itself when no mesh lies within half a unit of it.
    glm::vec3 MoveAlong(glm::vec3 from, glm::vec3 to) const;
    // Corner points of the route through the polygon corridor; false when the corridor is
    // empty or too long to straighten.
    bool StraightPath(glm::vec3 from, glm::vec3 to, const dtPolyRef* corridor, int count,
                      std::vector<glm::vec3>& corners) const;
};

}  // namespace ff
