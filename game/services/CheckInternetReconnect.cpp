/*
 * Probes the connection on a repeating timer and gets adverts loading again once it answers. Check
 * starts a probe, OnAnswer judges the result, and isReconnect remembers a good answer so that a
 * run of them reloads only once.
 */
#include "game/services/CheckInternetReconnect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/ConnectivityProbe.h"
#include "engine/platform/Device.h"
#include "game/services/AdNetworkManager.h"

namespace game {

void CheckInternetReconnect::Start() {
    InvokeRepeating(
        TIME_INTERVAL_CHECK, TIME_INTERVAL_CHECK, [this] { Check(); }, true);
}

void CheckInternetReconnect::Check() {
    const ff::Device* device = world().GetService<ff::Device>();
    if (device != nullptr && device->Reachability() == ff::NetworkReachability::NotReachable) {
        return;
    }
    auto* probe = world().GetService<ff::ConnectivityProbe>();
    if (probe == nullptr) {
        return;
    }
    // The 4 s limit is below the 5 s interval, leaving time for an answer before the next check.
    probe->Probe(TIME_OUT_CHECK, [self = handle<CheckInternetReconnect>()](bool answered) {
        if (self) {
            self->OnAnswer(answered);
        }
    });
}

void CheckInternetReconnect::OnAnswer(bool answered) {
    if (!answered) {
        // Arms the next good answer to reload again.
        isReconnect = false;
        return;
    }
    if (isReconnect) {
        return;
    }
    ff::Log::Write("Reconnect Internet");
    isReconnect = true;
    ReloadAds();
}

void CheckInternetReconnect::ReloadAds() {
    auto* ads = gameObject().GetComponent<AdNetworkManager>();
    if (ads == nullptr) {
        return;
    }
    // Nothing can be loaded before the network is initialised, so that is retried alone and the
    // loads below are skipped.
    if (!ads->isInitComplete) {
        ads->InitNetworkAgain();
        return;
    }
    if (!ads->IsAdAvailable()) {
        ads->LoadOpenAd();
    }
    ads->LoadDelayedBanner();
    if (!ads->InterstitialReady()) {
        ads->LoadInterstitialAd();
    }
    if (!ads->RewardedReady()) {
        ads->LoadRewardedAd();
    }
}

}  // namespace game
