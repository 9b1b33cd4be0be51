/*
 * Builds the gym's props from simple primitives: training machines, area rings, barriers, a
 * skateboard, a magnet and booster pickups. Each public builder creates a root object and adds its
 * parts inside world.Build, with the small helpers at the top supplying pieces that several
 * machines share. The builders return pointers set within that callback, so they rely on Build
 * having run it before returning. Parts that have to move later are grouped under their own node,
 * with the pivot placed where the motion needs it. Sizes and offsets are chosen together, so
 * changing one usually means moving its neighbours.
 */
#include "game/art/GymProps.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtParts.h"
#include "game/art/PickupBob.h"
#include "game/art/PoseLibrary.h"
#include "game/art/TrainingWeight.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace game {
namespace {

constexpr glm::vec3 kSteel{0.62f, 0.65f, 0.7f};
constexpr glm::vec3 kDarkSteel{0.3f, 0.32f, 0.36f};
constexpr glm::vec3 kPad{0.16f, 0.18f, 0.24f};
constexpr glm::vec3 kAccent{0.95f, 0.33f, 0.3f};
constexpr glm::vec3 kRubber{0.2f, 0.21f, 0.24f};

// The corner radius follows the smaller horizontal side: a 0.08 by 0.08 post gets 0.024. The
// renderer is returned so that a caller can adjust it further.
ff::MeshRenderer* Steel(ff::World& w, ff::GameObject* p, glm::vec3 at, glm::vec3 size,
                        glm::vec3 colour = kSteel) {
    ff::MeshRenderer* r = Block(w, p, at, size, colour, std::min(size.x, size.z) * 0.3f);
    r->gloss = 0.7f;
    return r;
}

// A flat padded bench whose top is at the lying lifts' height, reaching back along -Z.
void Bench(ff::World& w, ff::GameObject* root, float z0, float z1) {
    // z0 is the front end and z1 the back, so z0 must be the larger or the length turns negative.
    // With -0.35 and -1.75 the bench is 1.4 long, centred at -1.05. The pad is 0.12 thick and
    // centred 0.06 below top, which puts its upper face exactly at kBenchTopHeight, where the
    // lying poses expect it.
    const float top = kBenchTopHeight;
    const float mid = 0.5f * (z0 + z1);
    const float length = z0 - z1;
    Block(w, root, {0.f, top - 0.06f, mid}, {0.42f, 0.12f, length}, kPad, 0.05f)->gloss = 0.45f;
    Block(w, root, {0.f, top - 0.135f, mid}, {0.36f, 0.035f, length - 0.05f}, kAccent, 0.015f);
    for (float z : {z0 - 0.12f, z1 + 0.12f}) {
        // A leg's centre is half its height, so it stands on the floor and ends 0.15 below the
        // top, just inside the accent strip under the pad.
        Steel(w, root, {0.f, (top - 0.15f) * 0.5f, z}, {0.08f, top - 0.15f, 0.08f});
        Steel(w, root, {0.f, 0.03f, z}, {0.5f, 0.06f, 0.1f}, kDarkSteel);
    }
    Steel(w, root, {0.f, top - 0.18f, mid}, {0.08f, 0.06f, length - 0.2f}, kDarkSteel);
}

// A rack of dumbbell pairs, light to heavy, along X at z.
void DumbbellRack(ff::World& w, ff::GameObject* root, float z) {
    for (float x : {-1.1f, 1.1f}) {
        Steel(w, root, {x, 0.45f, z}, {0.07f, 0.9f, 0.35f}, kDarkSteel);
    }
    for (int tier = 0; tier < 2; ++tier) {
        // The two shelves lie at 0.4 and 0.78, and the bars rest 0.09 above each shelf's centre.
        const float y = 0.4f + 0.38f * static_cast<float>(tier);
        Steel(w, root, {0.f, y, z}, {2.2f, 0.05f, 0.34f});
        for (int i = 0; i < 4; ++i) {
            const float x = -0.78f + 0.52f * static_cast<float>(i);
            // The index runs on across both tiers, from 0 at the lower left to 7 at the upper
            // right. Head size therefore grows from 0.1 to 0.1875 without starting over on the
            // second shelf, and the blocks from 0.16 to 0.3 a side.
            const float head = 0.1f + 0.025f * static_cast<float>(i + 4 * tier) * 0.5f;
            // Tubes stand upright by default, so a quarter turn about Z lays the handle along X
            // between its two heads.
            Tube(w, root, {x, y + 0.09f, z}, 0.04f, 0.36f, kSteel, {0.f, 0.f, 90.f})->gloss = 0.9f;
            for (float side : {-1.f, 1.f}) {
                Block(w, root, {x + side * 0.16f, y + 0.09f, z}, {0.09f, head * 1.6f, head * 1.6f},
                      tier == 0 ? glm::vec3(1.f, 0.45f, 0.62f) : kRubber, 0.03f);
            }
        }
    }
}

// Uprights with hooks; the bar sits on the hooks at `hookHeight`.
void Uprights(ff::World& w, ff::GameObject* root, float x, float z, float height,
              float hookHeight) {
    // x is half the spacing between the posts, so 0.62 sets them 1.24 apart. The hooks reach
    // forward of the posts along +Z.
    for (float side : {-1.f, 1.f}) {
        Steel(w, root, {side * x, height * 0.5f, z}, {0.09f, height, 0.09f}, kDarkSteel);
        Steel(w, root, {side * x, 0.03f, z}, {0.16f, 0.06f, 0.6f}, kDarkSteel);
        Steel(w, root, {side * x, hookHeight, z + 0.08f}, {0.07f, 0.07f, 0.16f}, kAccent);
    }
}

void PlateTree(ff::World& w, ff::GameObject* root, glm::vec3 at) {
    Steel(w, root, at + glm::vec3(0.f, 0.45f, 0.f), {0.06f, 0.9f, 0.06f});
    Steel(w, root, at + glm::vec3(0.f, 0.03f, 0.f), {0.4f, 0.06f, 0.4f}, kDarkSteel);
    const glm::vec3 colours[] = {{0.92f, 0.22f, 0.25f}, {0.2f, 0.45f, 0.95f}, {0.98f, 0.8f, 0.2f}};
    for (int i = 0; i < 3; ++i) {
        // The plates shrink as they go up: 0.55, 0.43 and 0.31 across, at heights 0.3, 0.52 and
        // 0.74. The quarter turn about X makes them face +Z.
        const float d = 0.55f - 0.12f * static_cast<float>(i);
        const glm::vec3 peg = at + glm::vec3(0.f, 0.3f + 0.22f * static_cast<float>(i), 0.06f);
        Tube(w, root, peg, d, 0.06f, colours[i], {90.f, 0.f, 0.f})->gloss = 0.35f;
        // The hub's centre is 0.035 in front of the plate's, and the plate is only 0.03 deep from
        // its centre, so the hub shows 0.015 proud of the face.
        Tube(w, root, peg + glm::vec3(0.f, 0.f, 0.035f), d * 0.3f, 0.02f, kDarkSteel,
             {90.f, 0.f, 0.f});
    }
}

void Mat(ff::World& w, ff::GameObject* root, glm::vec3 size, glm::vec3 colour) {
    // Raising the centre by half the thickness rests the underside on y = 0. Being almost flush
    // with the floor, the mat casts no shadow.
    ff::MeshRenderer* m = Block(w, root, {0.f, size.y * 0.5f, 0.f}, size, colour, 0.04f);
    m->castShadows = false;
    m->gloss = 0.1f;
}

}  // namespace

// Names are compared exactly, case included. A name that matches nothing gets the plain mat, but
// the root object still carries the name it was asked for. The origin is the lifter's place, so
// the z values below are distances in front of or behind the body.
ff::GameObject* BuildGymMachine(ff::World& world, std::string_view machine,
                                ff::GameObject* parent) {
    ff::GameObject* root = nullptr;
    world.Build([&] {
        root = world.CreateObject(std::string(machine), parent);
        if (machine == "bench") {
            Mat(world, root, {2.4f, 0.02f, 3.f}, {0.34f, 0.37f, 0.48f});
            Bench(world, root, -0.35f, -1.75f);
            Uprights(world, root, 0.62f, -1.45f, 1.3f, 1.15f);
            PlateTree(world, root, {1.35f, 0.f, -1.2f});
        } else if (machine == "dumbbells") {
            Mat(world, root, {2.6f, 0.02f, 3.8f}, {0.42f, 0.33f, 0.5f});
            Bench(world, root, -0.35f, -1.85f);
            DumbbellRack(world, root, -2.7f);
        } else if (machine == "rack") {
            Mat(world, root, {2.8f, 0.05f, 2.4f}, {0.55f, 0.42f, 0.3f});
            for (float z : {-0.75f, 0.75f}) {
                // The formula puts the two pairs of posts at z = -0.75 and 0.15. The overhead
                // beams below repeat those values at the post height of 2.4, so all of them have
                // to change together.
                Uprights(world, root, 1.15f, z * 0.6f - 0.3f, 2.4f, 1.45f);
            }
            Steel(world, root, {0.f, 2.4f, -0.75f}, {2.4f, 0.09f, 0.09f}, kDarkSteel);
            Steel(world, root, {0.f, 2.4f, 0.15f}, {2.4f, 0.09f, 0.09f}, kDarkSteel);
            PlateTree(world, root, {-1.55f, 0.f, -0.6f});
        } else if (machine == "rower") {
            Steel(world, root, {0.f, 0.18f, 0.2f}, {0.12f, 0.08f, 2.2f});
            Block(world, root, {0.f, 0.3f, -0.4f}, {0.36f, 0.08f, 0.34f}, kPad, 0.04f);
            Tube(world, root, {0.f, 0.45f, 1.25f}, 0.7f, 0.2f, kDarkSteel, {0.f, 0.f, 90.f});
            // The accent hub shares the wheel's centre but is 0.22 wide against 0.2, so it stands
            // out 0.01 on both sides and isn't swallowed by the wheel.
            Tube(world, root, {0.f, 0.45f, 1.25f}, 0.3f, 0.22f, kAccent, {0.f, 0.f, 90.f});
            for (float side : {-1.f, 1.f}) {
                Block(world, root, {side * 0.2f, 0.22f, 0.8f}, {0.14f, 0.04f, 0.26f}, kRubber,
                      0.02f);
            }
        } else if (machine == "pullup") {
            Mat(world, root, {2.2f, 0.02f, 1.6f}, {0.34f, 0.37f, 0.48f});
            for (float side : {-1.f, 1.f}) {
                // The posts run from the floor to 0.2 above the bar: their height is
                // kPullUpBarHeight + 0.2, and half of that is the centre used here.
                Steel(world, root, {side * 0.95f, kPullUpBarHeight * 0.5f + 0.1f, 0.f},
                      {0.1f, kPullUpBarHeight + 0.2f, 0.1f}, kDarkSteel);
                Steel(world, root, {side * 0.95f, 0.03f, 0.f}, {0.2f, 0.06f, 0.9f}, kDarkSteel);
            }
            // The bar's centre line is at kPullUpBarHeight, the shared constant that keeps it in
            // step with the pose. At 2 long it ends level with the outer faces of the posts.
            Tube(world, root, {0.f, kPullUpBarHeight, 0.f}, 0.06f, 2.f, kSteel, {0.f, 0.f, 90.f})
                ->gloss = 0.9f;
        } else if (machine == "platform") {
            Mat(world, root, {2.4f, 0.06f, 2.4f}, kRubber);
            // The board spans heights 0.055 to 0.075 while the mat ends at 0.06. It is sunk
            // slightly and still stands 0.015 proud, so the two top faces don't coincide and
            // flicker.
            Block(world, root, {0.f, 0.065f, 0.f}, {1.2f, 0.02f, 2.3f}, {0.85f, 0.66f, 0.42f},
                  0.01f);
        } else {
            Mat(world, root, {2.f, 0.03f, 2.f}, {0.4f, 0.45f, 0.55f});
        }
    });
    return root;
}

glm::vec3 AreaRingColour(TypeArea type) {
    // There is no default case, so a compiler that checks enum switches can point out a newly
    // added area type. The return after the switch covers values outside the enumerators.
    switch (type) {
        case TypeArea::Train:
            return {0.35f, 0.85f, 0.45f};
        case TypeArea::IO:
            return {1.f, 0.55f, 0.2f};
        case TypeArea::Boxing:
            return {0.95f, 0.3f, 0.3f};
        case TypeArea::Slapking:
            return {1.f, 0.75f, 0.25f};
        case TypeArea::Sumo:
            return {0.6f, 0.4f, 0.95f};
        case TypeArea::FreeForAll:
            return {0.25f, 0.7f, 1.f};
        case TypeArea::Free:
        case TypeArea::TeamMatch:
        case TypeArea::BossFight:
            return {0.9f, 0.9f, 0.95f};
    }
    return {0.9f, 0.9f, 0.95f};
}

ff::GameObject* BuildAreaRing(ff::World& world, float radius, glm::vec3 colour,
                              ff::GameObject* parent) {
    ff::GameObject* ring = nullptr;
    world.Build([&] {
        ring = world.CreateObject("circle", parent);
        // The disc is 1.9 radii across, so it ends at 95% of the radius, near the middle of the
        // dashes. Its colour is mixed 55% towards white, which lets the full-colour dashes stand
        // out.
        PartSpec disc{ff::MeshKind::Cylinder,
                      {0.f, 0.012f, 0.f},
                      {radius * 1.9f, 0.008f, radius * 1.9f},
                      glm::mix(colour, glm::vec3(1.f), 0.55f)};
        disc.shadows = false;
        disc.gloss = 0.1f;
        AddPart(world, ring, disc)->emissive = colour * 0.08f;
        // A ring of dashes round the edge.
        constexpr int kDashes = 24;
        // Each dash fills 60% of its share of the circumference and leaves the rest as a gap. At
        // radius 2 that is 12.57 / 24 * 0.6, about 0.31. The count is fixed, so larger rings get
        // longer dashes, not more of them.
        const float dash = 6.2831853f * radius / kDashes * 0.6f;
        for (int i = 0; i < kDashes; ++i) {
            // Dash 0 sits on +Z and the angle turns towards +X, hence sine for x and cosine for z.
            // Yawing the box by the same angle keeps its long side tangent to the circle.
            const float a = 360.f * static_cast<float>(i) / kDashes;
            const float rad = a * 0.0174533f;
            PartSpec part{ff::MeshKind::RoundedBox,
                          {std::sin(rad) * radius, 0.03f, std::cos(rad) * radius},
                          {dash, 0.03f, radius * 0.09f},
                          colour,
                          {0.f, a, 0.f}};
            part.cornerRadius = 0.012f;
            part.shadows = false;
            AddPart(world, ring, part)->emissive = colour * 0.35f;
        }
    });
    return ring;
}

// Only gate is filled in; door1 and door2 stay null. The pillars belong to the root and stay put,
// while bars, spikes and rails hang under the gate node and move with it.
BarrierParts BuildGate(ff::World& world, float width, float height, ff::GameObject* parent) {
    BarrierParts parts;
    world.Build([&] {
        parts.root = world.CreateObject("Barrier", parent);
        const glm::vec3 stone{0.93f, 0.9f, 0.86f};
        for (float side : {-1.f, 1.f}) {
            // A pillar is 1.2 wide and centred 0.6 beyond the opening's edge, so its inner face
            // lies exactly on that edge and the full width stays clear.
            Block(world, parts.root, {side * (width * 0.5f + 0.6f), height * 0.55f, 0.f},
                  {1.2f, height * 1.1f, 1.4f}, stone, 0.15f);
            Block(world, parts.root, {side * (width * 0.5f + 0.6f), height * 1.1f + 0.2f, 0.f},
                  {1.5f, 0.4f, 1.7f}, kAccent, 0.12f);
        }
        parts.gate = world.CreateObject("Gate", parts.root);
        ff::GameObject* g = parts.gate;
        const glm::vec3 bars{0.98f, 0.78f, 0.25f};
        // Count is the number of gaps, and there is one more bar than that. For width 6 it is 6,
        // giving 7 bars at a spacing of 1. Rounding down keeps the spacing at 0.9 or more, and the
        // width has to be at least 0.9 for there to be a gap at all.
        const int count = static_cast<int>(width / 0.9f);
        for (int i = 0; i <= count; ++i) {
            const float x =
                -width * 0.5f + width * static_cast<float>(i) / static_cast<float>(count);
            Tube(world, g, {x, height * 0.5f, 0.f}, 0.18f, height, bars)->gloss = 0.8f;
            // A spike is 0.5 tall and centred 0.25 above the bar, so its base meets the bar's end.
            Spike(world, g, {x, height + 0.25f, 0.f}, 0.3f, 0.5f, bars)->gloss = 0.8f;
        }
        for (float y : {height * 0.25f, height * 0.75f}) {
            Block(world, g, {0.f, y, 0.f}, {width, 0.3f, 0.3f}, kDarkSteel, 0.08f)->gloss = 0.6f;
        }
    });
    return parts;
}

// Fills in door1 and door2 and leaves gate null. The height is fixed at 9; only the width is the
// caller's choice.
BarrierParts BuildDoors(ff::World& world, float width, ff::GameObject* parent) {
    BarrierParts parts;
    const float height = 9.f;
    world.Build([&] {
        parts.root = world.CreateObject("Barrier", parent);
        const glm::vec3 frame{0.45f, 0.3f, 0.62f};
        for (float side : {-1.f, 1.f}) {
            Block(world, parts.root, {side * (width * 0.5f + 0.7f), height * 0.55f, 0.f},
                  {1.4f, height * 1.1f, 1.6f}, frame, 0.2f);
        }
        // The lintel's underside is at the door height, and its extra 2.8 of width covers both 1.4
        // wide posts.
        Block(world, parts.root, {0.f, height + 0.6f, 0.f}, {width + 2.8f, 1.2f, 1.6f}, frame,
              0.2f);
        const glm::vec3 wood{0.86f, 0.55f, 0.3f};
        for (int d = 0; d < 2; ++d) {
            const float side = d == 0 ? -1.f : 1.f;
            ff::GameObject* door = world.CreateObject(d == 0 ? "Door1" : "Door2", parts.root);
            // The door object sits on the hinge line, and its parts are offset towards the middle,
            // so rotating the object swings the leaf about its outer edge. For width 8, door 1 is
            // at x = -4 with its parts centred 2 further in.
            door->transform().SetLocalPosition({side * width * 0.5f, 0.f, 0.f});
            // The leaf reaches from the hinge to the middle.
            const float leaf = width * 0.5f;
            const float cx = -side * leaf * 0.5f;
            // Trimming 0.05 from the leaf leaves a narrow seam between the closed doors.
            Block(world, door, {cx, height * 0.5f, 0.f}, {leaf - 0.05f, height, 0.4f}, wood, 0.1f);
            for (float y : {height * 0.28f, height * 0.72f}) {
                // The panels are 0.5 deep and the steel bands 0.55, against 0.4 for the wood, so
                // both stand out on the front and the back.
                Block(world, door, {cx, y, 0.f}, {leaf * 0.8f, height * 0.34f, 0.5f},
                      Shade(wood, 0.85f), 0.12f);
            }
            for (float y : {height * 0.12f, height * 0.88f}) {
                Steel(world, door, {cx, y, 0.f}, {leaf - 0.1f, 0.25f, 0.55f}, kDarkSteel);
            }
            // Half of the padlock on each leaf's meeting edge.
            Block(world, door, {-side * (leaf - 0.25f), height * 0.5f, 0.f}, {0.5f, 1.1f, 0.7f},
                  {0.98f, 0.8f, 0.25f}, 0.12f)
                ->gloss = 0.85f;
            (d == 0 ? parts.door1 : parts.door2) = door;
        }
        Tube(world, parts.root, {0.f, height * 0.5f + 0.8f, 0.f}, 0.7f, 0.3f, kDarkSteel,
             {90.f, 0.f, 0.f});
    });
    return parts;
}

ff::GameObject* BuildSkateboard(ff::World& world, ff::GameObject* parent) {
    ff::GameObject* board = nullptr;
    world.Build([&] {
        board = world.CreateObject("Skateboard", parent);
        Block(world, board, {0.f, 0.12f, 0.f}, {0.5f, 0.04f, 1.4f}, {0.25f, 0.75f, 0.95f}, 0.02f)
            ->gloss = 0.5f;
        Block(world, board, {0.f, 0.145f, 0.f}, {0.46f, 0.012f, 1.3f}, {0.15f, 0.15f, 0.18f},
              0.005f);
        for (float z : {-0.48f, 0.48f}) {
            Steel(world, board, {0.f, 0.085f, z}, {0.36f, 0.04f, 0.06f});
            for (float x : {-0.2f, 0.2f}) {
                // Wheels 0.12 across at height 0.06 touch y = 0, so the board can be placed
                // directly on the ground.
                Tube(world, board, {x, 0.06f, z}, 0.12f, 0.08f, {1.f, 0.85f, 0.3f},
                     {0.f, 0.f, 90.f});
            }
        }
    });
    return board;
}

ff::GameObject* BuildMagnet(ff::World& world, ff::GameObject* parent) {
    const glm::vec3 red{0.9f, 0.16f, 0.18f};
    ff::GameObject* magnet = nullptr;
    world.Build([&] {
        magnet = world.CreateObject("Magnet", parent);
        for (float x : {-0.32f, 0.32f}) {
            Pill(world, magnet, {x, 0.72f, 0.f}, 0.3f, 0.9f, red)->gloss = 0.6f;
            // The steel poles are slightly wider than the red legs, 0.32 against 0.3, so they
            // cover the leg ends as caps.
            Tube(world, magnet, {x, 1.1f, 0.f}, 0.32f, 0.22f, {0.88f, 0.9f, 0.95f})->gloss = 0.9f;
        }
        // The arch: a half ring of balls joining the two legs underneath.
        for (int i = 0; i <= 6; ++i) {
            const float a = 3.14159265f * static_cast<float>(i) / 6.f;
            // Seven balls go from one leg at x = 0.32 round to the other at x = -0.32. The middle
            // one, i = 3, is centred at y = 0.16 with the same radius, so the magnet just touches
            // the ground.
            Ball(world, magnet, {0.32f * std::cos(a), 0.48f - 0.32f * std::sin(a), 0.f},
                 glm::vec3(0.32f), red)
                ->gloss = 0.6f;
        }
    });
    return magnet;
}

ff::GameObject* BuildBoosterPickup(ff::World& world, bool skate, ff::GameObject* parent) {
    ff::GameObject* root = nullptr;
    world.Build([&] {
        root = world.CreateObject(skate ? "SkateOnMap" : "MagnetOnMap", parent);
        const glm::vec3 glow =
            skate ? glm::vec3(0.26f, 0.55f, 0.98f) : glm::vec3(0.85f, 0.35f, 0.95f);
        Tube(world, root, {0.f, 0.1f, 0.f}, 1.3f, 0.2f, kDarkSteel);
        Tube(world, root, {0.f, 0.21f, 0.f}, 1.1f, 0.02f, glow)->gloss = 0.8f;
        ff::GameObject* visual = Node(world, root, "Float", {0.f, 0.f, 0.f});
        // The component sits on the root but is given the Float node, which leaves the plinth out
        // of the motion. The tilt or turn is on a separate child, apart from the node handed to
        // PickupBob.
        auto* bob = root->AddComponent<PickupBob>();
        bob->visual = visual->handle();
        bob->height = 0.15f;
        if (skate) {
            ff::GameObject* tilt =
                Node(world, visual, "Tilt", {0.f, 0.9f, 0.f}, {-25.f, 35.f, 0.f});
            // This builder calls world.Build itself, so Build has to accept being entered again
            // from inside its own callback.
            BuildSkateboard(world, tilt)->transform().SetLocalScale(glm::vec3(1.2f));
        } else {
            ff::GameObject* turn = Node(world, visual, "Turn", {0.f, 0.25f, 0.f}, {0.f, 25.f, 0.f});
            BuildMagnet(world, turn);
        }
    });
    return root;
}

}  // namespace game
