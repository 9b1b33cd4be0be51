/*
 * Assembles a body node with its animator, muscle and skin, then adds the models below it. All of
 * it happens inside one World::Build, so the model list is filled before the components wake.
 */
#include "game/player/BodyBuilder.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "game/data/DataGame.h"
#include "game/player/ControlMuscle.h"
#include "game/player/ControlSkin.h"

#include <utility>

namespace game {

BodyParts BuildBody(ff::World& world, ff::GameObject* parent, const BodyModelFactory& factory,
                    std::shared_ptr<const ff::AnimatorController> controller) {
    BodyParts parts;
    world.Build([&] {
        parts.node = world.CreateObject("Body", parent);
        parts.animator = parts.node->AddComponent<ff::Animator>(std::move(controller));
        parts.muscle = parts.node->AddComponent<ControlMuscle>();
        parts.skin = parts.node->AddComponent<ControlSkin>();
        for (int id = 0; id < kBodyModelCount; ++id) {
            ff::GameObject* model = factory(world, id, parts.node);
            if (model == nullptr) {
                // An empty entry keeps list positions equal to model ids: if model 2 is missing,
                // model 3 still sits at index 3.
                parts.muscle->listModelMuscle.emplace_back();
                continue;
            }
            // Only model 0 starts visible.
            model->SetActive(id == 0);
            parts.muscle->listModelMuscle.push_back(model->handle());
        }
    });
    return parts;
}

}  // namespace game
