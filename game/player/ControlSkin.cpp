/*
 * Dresses the current body model by filling slots for weight, hair, upper body and lower body.
 * InitSkin chooses the model and starts Dress, a sequence that waits and then swaps the pieces
 * through the inherited AssignNewObject. TrialSkin swaps a single slot right away, using the
 * idModel and Avatar that InitSkin set, and CloseTrialSkin goes back through InitSkin with the
 * stored skin ids.
 */
#include "game/player/ControlSkin.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/PlayerprefSave.h"
#include "game/data/Datamanager.h"

#include <string>

namespace game {

const SkinPiece* SkinPieceAt(const std::vector<DataSkin>& table, int model, int id) {
    // The model is tested before the upper bound of id because that test reads table[model]; the
    // short circuit keeps the read in range. With 3 pieces, ids 0 to 2 pass.
    if (model < 0 || model >= static_cast<int>(table.size()) || id < 0 ||
        id >= static_cast<int>(table[static_cast<std::size_t>(model)].objPrefabs.size())) {
        ff::Log::Write("no skin " + std::to_string(id) + " for body model " +
                       std::to_string(model) + ": the slot stays empty");
        return nullptr;
    }
    // Points into the table itself, so it holds only while those vectors stay unchanged.
    return &table[static_cast<std::size_t>(model)].objPrefabs[static_cast<std::size_t>(id)];
}

ControlSkin::Slot ControlSkin::Copy(const SkinPiece* piece) {
    return piece != nullptr ? Slot(*piece) : Slot();
}

void ControlSkin::InitSkin(float _power, const SkinPiece* _objweight, const SkinPiece* _objHair,
                           const SkinPiece* _objUpBody, const SkinPiece* _objDownBody,
                           float _timeDelay, bool _isPlayer) {
    isPlayer = _isPlayer;
    if (const Datamanager* data = Datamanager::instance) {
        idModel = data->GetIdModelMuscle(_power);
    }
    // The model id doubles as the child index, so the order of children under this node has to
    // match the ids.
    ff::Transform* model = transform().GetChild(idModel);
    Avatar = model != nullptr ? model->gameObject().handle() : ff::Handle<ff::GameObject>();
    // Stopped before the new start, so an older dressing cannot land later and overwrite these
    // pieces.
    dressing_.Stop();
    // The templates are copied: the dressing happens later, when the caller's may be gone.
    dressing_ = StartSequence(
        Dress(_timeDelay, Copy(_objweight), Copy(_objHair), Copy(_objUpBody), Copy(_objDownBody)));
}

// The slots are taken by value so that the sequence owns them across the wait; references could
// dangle by then.
ff::Sequence ControlSkin::Dress(float delay, Slot weight, Slot hair, Slot upBody, Slot downBody) {
    co_await ff::Wait{delay};
    // Each handle is both the old piece to destroy and the place where the new one is kept.
    objWeight = AssignNewObject(Get(weight), objWeight);
    objHair = AssignNewObject(Get(hair), objHair);
    objUpBody = AssignNewObject(Get(upBody), objUpBody);
    objDownBody = AssignNewObject(Get(downBody), objDownBody);
    layer = isPlayer ? kLayerPlayerSkin : kLayerOtherSkin;
    SetPieceLayer(objHair);
    SetPieceLayer(objUpBody);
    SetPieceLayer(objDownBody);
}

void ControlSkin::SetPieceLayer(const ff::Handle<ff::GameObject>& piece) const {
    if (piece) {
        piece->SetLayerRecursively(layer);
    }
}

void ControlSkin::TrialSkin(TypeSkin type, int id) {
    const Datamanager* data = Datamanager::instance;
    if (data == nullptr) {
        return;
    }
    const SkinPiece* piece = SkinPieceAt(data->Tables().SkinTable(type), idModel, id);
    // Hair is the default, so a type other than Bot or Top lands in this slot.
    ff::Handle<ff::GameObject>* slot = &objHair;
    if (type == TypeSkin::Bot) {
        slot = &objDownBody;
    } else if (type == TypeSkin::Top) {
        slot = &objUpBody;
    }
    *slot = AssignNewObject(piece, *slot);
    SetPieceLayer(*slot);
}

void ControlSkin::CloseTrialSkin() {
    const Datamanager* data = Datamanager::instance;
    if (data == nullptr) {
        return;
    }
    const GameTables& t = data->Tables();
    // The null weight template empties that slot as well, since a null piece only takes off what
    // is worn.
    InitSkin(data->GetPower(PlayerprefSave::LevelPower()), nullptr,
             SkinPieceAt(t.dataHair, idModel, PlayerprefSave::GetIDSkinCurrent(TypeSkin::Hair)),
             SkinPieceAt(t.dataBody, idModel, PlayerprefSave::GetIDSkinCurrent(TypeSkin::Top)),
             SkinPieceAt(t.dataLeg, idModel, PlayerprefSave::GetIDSkinCurrent(TypeSkin::Bot)), 0.f,
             isPlayer);
}

}  // namespace game
