#pragma once

#include "engine/core/System.h"

#include <vector>

namespace ff {

class CameraBrain;
class VirtualCamera;
class World;

// Places the real cameras once per frame, after the components' late updates. Constructing it
// adds it to the world (at Phase::LateUpdate, and as a service the cameras find); create it
// after the world and destroy it before.
class CameraSystem : public System {
  public:
    explicit CameraSystem(World& world);
    ~CameraSystem() override;
    CameraSystem(const CameraSystem&) = delete;
    CameraSystem& operator=(const CameraSystem&) = delete;

    void Step(World& world, float deltaTime) override;

    // Called by cameras and brains as they are shown and hidden.
    void Add(VirtualCamera* camera);
    void Remove(VirtualCamera* camera);
    void Add(CameraBrain* brain);
    void Remove(CameraBrain* brain);

  private:
    World& world_;
    std::vector<VirtualCamera*> cameras_;
    std::vector<CameraBrain*> brains_;
    std::vector<CameraBrain*> placing_;
};

}  // namespace ff
