#pragma once

#include "game/data/DataSkin.h"

#include <cstddef>
#include <vector>

namespace ff {
class GameObject;
class World;
}  // namespace ff

namespace game {

struct BodyShape;

// Builds the look of a clothing piece cut for a body of `shape`: under `parent`, one child per
// bone the piece lists, named after that bone, holding the piece's shapes in the bone's space
// (so a child moved onto its bone puts that part of the piece in place). The piece's shape
// (kHairShapes, kTopShapes, kBottomShapes), pattern (kSkinPatterns), colours and fit decide
// what is built; an unknown shape falls back to the simplest of its slot. Returns the body
// shapes (indices into BodyGeometry(shape)) the piece fully encloses, which need not be drawn
// while it is worn.
std::vector<std::size_t> BuildClothingParts(ff::World& world, const SkinPiece& piece,
                                            const BodyShape& shape, ff::GameObject* parent);

// The piece on its own: a root named after the piece's id holding those parts.
ff::GameObject* BuildClothingPiece(ff::World& world, const SkinPiece& piece, const BodyShape& shape,
                                   ff::GameObject* parent = nullptr);

}  // namespace game
