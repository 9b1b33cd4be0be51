#include "game/services/InAppUpdate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/RemoteConfig.h"

namespace game {

namespace {

// The feed's text as one log line: a line break or other control byte in it would let the feed
// write lines of its own into the log.
std::string ValueOr(const ff::RemoteConfigAnswer& answer, const char* key) {
    const auto it = answer.values.find(key);
    if (it == answer.values.end()) {
        return "(not given)";
    }
    std::string value = it->second.substr(0, 200);
    for (char& c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            c = '?';
        }
    }
    return value;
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
