/*
 * Fills the pet page with rows from the catalogue, and ends a pet trial when the page is left.
 */
#include "game/meta/ShopPet.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/data/Datamanager.h"
#include "game/meta/ControlPet.h"
#include "game/meta/ItemShopPet.h"
#include "game/meta/ShopRows.h"

namespace game {

void ShopPet::OnEnable() {
    OpenShop();
}

void ShopPet::OnDisable() {
    if (ControlPet* pets = PlayerPets()) {
        pets->CloseTrialPet();
    }
}

void ShopPet::OpenShop() {
    const Datamanager* data = Datamanager::instance;
    // An empty list means the rows are still to be made, so showing the page again adds none. If
    // the tables, template or parent are not there yet, the next showing tries again.
    if (listShopPet.empty() && data != nullptr && rowTemplate != nullptr && tfContent) {
        const auto& pets = data->Tables().dataPet;
        for (std::size_t i = 0; i < pets.size(); ++i) {
            ff::GameObject* row = world().Instantiate(*rowTemplate, tfContent.get());
            if (auto* item = row->GetComponent<ItemShopPet>()) {
                item->SetInfo(static_cast<int>(i), pets[i]);
                listShopPet.push_back(item->handle<ItemShopPet>());
            }
        }
    }
}

}  // namespace game
