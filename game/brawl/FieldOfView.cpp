/*
 * Turns a cone of angles into a fan mesh by casting rays against obstacles, and separately keeps a
 * list of visible fighters. `Start` creates the mesh, shares it with the renderer and starts the
 * repeating search. Each `LateUpdate` then rewrites the same mesh object in place, so the renderer
 * is told of the change rather than given a new mesh. `viewRadius` feeds both the rays and the
 * search, and is recomputed from `originalRadius` after each drawing.
 */
#include "game/brawl/FieldOfView.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "game/brawl/FighterSight.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace game {

void FieldOfView::Start() {
    mesh = std::make_shared<ff::MeshData>();
    if (viewMeshFilter) {
        viewMeshFilter->SetCustomMesh(mesh);
    }
    // Keeps the unscaled radius: `LateUpdate` multiplies from this value, so the scale does not
    // compound from frame to frame.
    originalRadius = viewRadius;
    InvokeRepeating(kSearchSeconds, kSearchSeconds, [this] { FindVisibleTarget(); });
}

void FieldOfView::FindVisibleTarget() {
    visibleTargets.clear();
    const SightCone cone{viewRadius, viewAngle, targetMask, obstacleMask};
    for (ff::GameObject* seen : SeenFighters(world(), gameObject(), cone)) {
        visibleTargets.push_back(seen->handle());
    }
}

void FieldOfView::LateUpdate() {
    DrawFieldOfView();
    // Set after the drawing, so a change of scale shows in the next frame's fan. A base radius of
    // 5 at scale 1.2 gives 6.
    viewRadius = originalRadius * transform().localScale().x;
}

float FieldOfView::OwnTurn() const {
    return transform().eulerAngles().y;
}

// Angle 0 points along +z and 90 along +x, the same turn about y that `OwnTurn` reads. The
// constant y part tilts the ray upwards and leaves the vector slightly longer than 1.
glm::vec3 FieldOfView::DirFromAngle(float angleInDegrees) {
    const float a = glm::radians(angleInDegrees);
    return {std::sin(a), kRayTilt, std::cos(a)};
}

ViewcastInfor FieldOfView::ViewCast(float globalAngle) const {
    const glm::vec3 dir = DirFromAngle(globalAngle);
    const glm::vec3 from = transform().position();
    const auto* physics = world().GetService<ff::PhysicsWorld>();
    if (physics != nullptr) {
        if (const auto hit = physics->Raycast(from, dir, viewRadius, obstacleMask, false)) {
            return {true, hit->point, hit->distance, globalAngle};
        }
    }
    return {false, from + dir * viewRadius, viewRadius, globalAngle};
}

void FieldOfView::DrawFieldOfView() {
    if (!mesh) {
        return;
    }
    // With the defaults, 90 degrees at 0.2 rays per degree give 18 rays, 5 degrees apart, hence 19
    // vertices with the apex and 17 triangles. Zero steps leave the apex alone and no triangles.
    const int steps = ff::RoundToInt(viewAngle * meshResolution);
    const float stepSize = StopDraw || steps == 0 ? 0.f : viewAngle / static_cast<float>(steps);
    mesh->vertices.assign(static_cast<std::size_t>(std::max(steps, 0) + 1), {});
    mesh->indices.clear();
    mesh->vertices[0].position = {0.f, kApexHeight, 0.f};
    const float left = OwnTurn() - viewAngle / 2.f;
    for (int i = 0; i < steps; ++i) {
        const ViewcastInfor ray = ViewCast(left + stepSize * static_cast<float>(i));
        // The rays end in world space while the mesh hangs on this transform, so each point is
        // brought back to local space.
        mesh->vertices[static_cast<std::size_t>(i) + 1].position =
            transform().InverseTransformPoint(ray.point);
    }
    for (int i = 0; i + 1 < steps; ++i) {
        const auto a = static_cast<std::uint32_t>(i);
        mesh->indices.insert(mesh->indices.end(), {0u, a + 1, a + 2});
    }
    ff::RecalculateNormals(*mesh);
    if (viewMeshFilter) {
        viewMeshFilter->MarkMeshChanged();
    }
}

}  // namespace game
