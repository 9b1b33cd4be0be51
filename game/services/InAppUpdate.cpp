#include "game/services/InAppUpdate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/RemoteConfig.h"

namespace game {

namespace {

std::string ValueOr(const ff::RemoteConfigAnswer& answer, const char* key) {
    const auto it = answer.values.find(key);
    return it == answer.values.end() ? std::string("(not given)") : it->second.substr(0, 200);
}

}  // namespace

InAppUpdate* InAppUpdate::Instance = nullptr;

InAppUpdate* InAppUpdate::getInstance(ff::World& world) {
    if (Instance == nullptr) {
        ff::GameObject* object = world.CreateObject("InAppUpdateScript");
        world.DontDestroyOnLoad(object);
        Instance = object->AddComponent<InAppUpdate>();
        Instance->init();
    }
    return Instance;
}

void InAppUpdate::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void InAppUpdate::init() {
    CheckForUpdate();
}

void InAppUpdate::CheckForUpdate() {
    auto* feed = world().GetService<ff::ReleaseFeed>();
    if (feed == nullptr) {
        OnUpdateInfo(ff::RemoteConfigAnswer{false, {}, "no release feed service", ""});
        return;
    }
    feed->Fetch(kFeedTimeout, [self = handle<InAppUpdate>()](const ff::RemoteConfigAnswer& a) {
        if (self) {
            self->OnUpdateInfo(a);
        }
    });
}

void InAppUpdate::OnUpdateInfo(const ff::RemoteConfigAnswer& answer) {
    if (!answer.ok) {
        ff::Log::Error("appUpdateInfoOperation.Error");
        ff::Log::Error(answer.error);
        return;
    }
    ff::Log::Write("appUpdateInfoOperation.IsSuccessful");
    // On desktop nothing installs itself: the offer is noted for the player to take up.
    ff::Log::Write("update: version " + ValueOr(answer, "version") + " is offered at " +
                   ValueOr(answer, "address"));
}

}  // namespace game
