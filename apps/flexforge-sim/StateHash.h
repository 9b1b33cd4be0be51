#pragma once

#include <string>

namespace ff {
class KeyValueStore;
class World;
}  // namespace ff

namespace ff::app {

// A fingerprint of the game's state: every stored value, the activity and time scale, where
// each moving thing stands (the avatar, bodies, movers, crowd agents), the bodies' velocities
// and the battle ground's bots. Two runs that played the same agree on it to the bit.
std::string StateHash(const World& world, const KeyValueStore& store);

}  // namespace ff::app
