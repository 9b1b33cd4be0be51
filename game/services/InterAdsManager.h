#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>

namespace game {

// Decides when an interstitial may be shown. The play timer runs down while the player roams
// freely and then shows one by itself, warning with a 5 s badge; each request made on the way
// back from something is granted only once its own timer has run out. Every interstitial shown
// or attempted restarts all ten timers.
class InterAdsManager : public ff::Component {
  public:
    static InterAdsManager* instance;

    // The countdown badge: child 0 holds the fill image, child 1 the text.
    ff::Handle<ff::GameObject> objAds;

    float timeAdsPlay = 60.f;
    float timeAdsTrainingBack = 30.f;
    float timeAdsMiniGameBack = 30.f;
    float timeAdsMiniWinLose = 60.f;
    float timeAdsShopback = 25.f;
    float timeAdsEnergyChest = 25.f;
    float timeAdsMagnet = 25.f;
    float timeAdsSkate = 25.f;
    float timeAdsdalyTask = 25.f;
    float timeAdsUnlockMap = 25.f;

    float timeTempAdsPlay = 0.f;
    float timeTempAdsTrainingBack = 0.f;
    float timeTempAdsMiniGameBack = 0.f;
    float timeTempAdsMiniWinLose = 0.f;
    float timeTempAdsshopback = 0.f;
    float timeTempAdsEnergyChest = 0.f;
    float timeTempAdsMagnet = 0.f;
    float timeTempAdsSkate = 0.f;
    float timeTempAdsDailyTask = 0.f;
    float timeTempAdsUnlockMap = 0.f;

    void ShowInterPlay();
    void ShowInterTrainingBack();
    void ShowInterMiniGameBack();
    void ShowWinLose();
    void ShowInterShopBack();
    void ShowInterEnergyBack();
    void ShowInterMagnetBack();
    void ShowInterSkateBack();
    void ShowInterDailyBack();
    void ShowInterUnlockMap();
    void ResetTimeAds();

    void Start() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void Request(float timer, const char* placement);
    void ShowInter(const char* placement);
    void ShowBadge(bool shown, float secondsLeft);
};

}  // namespace game
