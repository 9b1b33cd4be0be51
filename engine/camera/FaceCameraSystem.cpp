/*
 * Turns registered objects towards the main camera while skipping those whose turn cannot have
 * changed. Step compares the camera and its change count with the last ones seen, then passes the
 * outcome to one routine per mode. Objects along the view share a single rotation, while the
 * others are each aimed from their own position.
 */
#include "engine/camera/FaceCameraSystem.h"

#include "engine/camera/Camera.h"
#include "engine/camera/FaceCamera.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cstring>

namespace ff {

FaceCameraSystem::FaceCameraSystem(World& world) : world_(world) {
    // Objects shown before the system existed.
    for (FaceCamera* f : world.FindObjectsOfType<FaceCamera>()) {
        if (f->isActiveAndEnabled()) {
            Add(f);
        }
    }
    world.AddSystem(Phase::Update, this);
    world.SetService<FaceCameraSystem>(this);
}

FaceCameraSystem::~FaceCameraSystem() {
    world_.RemoveSystem(this);
    if (world_.GetService<FaceCameraSystem>() == this) {
        world_.SetService<FaceCameraSystem>(nullptr);
    }
}

void FaceCameraSystem::Add(FaceCamera* facer) {
    facer->fresh_ = true;
    if (facer->mode == FaceCamera::Mode::AlongView) {
        alongView_.push_back(facer);
        fresh_.push_back(facer);
    } else {
        atCamera_.push_back(facer);
    }
}

void FaceCameraSystem::Remove(FaceCamera* facer) {
    // All lists are searched, because mode may have been changed since Add chose one from it.
    std::erase(alongView_, facer);
    std::erase(atCamera_, facer);
    std::erase(fresh_, facer);
}

void FaceCameraSystem::Step(World& world, float /*deltaTime*/) {
    const Camera* camera = Camera::Main(world);
    if (camera == nullptr) {
        // fresh_ is left filled, so objects shown meanwhile are still turned once a camera
        // appears.
        return;  // nothing to face; the turns wait for a camera
    }
    const Transform& view = camera->transform();
    const bool cameraMoved = camera != camera_ || view.changeCount() != cameraSeen_;
    camera_ = camera;
    cameraSeen_ = view.changeCount();
    bool cameraTurned = false;
    if (cameraMoved) {
        const glm::quat facing = LookRotation(view.forward(), view.up());
        // The change count also rises when the camera only moves; comparing the rotation itself
        // spares the shared-turn objects in that case.
        cameraTurned = std::memcmp(&facing, &facing_, sizeof facing) != 0;
        facing_ = facing;
    }
    TurnAlongView(facing_, cameraTurned);
    TurnAtCamera(view.position(), cameraMoved);
}

void FaceCameraSystem::TurnAlongView(const glm::quat& facing, bool cameraTurned) {
    // alongView_ holds the fresh objects too, so either choice covers them and fresh_ can be
    // cleared afterwards.
    const std::vector<FaceCamera*>& turning = cameraTurned ? alongView_ : fresh_;
    for (FaceCamera* f : turning) {
        f->transform().SetRotation(facing);
        f->fresh_ = false;
    }
    fresh_.clear();
}

void FaceCameraSystem::TurnAtCamera(glm::vec3 cameraPosition, bool cameraMoved) {
    for (FaceCamera* f : atCamera_) {
        Transform& t = f->transform();
        if (cameraMoved || f->fresh_ || t.changeCount() != f->seen_) {
            t.LookAt(cameraPosition);
            f->fresh_ = false;
            // Read after LookAt, so that the turn made here is not taken for an outside change on
            // the next step.
            f->seen_ = t.changeCount();
        }
    }
}

}  // namespace ff
