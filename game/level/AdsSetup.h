#pragma once

namespace ff {
class GameObject;
class World;
}  // namespace ff

namespace game {

class AdManager;
class UIController;

// The advert facade with its network adapter and the card a shown advert is drawn as. Both
// scenes make one; the first made lives on and a later one removes itself.
AdManager* BuildAdManager(ff::World& world);

// The UI root's input lock: a clear overlay above every screen and below the advert card that
// the facade shows while an advert is on its way, so no press lands on the screen under it.
void BuildInputLock(ff::World& world, UIController& ui);

// The interstitial pacing with its countdown badge on the main screen `canvasMain`.
void BuildInterAdsManager(ff::World& world, ff::GameObject* canvasMain);

}  // namespace game
