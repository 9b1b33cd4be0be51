/*
 * Paces interstitials with countdown timers. Update runs them down, shows an advert by itself when
 * the play timer ends and drives the warning badge before that. The other Show methods pass their
 * own timer to Request, and whatever is granted goes through ShowInter, which restarts the timers
 * and calls AdManager.
 */
#include "game/services/InterAdsManager.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/services/AdManager.h"

#include <string>

namespace game {

namespace {

constexpr float kBadgeSeconds = 5.f;

// Gives null when the badge has no child at that index or the child lacks the part, so an
// incomplete badge is filled in as far as it goes.
template <typename T>
T* ChildPart(ff::GameObject& badge, int index) {
    ff::Transform* child =
        index < badge.transform().childCount() ? badge.transform().GetChild(index) : nullptr;
    return child != nullptr ? child->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

InterAdsManager* InterAdsManager::instance = nullptr;

void InterAdsManager::Start() {
    instance = this;
    ResetTimeAds();
}

void InterAdsManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void InterAdsManager::ResetTimeAds() {
    timeTempAdsPlay = timeAdsPlay;
    timeTempAdsTrainingBack = timeAdsTrainingBack;
    timeTempAdsMiniGameBack = timeAdsMiniGameBack;
    timeTempAdsMiniWinLose = timeAdsMiniWinLose;
    timeTempAdsshopback = timeAdsShopback;
    timeTempAdsEnergyChest = timeAdsEnergyChest;
    timeTempAdsMagnet = timeAdsMagnet;
    timeTempAdsSkate = timeAdsSkate;
    timeTempAdsDailyTask = timeAdsdalyTask;
    timeTempAdsUnlockMap = timeAdsUnlockMap;
}

void InterAdsManager::Update() {
    // Game time: the timers stand still under a pausing interstitial.
    const float dt = world().time().deltaTime;
    // The play timer is left out because it counts only in the Free status. These run in any
    // status and may go below zero, where they stay until the next reset.
    for (float* t : {&timeTempAdsTrainingBack, &timeTempAdsMiniGameBack, &timeTempAdsMiniWinLose,
                     &timeTempAdsshopback, &timeTempAdsEnergyChest, &timeTempAdsMagnet,
                     &timeTempAdsSkate, &timeTempAdsDailyTask, &timeTempAdsUnlockMap}) {
        *t -= dt;
    }
    if (GameManager::instance != nullptr && GameManager::instance->Status() == StatusAction::Free) {
        timeTempAdsPlay -= dt;
        if (timeTempAdsPlay < 0.f) {
            // The badge is not hidden here; the next Update does that, as the timer is back at its
            // full period.
            ShowInterPlay();
            return;
        }
        if (timeTempAdsPlay <= kBadgeSeconds) {
            ShowBadge(true, timeTempAdsPlay);
            return;
        }
    }
    // Reached outside Free as well: the badge goes, but the play timer keeps its value and resumes
    // from there.
    ShowBadge(false, 0.f);
}

void InterAdsManager::ShowBadge(bool shown, float secondsLeft) {
    if (!objAds) {
        return;
    }
    objAds->SetActive(shown);
    if (!shown) {
        return;
    }
    if (auto* fill = ChildPart<ff::ui::Image>(*objAds, 0)) {
        // With 2.5 s left the fill is 2.5 / 5 = 0.5, and the text below drops the fraction and
        // reads "2".
        fill->SetFillAmount(secondsLeft / kBadgeSeconds);
    }
    if (auto* text = ChildPart<ff::ui::Text>(*objAds, 1)) {
        text->text = std::to_string(static_cast<int>(secondsLeft));
    }
}

void InterAdsManager::ShowInter(const char* placement) {
    // Restarting comes before the AdManager test, so without a manager the play timer waits a full
    // period instead of trying again every frame.
    ResetTimeAds();
    if (AdManager::Instance != nullptr) {
        AdManager::Instance->ShowInter(nullptr, nullptr, placement);
    }
}

void InterAdsManager::Request(float timer, const char* placement) {
    // Exactly 0 counts as run out. A refused request is dropped, not queued, and leaves the timers
    // untouched.
    if (timer > 0.f) {
        return;
    }
    ShowInter(placement);
}

void InterAdsManager::ShowInterPlay() {
    // Skips Request because Update has already found the play timer below zero; a direct call
    // shows an advert whatever the timers say.
    ShowInter("inter play");
}
void InterAdsManager::ShowInterTrainingBack() {
    Request(timeTempAdsTrainingBack, "inter train back");
}
void InterAdsManager::ShowInterMiniGameBack() {
    Request(timeTempAdsMiniGameBack, "inter mini game back");
}
void InterAdsManager::ShowWinLose() {
    Request(timeTempAdsMiniWinLose, "inter winlose");
}
void InterAdsManager::ShowInterShopBack() {
    Request(timeTempAdsshopback, "inter shop back");
}
void InterAdsManager::ShowInterEnergyBack() {
    Request(timeTempAdsEnergyChest, "inter energy back");
}
void InterAdsManager::ShowInterMagnetBack() {
    Request(timeTempAdsMagnet, "inter magnet back");
}
void InterAdsManager::ShowInterSkateBack() {
    Request(timeTempAdsSkate, "inter skate back");
}
void InterAdsManager::ShowInterDailyBack() {
    Request(timeTempAdsDailyTask, "inter daily back");
}
void InterAdsManager::ShowInterUnlockMap() {
    Request(timeTempAdsUnlockMap, "inter unlock map");
}

}  // namespace game
