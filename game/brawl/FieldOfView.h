#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/LayerMask.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace ff {
class MeshRenderer;
struct MeshData;
}  // namespace ff

namespace game {

// The result of one ray of a view cone.
struct ViewcastInfor {
    bool hit = false;
    glm::vec3 point{0.f};
    float dst = 0.f;
    float angle = 0.f;
};

// A fighter's field of view drawn as a fan on the floor that stops at obstacles, rebuilt after
// every frame, with its own list of the fighters it sees, searched five times a second.
// Presentation only: no game logic reads the list.
class FieldOfView : public ff::Component {
  public:
    static constexpr float kSearchSeconds = 0.2f;
    static constexpr float kRayTilt = 0.2f;
    static constexpr float kApexHeight = 0.3f;

    float viewRadius = 5.f;
    float viewAngle = 90.f;
    ff::LayerMask targetMask = ff::kAllLayers;
    ff::LayerMask obstacleMask = 0;
    std::vector<ff::Handle<ff::GameObject>> visibleTargets;
    // Rays per degree of cone.
    float meshResolution = 0.2f;
    ff::Handle<ff::MeshRenderer> viewMeshFilter;
    std::shared_ptr<ff::MeshData> mesh;
    // Every ray along the cone's left edge: the cone collapses to a line.
    bool StopDraw = false;
    float originalRadius = 5.f;

    void FindVisibleTarget();
    void DrawFieldOfView();
    ViewcastInfor ViewCast(float globalAngle) const;
    static glm::vec3 DirFromAngle(float angleInDegrees);

    void Start() override;
    void LateUpdate() override;

  private:
    float OwnTurn() const;
};

}  // namespace game
