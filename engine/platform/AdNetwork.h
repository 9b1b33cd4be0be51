#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace ff {

enum class AdFormat { AppOpen, Interstitial, Rewarded, Banner };

enum class AdEventKind {
    InitComplete,
    Loaded,      // text: the response
    LoadFailed,  // text: the error
    Opened,
    Closed,
    ShowFailed,  // text: the error
    Paid,        // valueMicros and currency
    Impression,
    Clicked,
    Earned  // rewardType and rewardAmount
};

struct AdEvent {
    AdEventKind kind = AdEventKind::InitComplete;
    AdFormat format = AdFormat::AppOpen;
    std::string text;
    std::int64_t valueMicros = 0;
    std::string currency;
    std::string rewardType;
    int rewardAmount = 0;
};

// The advertising SDK as the game sees it: one advert held per format. Its events may arrive on
// any thread; the listener must hand them to the main thread itself.
class AdNetwork {
  public:
    using Listener = std::function<void(const AdEvent&)>;
    // Unit ids the SDK publishes for testing, used when the game asks for test adverts.
    static constexpr const char* kTestUnit = "test-unit";

    virtual ~AdNetwork() = default;
    // Replaces the listener; once this returns the old one is never called again.
    virtual void SetListener(Listener listener) = 0;
    virtual void Initialize() = 0;
    // Drops the advert held for the format and asks for a new one.
    virtual void Load(AdFormat format, const std::string& unitId,
                      const std::map<std::string, std::string>& extras) = 0;
    virtual bool CanShow(AdFormat format) const = 0;
    // Puts the held advert on screen; the outcome comes as Opened or ShowFailed.
    virtual void Show(AdFormat format) = 0;
    virtual void Destroy(AdFormat format) = 0;
    // The full-screen advert on screen, if any, and the player's close button for it.
    virtual std::optional<AdFormat> Showing() const = 0;
    virtual double ShowingSecondsLeft() const = 0;
    virtual void CloseShown() = 0;
};

}  // namespace ff
