/*
 * Sets the interface through which adverts of each format are loaded and shown, with loading kept
 * apart from showing.
 */
#pragma once

#include <functional>
#include <string>

namespace game {

// What the advert facade needs of an ad network adapter.
class IMediationManager {
  public:
    using Callback = std::function<void()>;

    virtual ~IMediationManager() = default;
    virtual void Init() = 0;
    virtual void LoadOpenAd() = 0;
    virtual void ShowOpenAd() = 0;
    virtual void LoadInterstitialAd() = 0;
    // The callbacks are taken by value, so an adapter can keep them after the call returns, until
    // the advert ends.
    virtual void ShowInterstitialAd(Callback _complete, Callback _fail,
                                    const std::string& _placement) = 0;
    virtual void LoadRewardedAd() = 0;
    virtual void ShowRewardedAd(Callback _complete, Callback _fail,
                                const std::string& _placement) = 0;
    virtual void LoadBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowBanner() = 0;
};

}  // namespace game
