/*
 * Turns the ad SDK's asynchronous events into load, show and callback steps for four advert
 * formats. Init attaches the listener and starts the SDK; its completion event starts the loads,
 * and a Loaded event marks the format as held. Showing uses up that mark, and the close or failure
 * event starts the next load and runs the caller's callback. Events cross from the SDK's thread
 * through a queue, so the flags and callbacks here are handled on the main thread without locks.
 */
#include "game/services/AdNetworkManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/services/AdManager.h"

#include <fmt/format.h>

#include <utility>

namespace game {

namespace {

// Four hours in seconds, 14400, added to the unscaled clock when an app-open advert has loaded.
constexpr double kOpenAdLifetime = 4.0 * 3600.0;
constexpr float kStartOpenAdDelay = 4.f;
constexpr float kBannerDelay = 7.f;
constexpr float kRewardAfterClose = 0.3f;

// The start-up welcome advert is skipped while the facade keeps app-open adverts back (another
// advert is up or has just ended), as a return to the game would be.
bool FacadeAllowsOpenAd() {
    return AdManager::Instance == nullptr || AdManager::Instance->openads_available;
}

// The log lines of one format.
struct AdTexts {
    const char* loading;
    const char* loadFailed;
    const char* loaded;
    const char* closed;
    const char* showFailed;
    const char* paid;
    const char* impression;
    const char* clicked;
    const char* opened;
};

// The tables are static, so the returned reference stays valid after the call. The order of the
// strings must match the fields of AdTexts, since they are filled by position.
const AdTexts& Texts(ff::AdFormat format) {
    static const AdTexts open{"Loading the app open ad.",
                              "app open ad failed to load an ad with error : ",
                              "App open ad loaded with response : ",
                              "App open ad full screen content closed.",
                              "App open ad failed to open full screen content with error : ",
                              "App open ad paid {0} {1}.",
                              "App open ad recorded an impression.",
                              "App open ad was clicked.",
                              "App open ad full screen content opened."};
    static const AdTexts inter{"Loading the interstitial ad.",
                               "interstitial ad failed to load an ad with error : ",
                               "Interstitial ad loaded with response : ",
                               "Interstitial ad full screen content closed.",
                               "Interstitial ad failed to open full screen content with error : ",
                               "Interstitial ad paid {0} {1}.",
                               "Interstitial ad recorded an impression.",
                               "Interstitial ad was clicked.",
                               "Interstitial ad full screen content opened."};
    static const AdTexts reward{"Loading the rewarded ad.",
                                "Rewarded ad failed to load an ad with error : ",
                                "Rewarded ad loaded with response : ",
                                "Rewarded ad full screen content closed.",
                                "Rewarded ad failed to open full screen content with error : ",
                                "Rewarded ad paid {0} {1}.",
                                "Rewarded ad recorded an impression.",
                                "Rewarded ad was clicked.",
                                "Rewarded ad full screen content opened."};
    static const AdTexts banner{"Loading banner ad.",
                                "Banner view failed to load an ad with error : ",
                                "Banner view loaded an ad with response : ",
                                "Banner view full screen content closed.",
                                "",
                                "Banner view paid {0} {1}.",
                                "Banner view recorded an impression.",
                                "Banner view was clicked.",
                                "Banner view full screen content opened."};
    switch (format) {
        case ff::AdFormat::AppOpen:
            return open;
        case ff::AdFormat::Interstitial:
            return inter;
        case ff::AdFormat::Rewarded:
            return reward;
        case ff::AdFormat::Banner:
            return banner;
    }
    return banner;
}

// Used to index held_, which has four slots, so each format's enumerator value must stay below 4.
std::size_t Index(ff::AdFormat f) {
    return static_cast<std::size_t>(f);
}

// Callers may pass no callback, and calling an empty std::function throws.
void Run(const IMediationManager::Callback& fn) {
    if (fn) {
        fn();
    }
}

}  // namespace

void AdNetworkManager::Awake() {
    // Without the service sdk_ stays null. Load and banner calls then return early, and Ready is
    // false, so show requests take their failure path.
    sdk_ = world().GetService<ff::AdNetwork>();
    if (sdk_ == nullptr) {
        ff::Log::Error("ads: no ad network installed; every advert fails");
    }
}

void AdNetworkManager::OnDestroy() {
    if (link_) {
        // Events already in the queue keep the link alive and find a null target, so they are
        // dropped instead of reaching a destroyed component. The listener is removed only if
        // Listen ran, since otherwise this object never set one.
        link_->target = nullptr;
    }
    if (link_ && sdk_ != nullptr) {
        sdk_->SetListener(nullptr);
    }
}

// The listener captures the queue and the shared link, never this. The target is tested inside the
// queued task, on the main thread, because the component may be destroyed between posting and
// running.
void AdNetworkManager::Listen() {
    link_ = std::make_shared<Link>();
    link_->target = this;
    ff::MainThreadQueue* queue = &world().mainThread();
    // Runs on the SDK's thread: only hand the event over.
    sdk_->SetListener([queue, link = link_](const ff::AdEvent& event) {
        queue->Post([link, event] {
            if (link->target != nullptr) {
                link->target->OnSdkEvent(event);
            }
        });
    });
}

const std::string& AdNetworkManager::Unit(const std::string& configured) const {
    // Static because the function returns a reference, which a local string would leave dangling.
    // With adTest on, this one unit replaces the configured unit of every format.
    static const std::string test = ff::AdNetwork::kTestUnit;
    return adTest ? test : configured;
}

bool AdNetworkManager::Ready(ff::AdFormat format) const {
    // Both sides must agree: held_ records that a load finished and was not used up, and CanShow
    // gives the SDK's present view.
    return sdk_ != nullptr && held_[Index(format)] && sdk_->CanShow(format);
}

bool AdNetworkManager::IsAdAvailable() const {
    return Ready(ff::AdFormat::AppOpen) && world().time().unscaledTime < _expireTime;
}

void AdNetworkManager::Init() {
    if (sdk_ == nullptr) {
        return;
    }
    // The listener goes in before initialisation starts, or the completion event that triggers all
    // the loads could be missed.
    Listen();
    sdk_->Initialize();
    Invoke(
        kStartOpenAdDelay,
        [this] {
            if (FacadeAllowsOpenAd()) {
                ShowOpenAd();
            }
        },
        true);
}

void AdNetworkManager::InitNetworkAgain() {
    if (sdk_ == nullptr) {
        return;
    }
    // Does not attach a listener, so it relies on Init having run before. The flag makes
    // OnInitComplete load the banner without the seven-second wait.
    bannerAtOnce_ = true;
    sdk_->Initialize();
}

void AdNetworkManager::OnInitComplete() {
    isInitComplete = true;
    LoadOpenAd();
    if (bannerAtOnce_) {
        LoadDelayedBanner();
    } else {
        Invoke(
            kBannerDelay, [this] { LoadDelayedBanner(); }, true);
    }
    LoadInterstitialAd();
    LoadRewardedAd();
}

void AdNetworkManager::LoadFullScreen(ff::AdFormat format, const std::string& unit) {
    if (sdk_ == nullptr) {
        return;
    }
    // The old advert is dropped and its flag cleared before the new load, so Ready stays false
    // until the Loaded event arrives. Showing during that gap fails instead of using a destroyed
    // advert.
    sdk_->Destroy(format);
    held_[Index(format)] = false;
    ff::Log::Write(Texts(format).loading);
    sdk_->Load(format, Unit(unit), {});
}

void AdNetworkManager::LoadOpenAd() {
    LoadFullScreen(ff::AdFormat::AppOpen, Open_ID);
}

void AdNetworkManager::LoadInterstitialAd() {
    LoadFullScreen(ff::AdFormat::Interstitial, Inter_ID);
}

void AdNetworkManager::LoadRewardedAd() {
    LoadFullScreen(ff::AdFormat::Rewarded, Reward_ID);
}

void AdNetworkManager::ShowOpenAd() {
    if (!Ready(ff::AdFormat::AppOpen)) {
        return;
    }
    // The start-up show ignores staleness; later ones do not.
    if (isFirstShow && !IsAdAvailable()) {
        return;
    }
    isFirstShow = true;
    // Cleared before showing so the same advert cannot be offered twice. The closed or show-failed
    // event starts the replacement load.
    held_[Index(ff::AdFormat::AppOpen)] = false;
    sdk_->Show(ff::AdFormat::AppOpen);
}

void AdNetworkManager::ShowInterstitialAd(Callback _complete, Callback _fail,
                                          const std::string& _placement) {
    // Stored as members because the outcome arrives later as an event. When nothing is ready the
    // fail callback runs before this function returns, so callers must have finished their own
    // set-up by then.
    interComplete = std::move(_complete);
    interFail = std::move(_fail);
    if (!Ready(ff::AdFormat::Interstitial)) {
        ff::Log::Write("ads: no interstitial ready for " + _placement);
        Run(interFail);
        return;
    }
    held_[Index(ff::AdFormat::Interstitial)] = false;
    sdk_->Show(ff::AdFormat::Interstitial);
}

void AdNetworkManager::ShowRewardedAd(Callback _complete, Callback _fail,
                                      const std::string& _placement) {
    // A second request while one is owed must not take over the first one's reward.
    if (isReceivedReward) {
        ff::Log::Write("ads: rewarded advert for " + _placement +
                       " refused, another one is on screen");
        // Runs the argument itself and leaves the stored callbacks alone, as they belong to the
        // advert still on screen.
        Run(_fail);
        return;
    }
    completeReward = std::move(_complete);
    failReward = std::move(_fail);
    if (!Ready(ff::AdFormat::Rewarded)) {
        ff::Log::Write("ads: no rewarded advert ready for " + _placement);
        Run(failReward);
        return;
    }
    held_[Index(ff::AdFormat::Rewarded)] = false;
    // The flag means that a reward is owed for the advert being shown. It is cleared when the
    // advert closes or fails to show, and until then further requests are refused.
    isReceivedReward = true;
    sdk_->Show(ff::AdFormat::Rewarded);
}

// Creates just an empty banner view; the content comes from LoadBanner or LoadDelayedBanner. An
// existing view is destroyed first, which also clears its held flag.
void AdNetworkManager::ShowBanner() {
    if (sdk_ == nullptr) {
        return;
    }
    if (bannerView_) {
        HideBanner();
    }
    bannerView_ = true;
}

void AdNetworkManager::LoadBanner() {
    if (sdk_ == nullptr) {
        return;
    }
    // The view must exist before the load, because BannerLoaded needs both the view and a finished
    // load.
    if (!bannerView_) {
        ShowBanner();
    }
    ff::Log::Write(Texts(ff::AdFormat::Banner).loading);
    sdk_->Load(ff::AdFormat::Banner, Unit(Banner_ID), {});
}

void AdNetworkManager::LoadDelayedBanner() {
    if (!isBannerCollapsible) {
        LoadBanner();
        return;
    }
    if (sdk_ == nullptr) {
        return;
    }
    if (!bannerView_) {
        ShowBanner();
    }
    ff::Log::Write(Texts(ff::AdFormat::Banner).loading);
    // Same steps as LoadBanner, with the extra option that asks for a banner collapsing towards
    // the bottom edge.
    sdk_->Load(ff::AdFormat::Banner, Unit(Banner_ID), {{"collapsible", "bottom"}});
}

void AdNetworkManager::HideBanner() {
    if (!bannerView_ || sdk_ == nullptr) {
        return;
    }
    ff::Log::Write("Destroying banner ad.");
    // Destroying the banner and clearing both flags go together, so BannerLoaded turns false at
    // once and AdCard hides its strip.
    sdk_->Destroy(ff::AdFormat::Banner);
    held_[Index(ff::AdFormat::Banner)] = false;
    bannerView_ = false;
}

void AdNetworkManager::OnClosed(ff::AdFormat format) {
    ff::Log::Write(Texts(format).closed);
    switch (format) {
        case ff::AdFormat::AppOpen:
            LoadOpenAd();
            break;
        case ff::AdFormat::Interstitial:
            // The next load starts before the callback, so game code run by it finds the
            // replacement already requested.
            LoadInterstitialAd();
            Run(interComplete);
            break;
        case ff::AdFormat::Rewarded:
            // Paid on close, even when closed before the reward was earned.
            if (isReceivedReward) {
                // Cleared at once, so a new request is accepted during the 0.3-second delay. The
                // delayed call holds its own copy of completeReward, so a request made in that
                // time can replace the member without changing who gets paid.
                isReceivedReward = false;
                Invoke(
                    kRewardAfterClose, [done = completeReward] { Run(done); }, true);
            }
            LoadRewardedAd();
            break;
        case ff::AdFormat::Banner:
            break;
    }
}

void AdNetworkManager::OnShowFailed(ff::AdFormat format) {
    switch (format) {
        case ff::AdFormat::AppOpen:
            LoadOpenAd();
            break;
        case ff::AdFormat::Interstitial:
            LoadInterstitialAd();
            Run(interFail);
            break;
        case ff::AdFormat::Rewarded:
            // Cleared before failReward runs, so a retry from inside that callback is not refused
            // as a second advert on screen. No reward is paid on this path.
            isReceivedReward = false;
            LoadRewardedAd();
            Run(failReward);
            break;
        case ff::AdFormat::Banner:
            break;
    }
}

// Called from the queued task, so it may touch component state freely. Loads, closes and show
// failures change that state; most of the other kinds are just logged.
void AdNetworkManager::OnSdkEvent(const ff::AdEvent& event) {
    const AdTexts& texts = Texts(event.format);
    using K = ff::AdEventKind;
    switch (event.kind) {
        case K::InitComplete:
            OnInitComplete();
            break;
        case K::Loaded:
            ff::Log::Write(std::string(texts.loaded) + event.text);
            held_[Index(event.format)] = true;
            if (event.format == ff::AdFormat::AppOpen) {
                // An advert loaded at 100 seconds gets 14500 here, and IsAdAvailable turns false
                // once the clock reaches that value. Unscaled time is used so that stopping the
                // game under an interstitial does not stop the ageing.
                _expireTime = world().time().unscaledTime + kOpenAdLifetime;
            }
            break;
        case K::LoadFailed:
            // A full-screen format had its flag cleared before loading, so it stays unavailable
            // until a later load succeeds.
            ff::Log::Error(std::string(texts.loadFailed) + event.text);
            break;
        case K::Opened:
            ff::Log::Write(texts.opened);
            break;
        case K::Closed:
            OnClosed(event.format);
            break;
        case K::ShowFailed:
            ff::Log::Error(std::string(texts.showFailed) + event.text);
            OnShowFailed(event.format);
            break;
        case K::Paid:
            ff::Log::Write(
                fmt::format(fmt::runtime(texts.paid), event.valueMicros, event.currency));
            break;
        case K::Impression:
            ff::Log::Write(texts.impression);
            break;
        case K::Clicked:
            ff::Log::Write(texts.clicked);
            break;
        case K::Earned:
            // Just logged: the payout hangs on the close event and isReceivedReward, not on this
            // one.
            ff::Log::Write(fmt::format("Rewarded ad rewarded the user. Type: {0}, amount: {1}.",
                                       event.rewardType, event.rewardAmount));
            break;
    }
}

}  // namespace game
