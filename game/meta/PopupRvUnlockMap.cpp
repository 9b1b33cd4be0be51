/*
 * Offers the next locked map for a rewarded advert. Showing the popup writes the power level that
 * would open the map; a claim starts the advert, whose success callback runs Open to raise the
 * saved map total and post the events. advertOut_ is set from the request until either callback,
 * so a second claim in between does nothing.
 */
#include "game/meta/PopupRvUnlockMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PlayerprefSave.h"
#include "game/data/Datamanager.h"
#include "game/screens/NotiManager.h"
#include "game/services/AdManager.h"
#include "game/services/InterAdsManager.h"

#include <fmt/format.h>

namespace game {

void PopupRvUnlockMap::Awake() {
    if (datamanager == nullptr) {
        datamanager = Datamanager::instance;
    }
}

// The saved total doubles as the next index: with 3 of 5 maps open it gives 3, with 5 of 5 it
// gives -1. Without a datamanager maps is 0, so the result is -1 and callers don't touch the
// tables.
int PopupRvUnlockMap::NextMap() const {
    const int total = PlayerprefSave::TotalMapCurrent();
    const int maps =
        datamanager != nullptr ? static_cast<int>(datamanager->Tables().dataMap.size()) : 0;
    return total >= 0 && total < maps ? total : -1;
}

void PopupRvUnlockMap::OnEnable() {
    const int next = NextMap();
    if (txtPowerRequire && next >= 0) {
        const int need =
            datamanager->Tables().dataMap[static_cast<std::size_t>(next)].levelpowerNeed;
        txtPowerRequire->text = "Reach " + std::to_string(need + 1);
    }
}

void PopupRvUnlockMap::UnlockMap() {
    if (AdManager::Instance == nullptr || advertOut_) {
        return;
    }
    // Set before the request, so a callback that runs inside ShowReward still has the last word on
    // the flag.
    advertOut_ = true;
    auto self = handle<PopupRvUnlockMap>();
    AdManager::Instance->ShowReward(
        [self] {
            if (self) {
                self->advertOut_ = false;
                self->Open();
            }
        },
        [self] {
            if (self) {
                self->advertOut_ = false;
            }
            ShowToast("Ads not available!");
        },
        "Rv_UnlockMap");
}

void PopupRvUnlockMap::Open() {
    gameObject().SetActive(false);
    if (circle) {
        circle->SetActive(false);
    }
    const int next = NextMap();
    if (next < 0) {
        return;  // every map opened meanwhile
    }
    // Saved before the events go out, so listeners that read the total find the new one.
    PlayerprefSave::SetTotalMapCurrent(next + 1);
    ff::Log::Write(fmt::format(" PlayerprefSave.TotalMapCurrent: {}", next + 1));
    PostEvent<EventID::OnChangeLevelPower>(*this);
    PostEvent<EventID::OnUnlockNewMap>(*this);
}

void PopupRvUnlockMap::Nothank() {
    gameObject().SetActive(false);
    if (InterAdsManager::instance != nullptr) {
        InterAdsManager::instance->ShowInterUnlockMap();
    }
}

}  // namespace game
