#pragma once

namespace ff {
class GameObject;
class World;
}  // namespace ff

namespace game {

class AdManager;

// The advert facade with its network adapter and the card a shown advert is drawn as. Both
// scenes make one; the first made lives on and a later one removes itself.
AdManager* BuildAdManager(ff::World& world);

// The interstitial pacing with its countdown badge on the main screen `canvasMain`.
void BuildInterAdsManager(ff::World& world, ff::GameObject* canvasMain);

}  // namespace game
