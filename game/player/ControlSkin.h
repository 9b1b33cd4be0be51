#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Sequence.h"
#include "game/data/DataSkin.h"
#include "game/data/TypeSkin.h"
#include "game/player/ChangeEquipment.h"

#include <optional>
#include <vector>

namespace game {

// Layers of fitted pieces: the player's own, and everyone else's.
inline constexpr int kLayerPlayerSkin = 7;
inline constexpr int kLayerOtherSkin = 8;

// Piece `id` of body model `model` in a skin table; null (with a log line) when the table has
// no such entry, so a bad stored skin id leaves the slot empty instead of failing.
const SkinPiece* SkinPieceAt(const std::vector<DataSkin>& table, int model, int id);

// Dresses the shown body model: weight, hair, upper body and lower body.
class ControlSkin : public ChangeEquipment {
  public:
    ff::Handle<ff::GameObject> objWeight;
    ff::Handle<ff::GameObject> objHair;
    ff::Handle<ff::GameObject> objUpBody;
    ff::Handle<ff::GameObject> objDownBody;
    int idModel = 0;
    int layer = kLayerOtherSkin;
    bool isPlayer = false;

    // Picks the model of `_power` and, after `_timeDelay` seconds (a zero delay waits for the
    // next frame), replaces the four slots with the given templates (null empties a slot).
    // A newer call replaces a dressing that is still waiting.
    void InitSkin(float _power, const SkinPiece* _objweight, const SkinPiece* _objHair,
                  const SkinPiece* _objUpBody, const SkinPiece* _objDownBody, float _timeDelay,
                  bool _isPlayer);
    // Shop try-on: replaces one slot at once with skin `id` of the current model.
    void TrialSkin(TypeSkin type, int id);
    // Dresses again with the worn skins.
    void CloseTrialSkin();

  private:
    using Slot = std::optional<SkinPiece>;
    static Slot Copy(const SkinPiece* piece);
    ff::Sequence Dress(float delay, Slot weight, Slot hair, Slot upBody, Slot downBody);
    static const SkinPiece* Get(const Slot& slot) { return slot ? &*slot : nullptr; }
    void SetPieceLayer(const ff::Handle<ff::GameObject>& piece) const;

    ff::SequenceHandle dressing_;
};

}  // namespace game
