/*
 * Drives the real camera from the virtual cameras it is handed each frame. Place picks a winner,
 * starts a blend when the winner changes, asks the winner for its state and writes the result to
 * this object and its Camera. The last written view is kept in current_, which is where the next
 * blend starts.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/World.h"

#include <glm/common.hpp>

#include <algorithm>

namespace ff {

namespace {
VirtualCamera* Choose(const std::vector<VirtualCamera*>& shown) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : shown) {
        // The shown order breaks ties, so the result does not depend on the order of the list.
        if (best == nullptr || c->priority > best->priority ||
            (c->priority == best->priority && c->shownOrder() > best->shownOrder())) {
            best = c;
        }
    }
    return best;
}

CameraState Mix(const CameraState& a, const CameraState& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t),
            a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
}
}  // namespace

void CameraBrain::OnEnable() {
    if (auto* system = world().GetService<CameraSystem>()) {
        system->Add(this);
    }
}

void CameraBrain::OnDisable() {
    if (auto* system = world().GetService<CameraSystem>()) {
        system->Remove(this);
    }
}

void CameraBrain::Place(const std::vector<VirtualCamera*>& shown, float deltaTime) {
    VirtualCamera* next = Choose(shown);
    if (next == nullptr) {
        // With live_ cleared, even the same camera coming back counts as a change and is blended
        // to.
        live_.Reset();
        return;  // nothing frames the view: the camera stays where it is
    }
    if (next != live_.get()) {
        live_ = next->handle<VirtualCamera>();
        // Blend from the view as it is now, which may itself be mid-blend.
        from_ = current_;
        blendElapsed_ = 0.f;
        // Before the first view there is nothing to blend from: a duration of 0 makes isBlending()
        // false and the camera cuts.
        blendDuration_ = hasView_ ? std::max(0.f, blendTime) : 0.f;
    }
    const CameraState target = next->UpdateState(deltaTime);
    if (isBlending()) {
        blendElapsed_ += deltaTime;
        const float t = std::min(1.f, blendElapsed_ / blendDuration_);
        // from_ stays fixed while the target is updated every frame, so the blend ends on a moving
        // camera without a jump. With blendTime 0.3, 0.15 s in gives t = 0.5 before easing.
        current_ = Mix(from_, target, Evaluate(blendEase, t));
    } else {
        current_ = target;
    }
    hasView_ = true;
    transform().SetPositionAndRotation(current_.position, current_.rotation);
    if (Camera* camera = OwnCamera()) {
        camera->fieldOfView = current_.fieldOfView;
    }
}

Camera* CameraBrain::OwnCamera() {
    Camera* camera = camera_.get();
    if (camera == nullptr || camera->destroyed()) {
        camera = gameObject().GetComponent<Camera>();
        camera_ = camera != nullptr ? camera->handle<Camera>() : Handle<Camera>();
    }
    return camera;
}

}  // namespace ff
