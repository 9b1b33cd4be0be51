#pragma once

namespace ff {
class GameObject;
class World;
}  // namespace ff

namespace ff::app {

// The busy gym the frame figures are taken in: the main scene topped up to 30 gym-goers (the
// real body models, dressed, on the gym-goers' controller: idling, walking, running and
// training) and 100 energy pickups, with five looping effects.
inline constexpr int kBusyGymCharacters = 30;
inline constexpr int kBusyGymPickups = 100;

enum class CrowdPlace {
    InView,  // everyone packed in front of the camera: the worst case
    Spread,  // over the first map's floor, as the game places its gym-goers and pickup field
};

// Adds the crowd under a new root object and returns the root. Needs the main scene with its
// camera placed (null, and nothing added, without the game's tables or the avatar, as in the
// loading scene); nothing lands within the avatar's reach, so no pickup is collected.
GameObject* AddBusyGymCrowd(World& world, CrowdPlace place, float aspect);

// Bodies and pickups shown in the world.
int ActiveBodies(World& world);
int ActivePickups(World& world);

}  // namespace ff::app
