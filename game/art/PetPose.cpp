/*
 * Builds stylised pets from primitives and animates them in code, without a skeleton or clips.
 * BuildPetModel creates the root and a scaled model node, Build assembles the requested shape and
 * reports its movable nodes, and handles to those go to a PetPose on the root. Each LateUpdate
 * then derives a speed from how far the root has moved and turns it into hopping, breathing,
 * wagging, flapping and blinking. The pose reads only the root's position, so whatever moves the
 * pet needs no knowledge of its animation.
 */
#include "game/art/PetPose.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtParts.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr glm::vec3 kEye{0.08f, 0.08f, 0.1f};
constexpr glm::vec3 kPetWhite{1.f, 1.f, 1.f};
constexpr glm::vec3 kPink{1.f, 0.6f, 0.68f};

// The nodes a shape offers for animation. Each is a pivot with its visible parts beneath it. Every
// shape sets body, while others may stay null: the robot has no earL. The ear slots are simply the
// flapping pair, and the chick and the dragon put their wings there. The head is used only during
// building, since it moves with the body.
struct PetParts {
    ff::GameObject* body = nullptr;
    ff::GameObject* head = nullptr;
    ff::GameObject* tail = nullptr;
    ff::GameObject* earL = nullptr;
    ff::GameObject* earR = nullptr;
    ff::GameObject* eyes = nullptr;
};

// The head must already be set, because the eyes are attached to it. Both eyes share one node at
// eye height, so a single vertical scale on that node closes them together.
void Eyes(ff::World& w, PetParts& p, float y, float z, float spread, float size) {
    p.eyes = Node(w, p.head, "Eyes", {0.f, y, z});
    for (float side : {-1.f, 1.f}) {
        ff::MeshRenderer* eye =
            Ball(w, p.eyes, {side * spread, 0.f, 0.f}, {size, size * 1.15f, size * 0.6f}, kEye);
        eye->gloss = 0.9f;
        eye->castShadows = false;
        // The glint's sideways offset isn't mirrored by side, so both eyes seem lit from the same
        // direction.
        ff::MeshRenderer* glint =
            Ball(w, p.eyes, {side * spread + size * 0.18f, size * 0.22f, size * 0.28f},
                 glm::vec3(size * 0.32f), kPetWhite);
        glint->castShadows = false;
    }
}

void Legs(ff::World& w, ff::GameObject* body, glm::vec3 colour, float spreadX, float spreadZ,
          float length, float width) {
    for (float x : {-spreadX, spreadX}) {
        for (float z : {-spreadZ, spreadZ}) {
            // Centring the leg half its length below the body node, with the width added to its
            // length, buries the upper end in the body and hides the joint.
            Pill(w, body, {x, -length * 0.5f, z}, width, length + width, colour);
        }
    }
}

// Quadrupeds share a body plan: a round body, a big head in front, four stubby legs.
PetParts FourLegged(ff::World& w, ff::GameObject* model, glm::vec3 main, glm::vec3 accent) {
    PetParts p;
    // Head, legs and tail all hang from this node, so moving or pitching it carries the whole
    // animal. The tail node is left empty for each shape to fill.
    p.body = Node(w, model, "Body", {0.f, 0.36f, 0.f});
    Ball(w, p.body, {}, {0.56f, 0.46f, 0.72f}, main);
    Ball(w, p.body, {0.f, -0.08f, 0.06f}, {0.42f, 0.3f, 0.55f}, accent);
    Legs(w, p.body, main, 0.15f, 0.2f, 0.22f, 0.14f);
    p.head = Node(w, p.body, "Head", {0.f, 0.28f, 0.3f});
    Ball(w, p.head, {}, {0.56f, 0.5f, 0.5f}, main);
    Ball(w, p.head, {0.f, -0.08f, 0.2f}, {0.26f, 0.2f, 0.2f}, accent);
    Eyes(w, p, 0.04f, 0.22f, 0.11f, 0.1f);
    p.tail = Node(w, p.body, "Tail", {0.f, 0.1f, -0.34f});
    return p;
}

// Shape names are matched exactly, and an unknown one becomes the pup. Ear and tail nodes are
// placed at the joint with their parts offset from it, so that PetPose can turn the node and have
// the part swing from its root.
PetParts Build(ff::World& w, ff::GameObject* model, const PetModel& pet) {
    const glm::vec3 m = pet.colorMain;
    const glm::vec3 a = pet.colorAccent;
    PetParts p;
    const std::string& shape = pet.shape;
    if (shape == "kitten") {
        p = FourLegged(w, model, m, a);
        for (float side : {-1.f, 1.f}) {
            ff::GameObject* ear = Node(w, p.head, side < 0.f ? "EarL" : "EarR",
                                       {side * 0.15f, 0.2f, 0.f}, {0.f, 0.f, -side * 18.f});
            Spike(w, ear, {0.f, 0.07f, 0.f}, 0.16f, 0.18f, m);
            Spike(w, ear, {0.f, 0.06f, 0.03f}, 0.08f, 0.1f, kPink)->castShadows = false;
            (side < 0.f ? p.earL : p.earR) = ear;
            // Two whiskers per cheek fan outwards. The upper one, at tilt 8, sits 0.016 higher and
            // rises towards its outer end, and the lower one mirrors it.
            for (float tilt : {-8.f, 8.f}) {
                Pill(w, p.head, {side * 0.2f, -0.07f + tilt * 0.002f, 0.2f}, 0.012f, 0.2f,
                     kPetWhite, {0.f, 0.f, 90.f + side * tilt})
                    ->castShadows = false;
            }
        }
        Ball(w, p.head, {0.f, -0.03f, 0.3f}, glm::vec3(0.06f), kPink)->castShadows = false;
        Pill(w, p.tail, {0.f, 0.16f, -0.04f}, 0.08f, 0.42f, m, {-25.f, 0.f, 0.f});
    } else if (shape == "bunny") {
        p = FourLegged(w, model, m, a);
        for (float side : {-1.f, 1.f}) {
            ff::GameObject* ear = Node(w, p.head, side < 0.f ? "EarL" : "EarR",
                                       {side * 0.1f, 0.2f, -0.02f}, {0.f, 0.f, -side * 8.f});
            Pill(w, ear, {0.f, 0.2f, 0.f}, 0.12f, 0.42f, m);
            Pill(w, ear, {0.f, 0.2f, 0.04f}, 0.06f, 0.32f, a)->castShadows = false;
            (side < 0.f ? p.earL : p.earR) = ear;
        }
        Ball(w, p.head, {0.f, -0.02f, 0.3f}, glm::vec3(0.06f), kPink)->castShadows = false;
        Ball(w, p.tail, {}, glm::vec3(0.2f), kPetWhite);
    } else if (shape == "chick") {
        p.body = Node(w, model, "Body", {0.f, 0.34f, 0.f});
        Ball(w, p.body, {}, {0.62f, 0.6f, 0.6f}, m);
        p.head = Node(w, p.body, "Head", {0.f, 0.22f, 0.08f});
        Spike(w, p.head, {0.f, 0.f, 0.3f}, 0.16f, 0.18f, a, {90.f, 0.f, 0.f});
        Eyes(w, p, 0.08f, 0.22f, 0.12f, 0.09f);
        for (float side : {-1.f, 1.f}) {
            ff::GameObject* wing =
                Node(w, p.body, side < 0.f ? "EarL" : "EarR", {side * 0.3f, 0.02f, -0.02f});
            Ball(w, wing, {side * 0.04f, -0.04f, 0.f}, {0.12f, 0.3f, 0.26f}, Shade(m, 0.9f),
                 {0.f, 0.f, side * 20.f});
            (side < 0.f ? p.earL : p.earR) = wing;
            // The feet are attached to the model, not the body, so they stay on the ground while
            // the body hops.
            Block(w, model, {side * 0.12f, 0.03f, 0.05f}, {0.1f, 0.05f, 0.16f}, a, 0.02f);
        }
        p.tail = Node(w, p.body, "Tail", {0.f, 0.3f, -0.05f});
        Spike(w, p.tail, {0.f, 0.06f, 0.f}, 0.1f, 0.16f, m, {-20.f, 0.f, 0.f});
    } else if (shape == "panda") {
        // The main colour is passed as the accent too, which keeps the belly and muzzle plain. The
        // legs therefore come out in the main colour and are repainted in the next loop.
        p = FourLegged(w, model, m, m);
        for (ff::Transform* leg : p.body->transform().children()) {
            // Legs are recognised by their capsule mesh among the body's direct children. A
            // capsule added to the body before this loop would be repainted as well.
            if (auto* r = leg->gameObject().GetComponent<ff::MeshRenderer>();
                r != nullptr && r->mesh == ff::MeshKind::Capsule) {
                r->colour = glm::vec4(a, 1.f);
            }
        }
        for (float side : {-1.f, 1.f}) {
            ff::GameObject* ear =
                Node(w, p.head, side < 0.f ? "EarL" : "EarR", {side * 0.2f, 0.2f, -0.02f});
            Ball(w, ear, {}, {0.16f, 0.16f, 0.1f}, a);
            (side < 0.f ? p.earL : p.earR) = ear;
            Ball(w, p.head, {side * 0.11f, 0.04f, 0.2f}, {0.17f, 0.2f, 0.1f}, a,
                 {0.f, 0.f, side * 25.f})
                ->castShadows = false;
        }
        Ball(w, p.head, {0.f, -0.04f, 0.3f}, {0.08f, 0.05f, 0.05f}, a)->castShadows = false;
        Ball(w, p.tail, {}, glm::vec3(0.12f), m);
    } else if (shape == "dragon") {
        p = FourLegged(w, model, m, a);
        Ball(w, p.head, {0.f, -0.06f, 0.26f}, {0.3f, 0.2f, 0.25f}, m);
        for (float side : {-1.f, 1.f}) {
            Spike(w, p.head, {side * 0.14f, 0.27f, -0.06f}, 0.08f, 0.2f, kPetWhite,
                  {-20.f, 0.f, -side * 12.f});
            ff::GameObject* wing =
                Node(w, p.body, side < 0.f ? "EarL" : "EarR", {side * 0.2f, 0.2f, -0.05f});
            Block(w, wing, {side * 0.2f, 0.08f, 0.f}, {0.36f, 0.04f, 0.26f}, a, 0.04f,
                  {0.f, 0.f, side * 25.f});
            (side < 0.f ? p.earL : p.earR) = wing;
        }
        for (int i = 0; i < 3; ++i) {
            // Three spines run back along the spine line at z = 0.12, -0.04 and -0.2.
            Spike(w, p.body, {0.f, 0.22f, 0.12f - 0.16f * static_cast<float>(i)}, 0.1f, 0.14f, a);
        }
        Pill(w, p.tail, {0.f, 0.02f, -0.18f}, 0.14f, 0.42f, m, {-70.f, 0.f, 0.f});
        Spike(w, p.tail, {0.f, 0.07f, -0.4f}, 0.14f, 0.14f, a, {-70.f, 0.f, 0.f});
    } else if (shape == "robot") {
        p.body = Node(w, model, "Body", {0.f, 0.34f, 0.f});
        Block(w, p.body, {}, {0.5f, 0.4f, 0.42f}, m, 0.08f)->gloss = 0.8f;
        Block(w, p.body, {0.f, 0.f, 0.215f}, {0.26f, 0.16f, 0.02f}, a, 0.02f)->emissive = a * 0.5f;
        for (float side : {-1.f, 1.f}) {
            Tube(w, p.body, {side * 0.2f, -0.22f, 0.f}, 0.2f, 0.08f, Shade(m, 0.5f),
                 {0.f, 0.f, 90.f});
        }
        p.head = Node(w, p.body, "Head", {0.f, 0.4f, 0.02f});
        Block(w, p.head, {}, {0.5f, 0.38f, 0.4f}, m, 0.1f)->gloss = 0.8f;
        Block(w, p.head, {0.f, 0.f, 0.2f}, {0.4f, 0.26f, 0.02f}, {0.08f, 0.1f, 0.14f}, 0.05f);
        p.eyes = Node(w, p.head, "Eyes", {0.f, 0.02f, 0.215f});
        for (float side : {-1.f, 1.f}) {
            ff::MeshRenderer* eye =
                Ball(w, p.eyes, {side * 0.09f, 0.f, 0.f}, {0.1f, 0.1f, 0.03f}, a);
            eye->emissive = a * 0.9f;
            eye->castShadows = false;
        }
        // The antenna takes the right ear's slot, so it sways with the flapping motion without
        // code of its own. The left slot stays null and PetPose skips it.
        p.earR = Node(w, p.head, "EarR", {0.f, 0.19f, 0.f});
        Tube(w, p.earR, {0.f, 0.08f, 0.f}, 0.03f, 0.16f, Shade(m, 0.7f));
        ff::MeshRenderer* bulb = Ball(w, p.earR, {0.f, 0.18f, 0.f}, glm::vec3(0.09f), a);
        bulb->emissive = a * 0.8f;
        p.tail = Node(w, p.body, "Tail", {0.f, 0.f, -0.22f});
        Tube(w, p.tail, {0.f, 0.f, -0.03f}, 0.14f, 0.06f, Shade(m, 0.6f), {90.f, 0.f, 0.f});
    } else {
        // "pup" and anything unknown.
        p = FourLegged(w, model, m, a);
        for (float side : {-1.f, 1.f}) {
            ff::GameObject* ear = Node(w, p.head, side < 0.f ? "EarL" : "EarR",
                                       {side * 0.24f, 0.12f, 0.f}, {0.f, 0.f, side * 20.f});
            // The ear hangs 0.1 below its node, so it swings from the top like a floppy ear.
            Ball(w, ear, {side * 0.02f, -0.1f, 0.f}, {0.12f, 0.26f, 0.18f}, Shade(m, 0.75f));
            (side < 0.f ? p.earL : p.earR) = ear;
        }
        Ball(w, p.head, {0.f, -0.02f, 0.3f}, {0.1f, 0.08f, 0.08f}, kEye)->gloss = 0.8f;
        Ball(w, p.head, {0.f, -0.16f, 0.24f}, {0.08f, 0.05f, 0.08f}, kPink)->castShadows = false;
        Pill(w, p.tail, {0.f, 0.12f, -0.03f}, 0.09f, 0.26f, m, {-30.f, 0.f, 0.f});
    }
    return p;
}

}  // namespace

ff::GameObject* BuildPetModel(ff::World& world, const PetModel& pet, ff::GameObject* parent) {
    ff::GameObject* root = nullptr;
    world.Build([&] {
        root = world.CreateObject("Pet", parent);
        ff::GameObject* model = Node(world, root, "Model");
        // The size goes on the model node, leaving the root's own scale to the caller. A size of 1
        // gives a scale of 1.6, and the 0.05 floor keeps a zero or negative size from collapsing
        // or mirroring the pet.
        model->transform().SetLocalScale(glm::vec3(std::max(pet.size, 0.05f) * 1.6f));
        const PetParts parts = Build(world, model, pet);
        auto* pose = root->AddComponent<PetPose>();
        // No null check is needed here because every branch of Build creates a body. The other
        // handles are left empty when the shape lacks the part.
        pose->body = parts.body->handle();
        if (parts.tail != nullptr) {
            pose->tail = parts.tail->handle();
        }
        if (parts.earL != nullptr) {
            pose->earLeft = parts.earL->handle();
        }
        if (parts.earR != nullptr) {
            pose->earRight = parts.earR->handle();
        }
        if (parts.eyes != nullptr) {
            pose->eyes = parts.eyes->handle();
        }
    });
    return root;
}

void PetPose::OnEnable() {
    // The pet may have been moved while disabled. Marking it fresh stops the next update from
    // reading that jump as speed.
    fresh_ = true;
}

void PetPose::LateUpdate() {
    const float dt = world().time().deltaTime;
    const float t = world().time().time;
    // This happens once, not on every enable: by then the parts hold an animated pose, and taking
    // that as the rest would make the offsets build up.
    if (!captured_) {
        // The parts' authored places are the rest the motion plays around.
        captured_ = true;
        if (body) {
            bodyRest_ = body->transform().localPosition();
        }
        if (earLeft) {
            earRest_[0] = earLeft->transform().localRotation();
        }
        if (earRight) {
            earRest_[1] = earRight->transform().localRotation();
        }
    }
    const glm::vec3 at = transform().position();
    const float size = std::max(transform().lossyScale().y, 1e-3f);
    // Dividing by the root's scale makes the gait relative to size: a pet twice as large has to go
    // twice as fast to hop as hard. The first frame and a zero time step count as standing still,
    // which also avoids dividing by zero. A scaled speed of 1.5 already gives full movement.
    const float speed = fresh_ || dt <= 0.f ? 0.f : glm::length(at - last_) / dt / size;
    last_ = at;
    fresh_ = false;
    // Moving eases in and out, so a pet that stops does not freeze in mid-hop.
    moving_ += (std::clamp(speed / 1.5f, 0.f, 1.f) - moving_) * std::min(1.f, dt * 6.f);
    // The phase is accumulated, not computed from time, so a changing rate never makes it jump. It
    // advances by 1.2 a second at rest and 5 at full movement, and each whole unit is one hop
    // because of the absolute sine below.
    hop_ += dt * (1.2f + 3.8f * moving_);
    const float h = std::abs(std::sin(3.1415927f * hop_));
    if (ff::GameObject* b = body.get()) {
        const float breathe = 0.03f * std::sin(t * 2.6f);
        // Height is scaled by moving_, so a resting pet keeps its phase running but stays down. At
        // full movement the peak is 0.16 in model units.
        b->transform().SetLocalPosition(bodyRest_ + glm::vec3(0.f, 0.16f * h * moving_, 0.f));
        // Breathing widens the body by up to 3% while lowering it by the same share, so it seems
        // to keep its volume.
        b->transform().SetLocalScale({1.f + breathe, 1.f - breathe, 1.f + breathe});
        // The pitch is zero at the top of a hop and strongest, at 10 degrees, on the ground.
        b->transform().SetLocalEulerAngles(
            {-10.f * moving_ * std::cos(3.1415927f * hop_), 0.f, 0.f});
    }
    if (ff::GameObject* tl = tail.get()) {
        // This replaces the node's rotation outright, so a tail's resting slant has to be given to
        // the parts beneath the node, as Build does.
        tl->transform().SetLocalEulerAngles({0.f, 35.f * std::sin(t * (6.f + 6.f * moving_)), 0.f});
    }
    // An idle sway of 8 degrees either way, plus up to 25 more at the top of a full hop.
    const float flap = std::sin(t * 3.f) * 8.f + 25.f * moving_ * h;
    if (ff::GameObject* e = earLeft.get()) {
        // Opposite signs mirror the two sides, so a positive flap raises both wings. The turn is
        // applied on the left of the captured rest, about the parent's Z axis, and so adds to the
        // authored tilt without replacing it.
        e->transform().SetLocalRotation(
            glm::angleAxis(glm::radians(-flap), glm::vec3(0.f, 0.f, 1.f)) * earRest_[0]);
    }
    if (ff::GameObject* e = earRight.get()) {
        e->transform().SetLocalRotation(
            glm::angleAxis(glm::radians(flap), glm::vec3(0.f, 0.f, 1.f)) * earRest_[1]);
    }
    if (ff::GameObject* e = eyes.get()) {
        // A blink every few seconds, each pet in its own rhythm.
        const float cycle = std::fmod(t + std::abs(at.x) * 0.7f, 3.7f);
        // The eyes are squashed to 15% for 0.12 seconds out of every 3.7. The offset comes from
        // the world x position: a pet at x = 2 runs 1.4 seconds ahead of one at 0. The absolute
        // value matters, as a negative remainder would fall below 0.12 and hold the eyes shut.
        e->transform().SetLocalScale({1.f, cycle < 0.12f ? 0.15f : 1.f, 1.f});
    }
}

}  // namespace game
