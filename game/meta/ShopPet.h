#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

#include <vector>

namespace ff {
class GameObject;
}
namespace game {

class ItemShopPet;

// The pet page: one row per pet of the catalogue, made once. Leaving the page shows only the
// worn pet again.
class ShopPet : public ff::Component {
  public:
    std::vector<ff::Handle<ItemShopPet>> listShopPet;
    ff::Handle<ff::GameObject> tfContent;
    const ff::Template* rowTemplate = nullptr;

    void OpenShop();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
