/*
 * Sways the bag by turning one pivot node each frame, and builds the model with that pivot wired
 * up. The wanted angle comes from world time and the animator's current state, and angle_ then
 * chases it, so a change of state is eased in. Without a pivot nothing moves.
 */
#include "game/art/PunchBagSwing.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtParts.h"

#include <algorithm>
#include <cmath>

namespace game {

void PunchBagSwing::LateUpdate() {
    if (!animator) {
        if (auto* a = gameObject().GetComponent<ff::Animator>()) {
            animator = a->handle<ff::Animator>();
        }
    }
    ff::GameObject* p = pivot.get();
    if (p == nullptr) {
        return;
    }
    const float t = world().time().time;
    float target = 3.f * std::sin(t * 1.9f);
    if (const ff::Animator* a = animator.get()) {
        const ff::AnimatorState* state = a->CurrentState();
        if (state != nullptr && state->clip.name == "BagSwing") {
            // Knocked away from the puncher, then swinging back and forth less each time.
            const float u = std::min(a->NormalizedTime(), 1.f);
            // The half in the phase makes the swing start at its peak: u = 0 gives 24 degrees, u =
            // 1/3 about -8.8 plus a third of the idle sway, u = 1 about -1.2 plus the whole sway,
            // which leads into idling.
            target = 24.f * std::exp(-3.f * u) * std::sin(3.1415927f * (0.5f + 3.f * u)) +
                     3.f * std::sin(t * 1.9f) * u;
        }
    }
    const float dt = world().time().deltaTime;
    // At 60 frames a second this closes 0.3 of the gap. The min keeps frames longer than 1/18 s
    // from overshooting.
    angle_ += (target - angle_) * std::min(1.f, dt * 18.f);
    p->transform().SetLocalEulerAngles({angle_, 0.f, 0.6f * angle_ * std::sin(t * 0.7f) * 0.2f});
}

ff::GameObject* BuildPunchBag(ff::World& world, float height, ff::GameObject* parent) {
    ff::GameObject* root = nullptr;
    world.Build([&] {
        root = world.CreateObject("PunchBag", parent);
        const glm::vec3 frame{0.3f, 0.32f, 0.38f};
        Block(world, root, {0.f, height, 0.35f}, {0.18f, 0.18f, 1.2f}, frame, 0.05f);
        Block(world, root, {0.f, height * 0.5f, 0.9f}, {0.2f, height, 0.2f}, frame, 0.06f);
        Block(world, root, {0.f, 0.05f, 0.9f}, {1.2f, 0.1f, 1.f}, frame, 0.05f);
        // Whatever must swing hangs under this node. At height 4 it sits at 3.9 and the 1.8 long
        // bag ends 1.4 above the floor.
        ff::GameObject* pivot = Node(world, root, "Pivot", {0.f, height - 0.1f, 0.f});
        Tube(world, pivot, {0.f, -0.35f, 0.f}, 0.05f, 0.7f, {0.75f, 0.77f, 0.8f})->gloss = 0.9f;
        const float bag = height * 0.45f;
        Pill(world, pivot, {0.f, -0.7f - bag * 0.5f, 0.f}, 0.75f, bag, {0.9f, 0.22f, 0.25f})
            ->gloss = 0.55f;
        for (float y : {-0.7f - bag * 0.15f, -0.7f - bag * 0.85f}) {
            Tube(world, pivot, {0.f, y, 0.f}, 0.78f, 0.1f, {0.15f, 0.15f, 0.18f});
        }
        auto* swing = root->AddComponent<PunchBagSwing>();
        swing->pivot = pivot->handle();
    });
    return root;
}

}  // namespace game
