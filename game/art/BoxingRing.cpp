/*
 * Assembles a boxing ring and a boxing glove out of simple mesh parts, each under a single root
 * object that is returned. The ring is laid out on the floor from four corner points, which place
 * both the posts and the ropes between them. Posts and ropes share one list of rope heights, so
 * the cushions stay level with the ropes. The glove takes its measures from the fist radius and so
 * fits any body model.
 */
#include "game/art/BoxingRing.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtParts.h"
#include "game/art/BodyShape.h"

namespace game {
namespace {

constexpr glm::vec3 kCanvas{0.86f, 0.89f, 0.93f};
constexpr glm::vec3 kApron{0.16f, 0.22f, 0.48f};
constexpr glm::vec3 kPost{0.62f, 0.65f, 0.7f};
constexpr glm::vec3 kRed{0.9f, 0.2f, 0.22f};
constexpr glm::vec3 kBlue{0.2f, 0.42f, 0.92f};
constexpr glm::vec3 kRingWhite{0.96f, 0.96f, 0.97f};
constexpr float kCanvasHeight = 0.05f;
constexpr float kPostHeight = 1.45f;
// Ropes reads exactly three heights, while Post puts a cushion at each entry.
constexpr float kRopeHeights[] = {0.5f, 0.88f, kBoxingRopeTop};

void Canvas(ff::World& w, ff::GameObject* root) {
    const float side = kBoxingRingSide;
    // The apron spans heights 0 to 0.04 and the canvas 0 to 0.05, so the canvas top stands 0.01
    // clear and the two faces never coincide. The apron shows as a 0.25 border on each side.
    ff::MeshRenderer* apron =
        Block(w, root, {0.f, kCanvasHeight * 0.4f, 0.f},
              {side + 0.5f, kCanvasHeight * 0.8f, side + 0.5f}, kApron, 0.03f);
    apron->castShadows = false;
    ff::MeshRenderer* canvas = Block(w, root, {0.f, kCanvasHeight * 0.5f, 0.f},
                                     {side, kCanvasHeight, side}, kCanvas, 0.02f);
    canvas->castShadows = false;
    canvas->gloss = 0.15f;
    // The centre mark, between the fighters.
    PartSpec mark{ff::MeshKind::Cylinder,
                  {0.f, kCanvasHeight + 0.004f, 0.f},
                  {1.6f, 0.004f, 1.6f},
                  Shade(kApron, 1.6f)};
    mark.shadows = false;
    AddPart(w, root, mark);
}

// A post in a corner with its padded cushions facing the middle.
void Post(ff::World& w, ff::GameObject* root, glm::vec2 corner, glm::vec3 pad) {
    const glm::vec3 at{corner.x, 0.f, corner.y};
    Tube(w, root, at + glm::vec3(0.f, kPostHeight * 0.5f, 0.f), 0.14f, kPostHeight, kPost)->gloss =
        0.8f;
    Tube(w, root, at + glm::vec3(0.f, kPostHeight + 0.03f, 0.f), 0.2f, 0.06f, pad);
    for (float y : kRopeHeights) {
        Block(w, root, at + glm::vec3(0.f, y, 0.f), {0.26f, 0.22f, 0.26f}, pad, 0.08f);
    }
}

// Three ropes between two corners.
void Ropes(ff::World& w, ff::GameObject* root, glm::vec2 from, glm::vec2 to) {
    // Meant for corners that differ along one axis: the longer component of the difference alone
    // gives the length and the direction.
    const glm::vec2 mid = (from + to) * 0.5f;
    const glm::vec2 d = to - from;
    const bool alongX = d.x * d.x > d.y * d.y;
    const float length = alongX ? (d.x > 0.f ? d.x : -d.x) : (d.y > 0.f ? d.y : -d.y);
    // A tube stands along Y, so a quarter turn about Z lays it along X and one about X lays it
    // along Z.
    const glm::vec3 turn = alongX ? glm::vec3(0.f, 0.f, 90.f) : glm::vec3(90.f, 0.f, 0.f);
    const glm::vec3 colours[] = {kRed, kRingWhite, kBlue};
    for (int i = 0; i < 3; ++i) {
        // Corners lie 5.8 apart, which makes a rope 5.6 long. Its ends stop 0.1 from the post
        // centres, inside the cushions, which reach 0.13.
        Tube(w, root, {mid.x, kRopeHeights[i], mid.y}, 0.05f, length - 0.2f, colours[i], turn)
            ->gloss = 0.4f;
    }
}

}  // namespace

ff::GameObject* BuildBoxingRing(ff::World& world, ff::GameObject* parent) {
    ff::GameObject* root = nullptr;
    world.Build([&] {
        root = world.CreateObject("BoxingRing", parent);
        Canvas(world, root);
        // Pulls the posts 0.1 in from the canvas edge: 6 * 0.5 - 0.1 = 2.9.
        const float h = kBoxingRingSide * 0.5f - 0.1f;
        // Corners: back left, back right, front right, front left (front is the open side).
        const glm::vec2 corners[] = {{-h, h}, {h, h}, {h, -h}, {-h, -h}};
        const glm::vec3 pads[] = {kRed, kRingWhite, kBlue, kRingWhite};
        for (int i = 0; i < 4; ++i) {
            Post(world, root, corners[i], pads[i]);
        }
        // The pair 2 and 3 is left out on purpose: that is the open front at -Z.
        Ropes(world, root, corners[0], corners[1]);
        Ropes(world, root, corners[1], corners[2]);
        Ropes(world, root, corners[3], corners[0]);
    });
    return root;
}

ff::GameObject* BuildBoxingGlove(ff::World& world, ff::GameObject* hand, const BodyShape& shape,
                                 glm::vec3 colour) {
    ff::GameObject* glove = nullptr;
    world.Build([&] {
        // The hand's -Y runs towards the fist. With a fist radius of 0.10 the ball is 0.27 by 0.29
        // by 0.28 and sits 0.085 down, and the cuff sits 0.035 up towards the forearm.
        const float f = shape.fistRadius;
        glove = Node(world, hand, "Glove");
        Ball(world, glove, {0.f, -f * 0.85f, 0.02f}, glm::vec3(f * 2.7f, f * 2.9f, f * 2.8f),
             colour)
            ->gloss = 0.75f;
        // The thumb along the glove's inner side, and the white cuff at the wrist.
        Ball(world, glove, {0.f, -f * 0.5f, f * 1.05f}, glm::vec3(f * 0.9f, f * 1.5f, f * 0.9f),
             Shade(colour, 0.85f));
        Tube(world, glove, {0.f, f * 0.35f, 0.f}, f * 2.2f, f * 0.9f, kRingWhite)->gloss = 0.3f;
    });
    return glove;
}

}  // namespace game
