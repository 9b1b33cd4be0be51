#pragma once

#include "engine/core/System.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace ff {

class Camera;
class FaceCamera;
class World;

// Turns every enabled FaceCamera to the main camera at the end of the Update phase, each only
// when its turn changes; a still camera costs a loop iteration per object at most. Made after
// its world (it registers as the world's FaceCameraSystem service and Update-phase system) and
// ended before it.
class FaceCameraSystem final : public System {
  public:
    explicit FaceCameraSystem(World& world);
    ~FaceCameraSystem() override;
    FaceCameraSystem(const FaceCameraSystem&) = delete;
    FaceCameraSystem& operator=(const FaceCameraSystem&) = delete;

    void Step(World& world, float deltaTime) override;

    // Called by the components as they are enabled and disabled.
    void Add(FaceCamera* facer);
    void Remove(FaceCamera* facer);

  private:
    void TurnAlongView(const glm::quat& facing, bool cameraTurned);
    void TurnAtCamera(glm::vec3 cameraPosition, bool cameraMoved);

    World& world_;
    std::vector<FaceCamera*> alongView_;
    std::vector<FaceCamera*> atCamera_;
    std::vector<FaceCamera*> fresh_;  // along the view, not turned yet
    const Camera* camera_ = nullptr;
    std::uint32_t cameraSeen_ = 0;
    glm::quat facing_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace ff
