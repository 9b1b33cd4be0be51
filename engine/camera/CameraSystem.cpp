#include "engine/camera/CameraSystem.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"

#include <algorithm>

namespace ff {

CameraSystem::CameraSystem(World& world) : world_(world) {
    // Cameras shown before the system existed.
    for (VirtualCamera* c : world.FindObjectsOfType<VirtualCamera>()) {
        if (c->isActiveAndEnabled()) {
            cameras_.push_back(c);
        }
    }
    for (CameraBrain* b : world.FindObjectsOfType<CameraBrain>()) {
        if (b->isActiveAndEnabled()) {
            brains_.push_back(b);
        }
    }
    world.AddSystem(Phase::LateUpdate, this);
    world.SetService<CameraSystem>(this);
}

CameraSystem::~CameraSystem() {
    world_.RemoveSystem(this);
    if (world_.GetService<CameraSystem>() == this) {
        world_.SetService<CameraSystem>(nullptr);
    }
}

void CameraSystem::Step(World& /*world*/, float deltaTime) {
    // A brain's placement touches only its own object; copy in case a camera hook runs (into
    // storage kept from frame to frame).
    placing_.assign(brains_.begin(), brains_.end());
    for (CameraBrain* b : placing_) {
        b->Place(cameras_, deltaTime);
    }
}

void CameraSystem::Add(VirtualCamera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) {
        cameras_.push_back(camera);
    }
}

void CameraSystem::Remove(VirtualCamera* camera) {
    std::erase(cameras_, camera);
}

void CameraSystem::Add(CameraBrain* brain) {
    if (std::find(brains_.begin(), brains_.end(), brain) == brains_.end()) {
        brains_.push_back(brain);
    }
}

void CameraSystem::Remove(CameraBrain* brain) {
    std::erase(brains_, brain);
}

}  // namespace ff
