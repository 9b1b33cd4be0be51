/*
 * Shows the skins of one slot at a time, starting with the tops whenever the page is enabled.
 * OpenShop refills the list from pooled rows on each call, and leaving the page ends a skin trial.
 */
#include "game/meta/ShopSkin.h"

#include "engine/core/GameObject.h"
#include "game/core/SCR_Pool.h"
#include "game/data/Datamanager.h"
#include "game/meta/ItemShopSkin.h"
#include "game/meta/ShopRows.h"
#include "game/player/ControlSkin.h"

namespace game {

void ShopSkin::OnEnable() {
    OpenShop(static_cast<int>(TypeSkin::Top));
}

void ShopSkin::OnDisable() {
    if (ControlSkin* skin = PlayerSkin()) {
        skin->CloseTrialSkin();
    }
}

void ShopSkin::OpenShop(int type) {
    if (!tfContent) {
        return;
    }
    // The rows go back to the pool.
    for (ff::Transform* row : tfContent->transform().children()) {
        // This has to come before rows are taken below, so that the old rows can serve the new
        // list.
        row->gameObject().SetActive(false);
    }
    for (std::size_t i = 0; i < listButtonOpen.size(); ++i) {
        const auto& tab = listButtonOpen[i];
        if (tab && tab->transform().childCount() > 1) {
            const bool on = static_cast<int>(i) == type;
            tab->transform().GetChild(0)->gameObject().SetActive(on);
            tab->transform().GetChild(1)->gameObject().SetActive(!on);
        }
    }
    const Datamanager* data = Datamanager::instance;
    if (data == nullptr || rowTemplate == nullptr) {
        return;
    }
    const ListSkinUI& lists = data->Tables().dataSkinUI;
    // Type 0 lists the tops and 1 the bottoms; any other value falls through to the hair.
    const auto& list = type == 0 ? lists.SkinTop : (type == 1 ? lists.SkinBot : lists.SkinHair);
    for (std::size_t id = 0; id < list.size(); ++id) {
        ff::GameObject* row = SCR_Pool::GetFreeObject(world(), *rowTemplate);
        row->transform().SetParent(&tfContent->transform(), false);
        // Set after the parenting, so the row ends at scale 1 whatever it had before.
        row->transform().SetLocalScale(glm::vec3(1.f));
        if (auto* item = row->GetComponent<ItemShopSkin>()) {
            item->SetInfo(static_cast<int>(id), list[id]);
        }
    }
}

}  // namespace game
