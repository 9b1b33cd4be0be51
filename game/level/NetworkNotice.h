#pragma once

namespace ff {
class World;
}

namespace game {

class CheckInternet;

// The no-network notice: a full-screen cover with a line and a button to play on without
// network, above every screen but the toast. It starts hidden (scaled to zero).
CheckInternet* BuildNetworkNotice(ff::World& w);

}  // namespace game
