/*
 * Builds the stage from plain shapes under one root, stacked by small height steps so that no two
 * visible top faces share a plane and flicker. The root is filled in inside the Build callback and
 * returned afterwards.
 */
#include "game/art/SlapStage.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtParts.h"

namespace game {

namespace {

constexpr glm::vec3 kFloor{0.95f, 0.72f, 0.3f};
constexpr glm::vec3 kRim{0.55f, 0.2f, 0.16f};
constexpr glm::vec3 kStageLine{0.97f, 0.96f, 0.92f};
constexpr glm::vec3 kBanner{0.86f, 0.18f, 0.3f};
constexpr float kStageHeight = 0.06f;

}  // namespace

ff::GameObject* BuildSlapStage(ff::World& w, ff::GameObject* parent) {
    ff::GameObject* root = nullptr;
    w.Build([&] {
        root = w.CreateObject("SlapStage", parent);
        // The wider rim tops out at 0.048, below the floor's 0.06, so it shows only as a border.
        Tube(w, root, {0.f, kStageHeight * 0.4f, 0.f}, 4.4f, kStageHeight * 0.8f, kRim)
            ->castShadows = false;
        ff::MeshRenderer* floor =
            Tube(w, root, {0.f, kStageHeight * 0.5f, 0.f}, 4.f, kStageHeight, kFloor);
        floor->castShadows = false;
        floor->gloss = 0.2f;
        // Lifted by half its thickness, so its underside rests on the floor.
        Block(w, root, {0.f, kStageHeight + 0.004f, 0.f}, {2.6f, 0.008f, 0.08f}, kStageLine, 0.01f)
            ->castShadows = false;
        for (float x : {-2.4f, 2.4f}) {
            Tube(w, root, {x, 1.1f, 0.f}, 0.1f, 2.2f, Shade(kRim, 1.3f));
            Block(w, root, {x, 1.75f, 0.f}, {0.06f, 0.8f, 1.1f}, kBanner, 0.02f);
        }
    });
    return root;
}

}  // namespace game
