#pragma once

namespace ff {
class World;
}

namespace game {

class AdManager;

// The advert facade with its network adapter and the card a shown advert is drawn as. Both
// scenes make one; the first made lives on and a later one removes itself.
AdManager* BuildAdManager(ff::World& world);

}  // namespace game
