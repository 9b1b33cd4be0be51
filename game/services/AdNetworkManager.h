#pragma once

#include "engine/core/Component.h"
#include "engine/platform/AdNetwork.h"
#include "game/services/IMediationManager.h"

#include <array>
#include <memory>
#include <string>

namespace game {

// Adapts the advertising SDK (the world's AdNetwork service): one advert held per format,
// reloaded after each use, every SDK event logged. SDK events come from another thread and are
// handled on the main thread, through the world's main-thread queue.
class AdNetworkManager : public ff::Component, public IMediationManager {
  public:
    bool adTest = false;
    bool isBannerCollapsible = false;
    std::string Open_ID;
    std::string Inter_ID;
    std::string Reward_ID;
    std::string Banner_ID;

    bool isInitComplete = false;
    double _expireTime = 0.0;  // unscaled seconds
    bool isFirstShow = false;
    Callback interComplete;
    Callback interFail;
    Callback completeReward;
    Callback failReward;
    bool isReceivedReward = false;

    // An app-open advert is held, can be shown and has not gone stale.
    bool IsAdAvailable() const;
    bool InterstitialReady() const { return Ready(ff::AdFormat::Interstitial); }
    bool RewardedReady() const { return Ready(ff::AdFormat::Rewarded); }
    // A banner view exists and holds a loaded banner.
    bool BannerLoaded() const {
        return bannerView_ && held_[static_cast<std::size_t>(ff::AdFormat::Banner)];
    }

    void Init() override;
    void LoadOpenAd() override;
    void ShowOpenAd() override;
    void LoadInterstitialAd() override;
    void ShowInterstitialAd(Callback _complete, Callback _fail,
                            const std::string& _placement) override;
    void LoadRewardedAd() override;
    void ShowRewardedAd(Callback _complete, Callback _fail, const std::string& _placement) override;
    void LoadBanner() override;
    void HideBanner() override;
    void ShowBanner() override;
    // The banner load of start-up and reconnection: collapsible when so configured.
    void LoadDelayedBanner();
    // Initialises the SDK again after it never became ready; the banner then loads at once.
    void InitNetworkAgain();

    void Awake() override;
    void OnDestroy() override;

  private:
    // Lets the SDK's thread reach this component only while it lives.
    struct Link {
        AdNetworkManager* target = nullptr;
    };

    bool Ready(ff::AdFormat format) const;
    void LoadFullScreen(ff::AdFormat format, const std::string& unit);
    const std::string& Unit(const std::string& configured) const;
    void Listen();
    void OnInitComplete();
    void OnSdkEvent(const ff::AdEvent& event);
    void OnClosed(ff::AdFormat format);
    void OnShowFailed(ff::AdFormat format);

    ff::AdNetwork* sdk_ = nullptr;
    std::shared_ptr<Link> link_;
    std::array<bool, 4> held_{};
    bool bannerView_ = false;
    bool bannerAtOnce_ = false;
};

}  // namespace game
