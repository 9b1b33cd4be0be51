/*
 * Puts game-wide rules around the network adapter's adverts. Each interstitial or rewarded request
 * clears openads_available, wraps the caller's callbacks with clean-up and passes them to the
 * adapter, or fails at once when there is none. The clean-up starts the quiet time that ends with
 * app-open adverts allowed again.
 */
#include "game/services/AdManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/services/AnalyticManager.h"
#include "game/services/InAppUpdate.h"
#include "game/services/LoadingManager.h"

#include <utility>

namespace game {

namespace {

constexpr float kOpenAdQuietSeconds = 0.5f;

}  // namespace

AdManager* AdManager::Instance = nullptr;
std::function<void(bool shown)> AdManager::lockControl;

void AdManager::Awake() {
    // A second copy, such as one from a reloaded scene, removes itself before it sets anything up.
    // The first one stays registered.
    if (Instance != nullptr && Instance != this) {
        world().Destroy(&gameObject());
        return;
    }
    Instance = this;
    world().DontDestroyOnLoad(&gameObject());
    InAppUpdate::getInstance(world());
    if (!adNetwork) {
        if (auto* own = gameObject().GetComponent<AdNetworkManager>()) {
            adNetwork = own->handle<AdNetworkManager>();
        }
    }
}

void AdManager::Start() {
    // A duplicate must not initialise the network or start the loading bar a second time.
    if (Instance != this) {
        return;
    }
    if (adNetwork) {
        adNetwork->Init();
    }
    if (LoadingManager::Instance != nullptr) {
        LoadingManager::Instance->RunLoadingBar();
    }
}

void AdManager::OnDestroy() {
    // A duplicate being destroyed must leave the surviving instance registered.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void AdManager::OnApplicationPause(bool paused) {
    // Returning to the game offers an app-open advert. The flag is false during an interstitial or
    // rewarded advert and for half a second after it, so the resume caused by closing one does not
    // bring up another.
    if (!paused && openads_available) {
        ShowOpen();
    }
}

void AdManager::ShowLockControl(bool shown) const {
    if (lockControl) {
        lockControl(shown);
    }
}

void AdManager::AllowOpenAdLater() {
    Invoke(
        kOpenAdQuietSeconds, [this] { openads_available = true; }, true);
}

void AdManager::ShowInter(Callback complete, Callback fail, const std::string& placement) {
    openads_available = false;
    // Runs after the caller's callback in both chains, so that callback still sees the frozen
    // game. Time goes back to 1, not to an earlier speed.
    auto restore = [this] {
        world().time().timeScale = 1.f;
        ShowLockControl(false);
        AllowOpenAdLater();
    };
    Callback completeChain = [complete = std::move(complete), restore] {
        if (complete) {
            complete();
        }
        restore();
    };
    Callback failChain = [fail = std::move(fail), restore] {
        if (fail) {
            fail();
        }
        restore();
    };
    // Time is stopped and input blocked before the adapter is called, because the adapter can run
    // the fail chain before it returns. Freezing afterwards would undo that clean-up and leave the
    // game stuck.
    world().time().timeScale = 0.f;
    ShowLockControl(true);
    AnalyticManager::LogEventAdsInter(placement);
    if (adNetwork) {
        adNetwork->ShowInterstitialAd(completeChain, failChain, placement);
    } else {
        failChain();
    }
    // Unless the remote switch says so, the game does not wait for the advert.
    if (AnalyticManager::configAds.Inter != 1) {
        completeChain();
    }
}

void AdManager::ShowReward(Callback complete, Callback fail, const std::string& placement) {
    AnalyticManager::LogEvent_RV(placement);
    // Cleared before the adapter is called, so that a refusal inside the call can start the quiet
    // time after it.
    openads_available = false;
    auto restore = [this] {
        AllowOpenAdLater();
        ShowLockControl(false);
    };
    Callback completeChain = [complete = std::move(complete), restore] {
        if (complete) {
            complete();
        }
        restore();
    };
    Callback failChain = [fail = std::move(fail), restore] {
        if (fail) {
            fail();
        }
        restore();
    };
    if (adNetwork) {
        adNetwork->ShowRewardedAd(std::move(completeChain), std::move(failChain), placement);
    } else {
        failChain();
    }
}

void AdManager::ShowBanner() {
    if (adNetwork) {
        adNetwork->ShowBanner();
    }
}

void AdManager::HideBanner() {
    if (adNetwork) {
        adNetwork->HideBanner();
    }
}

void AdManager::ShowOpen() {
    if (adNetwork) {
        adNetwork->ShowOpenAd();
    }
}

}  // namespace game
