/*
 * Moves a pickup's visual node up and down and swells it with the world clock, and builds the
 * energy orb that uses this. BuildEnergyPickup nests three nodes: the root, the Glow node whose
 * position and scale PickupBob overwrites, and the Orb node that holds the shapes and their fixed
 * lift of 0.75. EnergyPickupTemplate wraps that builder for pooling.
 */
#include "game/art/PickupBob.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtParts.h"

#include <cmath>

namespace game {

void PickupBob::LateUpdate() {
    ff::GameObject* v = visual.get();
    if (v == nullptr || period <= 0.f) {
        return;
    }
    const glm::vec3 at = transform().position();
    // The phase counts in cycles, as it is added before the multiplication by a full turn: a
    // pickup at x = 1, z = 0 runs 0.37 of a cycle ahead of one at the origin.
    const float phase = at.x * 0.37f + at.z * 0.61f;
    const float t = world().time().time / period + phase;
    const float wave = std::sin(6.2831853f * t);
    v->transform().SetLocalPosition({0.f, height * wave, 0.f});
    // The pulse runs at twice the rate of the bob, with the scale going between 0.95 and 1.05.
    v->transform().SetLocalScale(glm::vec3(1.f + 0.05f * std::sin(6.2831853f * t * 2.f)));
}

ff::GameObject* BuildEnergyPickup(ff::World& world, ff::GameObject* parent) {
    ff::GameObject* root = nullptr;
    world.Build([&] {
        root = world.CreateObject("Energy", parent);
        ff::GameObject* visual = Node(world, root, "Glow", {0.f, 0.f, 0.f});
        ff::GameObject* body = Node(world, visual, "Orb", {0.f, 0.75f, 0.f});
        const glm::vec3 cyan{0.25f, 0.85f, 1.f};
        const glm::vec3 yellow{1.f, 0.86f, 0.2f};
        ff::MeshRenderer* orb = Ball(world, body, {}, {0.72f, 0.72f, 0.46f}, cyan);
        orb->emissive = {0.12f, 0.42f, 0.55f};
        orb->gloss = 0.9f;
        ff::MeshRenderer* rim =
            Tube(world, body, {}, 0.86f, 0.08f, {0.95f, 0.98f, 1.f}, {90.f, 0.f, 0.f});
        rim->emissive = {0.3f, 0.35f, 0.4f};
        rim->castShadows = false;
        for (float face : {-1.f, 1.f}) {
            // A zigzag bolt: two slanted bars joined in the middle.
            const float z = face * 0.24f;
            auto bar = [&](glm::vec3 at, glm::vec3 size, float roll) {
                ff::MeshRenderer* r = Block(world, body, at, size, yellow, 0.02f, {0.f, 0.f, roll});
                r->emissive = {0.55f, 0.42f, 0.08f};
                r->castShadows = false;
                r->detail = true;
            };
            // Upper stroke leaning right, a step across, lower stroke leaning right too.
            bar({0.f, 0.15f, z}, {0.12f, 0.34f, 0.05f}, -28.f);
            bar({0.f, -0.15f, z}, {0.12f, 0.34f, 0.05f}, -28.f);
            bar({0.f, 0.f, z}, {0.28f, 0.09f, 0.05f}, 0.f);
        }
        auto* bob = root->AddComponent<PickupBob>();
        // Without this handle LateUpdate returns early and the orb hangs still.
        bob->visual = visual->handle();
    });
    return root;
}

const ff::Template& EnergyPickupTemplate() {
    static const ff::Template kTemplate{"Energy",
                                        [](ff::World& world) { return BuildEnergyPickup(world); }};
    return kTemplate;
}

}  // namespace game
