/*
 * Swaps worn pieces by destroying the old object and stitching a new one onto Avatar; the caller
 * must store the returned handle as the slot's new content.
 */
#include "game/player/ChangeEquipment.h"

#include "engine/core/World.h"

namespace game {

ff::Handle<ff::GameObject> ChangeEquipment::AssignNewObject(
    const SkinPiece* objBorn, const ff::Handle<ff::GameObject>& objAssign) {
    if (objAssign) {
        RemoveObject(objAssign);
    }
    // The old piece is already taken off here, so a missing template or model leaves the slot
    // empty.
    if (objBorn == nullptr || !Avatar) {
        return {};
    }
    return stitcher.Stitch(*objBorn, *Avatar)->handle();
}

ff::Handle<ff::GameObject> ChangeEquipment::RemoveObject(
    const ff::Handle<ff::GameObject>& objAssign) {
    if (objAssign) {
        world().Destroy(objAssign.get());
    }
    return {};
}

}  // namespace game
