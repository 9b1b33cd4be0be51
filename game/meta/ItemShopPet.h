#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/data/ItemPet.h"
#include "game/meta/ItemShopSkin.h"

namespace game {

// One pet of the shop: bought with gems, worn (tapping the worn one takes it off), tried on.
class ItemShopPet : public ff::Component {
  public:
    int idPet = -1;
    ItemPet data;
    ShopRowParts parts;
    ff::Handle<ff::ui::Text> txtEnergy;
    ff::Handle<ff::GameObject> bgEnergy;

    void SetInfo(int _id, const ItemPet& _data);
    void UpdateInfo();
    void Buy();
    void Select();
    void Selected();
    void Trial();

    void Start() override;
    void OnEnable() override;
};

}  // namespace game
