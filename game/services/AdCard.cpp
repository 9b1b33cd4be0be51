/*
 * Polls the ad network each frame and makes the card, its texts, the banner strip and the game's
 * sound follow what it finds. Close just asks the network to close the advert; the card disappears
 * when a later Update sees nothing showing.
 */
#include "game/services/AdCard.h"

#include "engine/core/World.h"
#include "engine/platform/AdNetwork.h"
#include "game/services/AdManager.h"
#include "game/services/AudioManager.h"

#include <cmath>
#include <string>

namespace game {

namespace {

const char* KindName(ff::AdFormat format) {
    switch (format) {
        case ff::AdFormat::AppOpen:
            return "Welcome advert";
        case ff::AdFormat::Interstitial:
            return "Advert";
        case ff::AdFormat::Rewarded:
            return "Rewarded advert";
        case ff::AdFormat::Banner:
            return "Banner advert";
    }
    return "Advert";
}

}  // namespace

void AdCard::Close() {
    if (auto* sdk = world().GetService<ff::AdNetwork>()) {
        sdk->CloseShown();
    }
}

void AdCard::Update() {
    const ff::AdNetwork* sdk = world().GetService<ff::AdNetwork>();
    const auto showing = sdk != nullptr ? sdk->Showing() : std::nullopt;
    Show(card, showing.has_value());
    // Compares with the last state passed on, so AudioManager is called on changes, not every
    // frame. While AudioManager is missing muted_ stays unchanged, and the call is made once it
    // exists.
    if (showing.has_value() != muted_ && AudioManager::instance != nullptr) {
        // The game is silent under an advert; afterwards the settings decide again.
        muted_ = showing.has_value();
        AudioManager::instance->MuteForAdvert(muted_);
    }
    if (showing) {
        if (txtKind) {
            txtKind->text = KindName(*showing);
        }
        if (txtCountdown) {
            // Rounded up so the count reaches 0 only when no time is left: 4.2 seconds reads 5,
            // and 0.3 reads 1.
            const int left = static_cast<int>(std::ceil(sdk->ShowingSecondsLeft()));
            txtCountdown->text = "Closes in " + std::to_string(left) + " s";
        }
    }
    const AdManager* ads = AdManager::Instance;
    Show(banner, ads != nullptr && ads->adNetwork && ads->adNetwork->BannerLoaded());
}

}  // namespace game
