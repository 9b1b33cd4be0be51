/*
 * Builds the training weights and keeps them in the hands. BuildTrainingWeight only creates the
 * object and stores its id and body shape; Awake later has Make build the meshes and set either
 * the left and right handles or the bar handle. Hold then moves whichever handles are set, so it
 * does nothing before Awake has run.
 */
#include "game/art/TrainingWeight.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtParts.h"
#include "game/art/BodyShape.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <string>

namespace game {
namespace {

constexpr glm::vec3 kIron{0.22f, 0.23f, 0.26f};
constexpr glm::vec3 kChrome{0.78f, 0.8f, 0.84f};
constexpr glm::vec3 kGold{1.f, 0.78f, 0.22f};

ff::MeshRenderer* Plate(ff::World& w, ff::GameObject* parent, float x, float diameter,
                        float thickness, glm::vec3 colour, float gloss) {
    // Plates stand across the bar, which runs along X.
    ff::MeshRenderer* plate =
        Tube(w, parent, {x, 0.f, 0.f}, diameter, thickness, colour, {0.f, 0.f, 90.f});
    plate->gloss = gloss;
    return plate;
}

// A dumbbell along local X, centred on the grip.
void Dumbbell(ff::World& w, ff::GameObject* parent, float handle, float head, glm::vec3 colour,
              bool hex) {
    Tube(w, parent, {}, 0.05f, handle + 0.1f, kChrome, {0.f, 0.f, 90.f})->gloss = 0.9f;
    for (float side : {-1.f, 1.f}) {
        // Places the head just outside the grip. With handle 0.24 and head 0.17 the centre is at
        // 0.1795, and the hex block, 0.119 wide, starts exactly at the grip's end, 0.12. The ball
        // is a little wider and sinks slightly into the grip.
        const glm::vec3 at{side * (handle * 0.5f + head * 0.35f), 0.f, 0.f};
        if (hex) {
            Block(w, parent, at, {head * 0.7f, head, head}, colour, head * 0.18f)->gloss = 0.4f;
        } else {
            Ball(w, parent, at, {head * 0.8f, head, head}, colour)->gloss = 0.55f;
        }
    }
}

// All offsets scale with size while the rod thickness stays fixed. The origin is the handle,
// because Hold puts this node's origin at the grip.
void Kettlebell(ff::World& w, ff::GameObject* parent, float size, glm::vec3 colour) {
    // The handle sits in the fist and the bell hangs below it.
    Pill(w, parent, {0.f, 0.f, 0.f}, 0.045f, size * 0.7f, kIron, {0.f, 0.f, 90.f});
    for (float side : {-1.f, 1.f}) {
        Pill(w, parent, {side * size * 0.33f, -size * 0.2f, 0.f}, 0.045f, size * 0.45f, kIron);
    }
    Ball(w, parent, {0.f, -size * 0.62f, 0.f}, glm::vec3(size), colour)->gloss = 0.45f;
    Tube(w, parent, {0.f, -size * 1.08f, 0.f}, size * 0.55f, 0.04f, kIron);
}

}  // namespace

void TrainingWeight::Hold(const glm::mat4& handLeft, const glm::mat4& handRight, float fistRadius) {
    // The grip lies along the hand's own -Y, three quarters of the fist radius from the joint:
    // 0.075 for a radius of 0.1. The w of 1 makes the matrix apply its translation too.
    const glm::vec4 grip(0.f, -fistRadius * 0.75f, 0.f, 1.f);
    const glm::vec3 l(handLeft * grip);
    const glm::vec3 r(handRight * grip);
    if (ff::GameObject* piece = left.get()) {
        piece->transform().SetLocalPosition(l);
        // quat_cast expects a pure rotation, so the hand matrices should carry no scale;
        // normalizing only corrects the quaternion's length.
        piece->transform().SetLocalRotation(glm::normalize(glm::quat_cast(glm::mat3(handLeft))));
    }
    if (ff::GameObject* piece = right.get()) {
        piece->transform().SetLocalPosition(r);
        piece->transform().SetLocalRotation(glm::normalize(glm::quat_cast(glm::mat3(handRight))));
    }
    if (ff::GameObject* piece = bar.get()) {
        // The bar runs from hand to hand and keeps the hands' average up as its own.
        glm::vec3 x = r - l;
        // Hands at the same spot give no direction, and normalizing a zero vector would yield NaN,
        // so local X stands in.
        x = glm::dot(x, x) > 1e-8f ? glm::normalize(x) : glm::vec3(1.f, 0.f, 0.f);
        // The sum serves as the average, since only its direction matters once it is normalized.
        glm::vec3 up = glm::vec3(handLeft[1] + handRight[1]);
        // Takes out the part along the bar, leaving up at right angles to it as a rotation matrix
        // needs.
        up -= x * glm::dot(up, x);
        up = glm::dot(up, up) > 1e-8f ? glm::normalize(up) : glm::vec3(0.f, 1.f, 0.f);
        // The order matters: X cross Y gives Z in a right-handed frame, and swapping them would
        // mirror the matrix, which no quaternion can express.
        const glm::vec3 z = glm::cross(x, up);
        piece->transform().SetLocalPosition(0.5f * (l + r));
        piece->transform().SetLocalRotation(glm::normalize(glm::quat_cast(glm::mat3(x, up, z))));
    }
}

ff::GameObject* BuildTrainingWeight(ff::World& world, int idWeight, const BodyShape& shape,
                                    ff::GameObject* parent) {
    const int id = std::clamp(idWeight, 0, kTrainingWeightCount - 1);
    ff::GameObject* root = world.CreateObject("Weight" + std::to_string(id), parent);
    // The fields below must be filled before Awake runs, because Make sizes the meshes from them.
    auto* weight = root->AddComponent<TrainingWeight>();
    weight->idWeight = id;
    weight->shape = shape;
    return root;
}

void TrainingWeight::Awake() {
    ff::World& w = world();
    ff::GameObject* root = &gameObject();
    // Clamped again because idWeight is a public field that can be set without
    // BuildTrainingWeight.
    const int id = std::clamp(idWeight, 0, kTrainingWeightCount - 1);
    w.Build([&] { Make(w, root, id); });
}

void TrainingWeight::Make(ff::World& world, ff::GameObject* root, int id) {
    // Ids 0 to 2 are pairs and leave the bar handle empty; the rest set only the bar. Hold relies
    // on this split.
    if (id <= 2) {
        ff::GameObject* l = Node(world, root, "Grip.L");
        ff::GameObject* r = Node(world, root, "Grip.R");
        left = l->handle();
        right = r->handle();
        // The handle spans the fist so that both heads show either side of it.
        const float handle = shape.fistRadius * 2.1f + 0.03f;
        for (ff::GameObject* hand : {l, r}) {
            if (id == 0) {
                Dumbbell(world, hand, handle, 0.11f, {1.f, 0.45f, 0.62f}, false);
            } else if (id == 1) {
                Dumbbell(world, hand, handle, 0.17f, kIron, true);
            } else {
                Kettlebell(world, hand, 0.24f, {0.98f, 0.5f, 0.16f});
            }
        }
        return;
    }
    // Bars reach well past the grip of the body.
    ff::GameObject* b = Node(world, root, "Bar");
    bar = b->handle();
    // A shoulder span of 0.4 gives 0.87 to each side. Spans below about 0.32 get the minimum of
    // 0.75, which leaves room for the plates.
    const float half = std::max(0.75f, shape.shoulderSpan * 1.55f + 0.25f);
    const glm::vec3 barColour = id == 5 ? kGold : kChrome;
    Tube(world, b, {}, 0.045f, half * 2.f, barColour, {0.f, 0.f, 90.f})->gloss = 0.9f;
    for (float side : {-1.f, 1.f}) {
        // Plates stack outwards from here. The widest stack, the golden one, ends 0.26 further
        // out, at half - 0.06, where it meets the collar centred on half - 0.05. Thicker plates
        // would need an earlier start.
        const float start = half - 0.32f;
        if (id == 3) {
            Plate(world, b, side * start, 0.42f, 0.07f, {0.2f, 0.45f, 0.95f}, 0.35f);
            Plate(world, b, side * (start + 0.08f), 0.32f, 0.06f, {0.2f, 0.45f, 0.95f}, 0.35f);
        } else if (id == 4) {
            Plate(world, b, side * start, 0.62f, 0.09f, {0.92f, 0.22f, 0.25f}, 0.35f);
            Plate(world, b, side * (start + 0.1f), 0.62f, 0.09f, {0.92f, 0.22f, 0.25f}, 0.35f);
            Plate(world, b, side * (start + 0.19f), 0.4f, 0.07f, kIron, 0.35f);
        } else {
            Plate(world, b, side * start, 0.8f, 0.11f, kGold, 0.85f);
            Plate(world, b, side * (start + 0.12f), 0.8f, 0.11f, kGold, 0.85f);
            Plate(world, b, side * (start + 0.22f), 0.5f, 0.08f, {1.f, 0.9f, 0.5f}, 0.85f);
        }
        // The collar that keeps the plates on.
        Tube(world, b, {side * (half - 0.05f), 0.f, 0.f}, 0.09f, 0.06f, kIron, {0.f, 0.f, 90.f});
    }
}

}  // namespace game
