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
    const bool hidden = network || pass;
    transform().SetLocalScale(glm::vec3(hidden ? 0.f : 1.f));
    // While shown the game stands still whatever else set the time scale; once hidden, only a
    // pause of its own is undone, so a slow motion or a paused advert keeps its time scale.
    if (!hidden) {
        world().time().timeScale = 0.f;
        pausedGame_ = true;
    } else if (pausedGame_) {
        world().time().timeScale = 1.f;
        pausedGame_ = false;
    }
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
