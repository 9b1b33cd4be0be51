#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/data/DataSkin.h"

#include <vector>

namespace game {

// A clothing piece fitted onto a body model: the piece's mesh and materials, deformed by the
// model's own bones.
class SkinnedPiece : public ff::Component {
  public:
    SkinPiece piece;
    // The model's nodes named like piece.bones, in the same order (the first is the one the
    // piece hangs from); null where the model has no bone of that name, and that part of the
    // piece is not drawn.
    std::vector<ff::Handle<ff::GameObject>> bones;
};

}  // namespace game
