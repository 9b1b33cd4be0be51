#pragma once

namespace game {

// The remote switches of the advert formats. Only Inter is read: 1 keeps the game paused under
// an interstitial until it closes.
struct Config_Ads {
    int Open = 1;
    int Inter = 1;
    int Reward = 1;
    int Banner = 1;
    bool operator==(const Config_Ads&) const = default;
};

}  // namespace game
