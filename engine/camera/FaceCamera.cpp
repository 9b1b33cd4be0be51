/*
 * Enters the component in the world's FaceCameraSystem while it is enabled, and does nothing
 * without that service.
 */
#include "engine/camera/FaceCamera.h"

#include "engine/camera/FaceCameraSystem.h"
#include "engine/core/World.h"

namespace ff {

void FaceCamera::OnEnable() {
    if (auto* system = world().GetService<FaceCameraSystem>()) {
        system->Add(this);
    }
}

void FaceCamera::OnDisable() {
    if (auto* system = world().GetService<FaceCameraSystem>()) {
        system->Remove(this);
    }
}

}  // namespace ff
