#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace ff {
class GameObject;
}
namespace ff::ui {
class Text;
}

namespace game {

class Datamanager;

// Opens the next map for a rewarded advert, before the power level reaches it.
class PopupRvUnlockMap : public ff::Component {
  public:
    const Datamanager* datamanager = nullptr;
    ff::Handle<ff::ui::Text> txtPowerRequire;
    // The offering NPC, hidden once its map is open.
    ff::Handle<ff::GameObject> circle;

    void UnlockMap();
    void Nothank();

    void Awake() override;
    void OnEnable() override;

  private:
    bool advertOut_ = false;

    // The index of the next map to open, or -1 when every map is open.
    int NextMap() const;
    void Open();
};

}  // namespace game
