#include "game/art/GuideArrow.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtParts.h"

namespace game {

namespace {
constexpr glm::vec3 kArrowColour{1.f, 0.78f, 0.15f};
}

ff::GameObject* BuildGuideArrow(ff::World& world) {
    ff::GameObject* root = nullptr;
    world.Build([&] {
        root = world.CreateObject("TutorialArrow");
        // Big enough to read from across the gym.
        root->transform().SetLocalScale(glm::vec3(2.f));
        // Two bars meeting at the tip make the chevron; a cone gives it a point.
        for (float side : {-1.f, 1.f}) {
            ff::MeshRenderer* bar =
                Block(world, root, {side * 0.32f, 0.f, -0.1f}, {0.28f, 0.22f, 1.1f}, kArrowColour,
                      0.1f, {0.f, side * -40.f, 0.f});
            bar->emissive = kArrowColour * 0.45f;
        }
        Spike(world, root, {0.f, 0.f, 0.45f}, 0.42f, 0.5f, kArrowColour, {90.f, 0.f, 0.f})
            ->emissive = kArrowColour * 0.45f;
    });
    return root;
}

}  // namespace game
