#pragma once

#include "game/art/BodyStyle.h"
#include "game/player/BodyModelFactory.h"

namespace ff {
class GameObject;
class World;
}  // namespace ff

namespace game {

// Body model `idModel` (0 slim .. kBodyModelCount - 1 huge) under `parent`: a root named
// "Model<id>" holding the bones of kBodyBones (the body's shapes go on them when the model is
// first shown, so the forms a body never reaches cost nothing), a BodyConfig with
// its points (a hand effect point per hand, the punch flame, the weights Weight0..5 under
// "PosWeight", the head, middle and name-tag points, the face) and a BodyPose that animates
// it from the nearest animator up the tree. Usable as a BodyModelFactory.
ff::GameObject* BuildBodyModel(ff::World& world, int idModel, ff::GameObject* parent);
ff::GameObject* BuildStyledBodyModel(ff::World& world, int idModel, ff::GameObject* parent,
                                     const BodyStyle& style);
// A factory for bodies of one style (opponents and decor characters with their own skin).
BodyModelFactory MakeBodyModelFactory(const BodyStyle& style);

}  // namespace game
