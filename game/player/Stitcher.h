#pragma once

#include "game/data/DataSkin.h"

namespace ff {
class GameObject;
}

namespace game {

// Fits clothing pieces onto a body model by bone name.
class Stitcher {
  public:
    // Makes a new child of `avatar` named like the piece, holding a SkinnedPiece whose bones are
    // the avatar's nodes of the piece's bone names. A bone the avatar lacks is logged and left
    // empty.
    ff::GameObject* Stitch(const SkinPiece& piece, ff::GameObject& avatar) const;
};

}  // namespace game
