/*
 * Builds the ring from stacked discs that all take their width from kSumoRingRadius, so a change
 * of radius carries through mound, rope and clay. The start lines keep their own fixed places.
 */
#include "game/art/SumoRing.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtParts.h"

namespace game {

namespace {

constexpr glm::vec3 kClay{0.78f, 0.62f, 0.42f};
constexpr glm::vec3 kStraw{0.86f, 0.78f, 0.46f};
constexpr glm::vec3 kRingLine{0.97f, 0.97f, 0.95f};
constexpr float kMound = 0.18f;

}  // namespace

ff::GameObject* BuildSumoRingArt(ff::World& w, ff::GameObject* parent) {
    ff::GameObject* root = nullptr;
    w.Build([&] {
        root = w.CreateObject("SumoRingArt", parent);
        const float d = kSumoRingRadius * 2.f;
        Tube(w, root, {0.f, kMound * 0.5f, 0.f}, d + 1.2f, kMound, Shade(kClay, 0.85f))
            ->castShadows = false;
        ff::MeshRenderer* top = Tube(w, root, {0.f, kMound + 0.01f, 0.f}, d, 0.02f, kClay);
        top->castShadows = false;
        top->gloss = 0.1f;
        // The rope is a full disc, 7.4 wide with its top at 0.24. The next clay disc, 7.1 wide and
        // topping out at 0.25, covers all but a 0.15 wide band.
        Tube(w, root, {0.f, kMound + 0.03f, 0.f}, d + 0.2f, 0.06f, kStraw)->castShadows = false;
        Tube(w, root, {0.f, kMound + 0.04f, 0.f}, d - 0.1f, 0.06f, kClay)->castShadows = false;
        for (float z : {-0.6f, 0.6f}) {
            Block(w, root, {0.f, kMound + 0.075f, z}, {0.8f, 0.01f, 0.08f}, kRingLine, 0.01f)
                ->castShadows = false;
        }
    });
    return root;
}

}  // namespace game
