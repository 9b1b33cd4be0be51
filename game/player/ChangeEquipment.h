#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/data/DataSkin.h"
#include "game/player/Stitcher.h"

namespace game {

// Puts clothing pieces on and off the body model `Avatar`.
class ChangeEquipment : public ff::Component {
  public:
    // The model that pieces are fitted onto.
    ff::Handle<ff::GameObject> Avatar;
    Stitcher stitcher;

    // Takes off the worn piece and fits a new one from `objBorn`; with no template the slot
    // stays empty. Returns the new worn piece (null when there is none).
    ff::Handle<ff::GameObject> AssignNewObject(const SkinPiece* objBorn,
                                               const ff::Handle<ff::GameObject>& objAssign);
    // Destroys the worn piece; returns the empty slot.
    ff::Handle<ff::GameObject> RemoveObject(const ff::Handle<ff::GameObject>& objAssign);
};

}  // namespace game
