#pragma once

#include "game/core/TypeArea.h"

#include <glm/vec3.hpp>

#include <string_view>

namespace ff {
class GameObject;
class World;
}  // namespace ff

namespace game {

// A training machine by its level name ("bench", "dumbbells", "rack", "rower", "pullup",
// "platform"; anything else gets a plain mat). The lifter stands at the origin facing +Z with
// the machine built round them: benches reach back along -Z under a lying lift, racks stand
// behind and beside. Sized for a body of size 1.
ff::GameObject* BuildGymMachine(ff::World& world, std::string_view machine,
                                ff::GameObject* parent = nullptr);

// The colour of an area's floor rings.
glm::vec3 AreaRingColour(TypeArea type);
// A floor ring of `radius`, named "circle": the node an area grows while the player stands in
// it (its local scale is the one the area records).
ff::GameObject* BuildAreaRing(ff::World& world, float radius, glm::vec3 colour,
                              ff::GameObject* parent = nullptr);

// A barrier across an opening `width` wide: a static frame and the moving part.
struct BarrierParts {
    ff::GameObject* root = nullptr;
    // The gate that rises (or sinks) as a whole: its local height is what opens it.
    ff::GameObject* gate = nullptr;
    // The two doors, hinged at the outer ends (door1 at -x, door2 at +x) and meeting in the
    // middle; turning door1 by -90 and door2 by +90 about Y swings both open along +Z.
    ff::GameObject* door1 = nullptr;
    ff::GameObject* door2 = nullptr;
};
// A barred gate `height` tall between two pillars (the map-2 gate, the battle-ground gate).
BarrierParts BuildGate(ff::World& world, float width, float height,
                       ff::GameObject* parent = nullptr);
// A pair of padlocked doors in a frame (the map-3 doors).
BarrierParts BuildDoors(ff::World& world, float width, ff::GameObject* parent = nullptr);

// The skateboard the avatar rides, its deck centred at the origin at wheel height.
ff::GameObject* BuildSkateboard(ff::World& world, ff::GameObject* parent = nullptr);

// A red horseshoe magnet with steel poles, standing on its arch 1.2 tall at the origin.
ff::GameObject* BuildMagnet(ff::World& world, ff::GameObject* parent = nullptr);

// A booster's pickup at its stand: a low glowing plinth and, floating and bobbing above it,
// the skateboard or the magnet. Visual only; it is hidden while its booster runs.
ff::GameObject* BuildBoosterPickup(ff::World& world, bool skate, ff::GameObject* parent = nullptr);

}  // namespace game
