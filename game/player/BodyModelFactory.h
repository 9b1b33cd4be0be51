#pragma once

#include <functional>

namespace ff {
class GameObject;
class World;
}  // namespace ff

namespace game {

// Weights each body model carries under its weight point, one per weight id.
inline constexpr int kWeightCount = 6;

// Builds body model `idModel` (0 the slimmest, up to kBodyModelCount - 1) as a child of
// `parent`: a tree of nodes named after kBodyBones with a BodyConfig on its root whose points
// (hands, head, middle, name tag, weights, face, punch effect) sit on that tree. Returns the
// model's root. The renderer supplies one that also builds the meshes.
using BodyModelFactory =
    std::function<ff::GameObject*(ff::World& world, int idModel, ff::GameObject* parent)>;

// Bones and attachment points only, no meshes: enough for the game logic without a renderer.
ff::GameObject* BuildSkeletonModel(ff::World& world, int idModel, ff::GameObject* parent);

}  // namespace game
