#include "game/screens/CheckInternet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"

namespace game {

void CheckInternet::Start() {
    InvokeRepeating(
        0.f, 1.f, [this] { Check(); }, true);
}

void CheckInternet::Check() {
    const ff::Device* device = world().GetService<ff::Device>();
    const bool network =
        device == nullptr || device->Reachability() == ff::NetworkReachability::Reachable;
    // Set on every tick, whatever else has set the time scale in between.
    const bool hidden = network || pass;
    transform().SetLocalScale(glm::vec3(hidden ? 0.f : 1.f));
    world().time().timeScale = hidden ? 1.f : 0.f;
}

void CheckInternet::BtnRetry() {
    pass = true;
    Invoke(
        kPassSeconds, [this] { RecheckInternet(); }, true);
}

void CheckInternet::RecheckInternet() {
    pass = false;
}

}  // namespace game
