#pragma once

namespace ff {
class World;
}

namespace game {

// The start scene: the advert facade (kept for the whole run), the logo and the loading bar.
void BuildLoadingScene(ff::World& world);

}  // namespace game
