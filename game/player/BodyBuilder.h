#pragma once

#include "game/player/BodyModelFactory.h"

#include <memory>

namespace ff {
class Animator;
class AnimatorController;
class GameObject;
class World;
}  // namespace ff

namespace game {

class ControlMuscle;
class ControlSkin;

// A body: the node that holds every body model, with its animator, muscle and skin.
struct BodyParts {
    ff::GameObject* node = nullptr;
    ff::Animator* animator = nullptr;
    ControlMuscle* muscle = nullptr;
    ControlSkin* skin = nullptr;
};

// Builds a body named "Body" under `parent`: an animator playing `controller`, then every body
// model from `factory` as the node's children in model order (the skin dresses child number
// idModel), all of them in the muscle's model list. Inside an outer World::Build the caller
// can set further fields before the components wake.
BodyParts BuildBody(ff::World& world, ff::GameObject* parent, const BodyModelFactory& factory,
                    std::shared_ptr<const ff::AnimatorController> controller);

}  // namespace game
