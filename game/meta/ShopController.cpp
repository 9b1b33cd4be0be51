/*
 * Opens and closes the shop popup and keeps its page and tab look in step. Other code reaches the
 * live shop through the static instance or the openShop hook, both set in Awake. OpenShop uses one
 * index for pages and tabs and then announces the model view; CloseShop hides the popup and
 * camera, announces the end of that view and asks for the advert on leaving.
 */
#include "game/meta/ShopController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/EventDispatcher.h"
#include "game/meta/NPCController.h"
#include "game/services/AnalyticManager.h"
#include "game/services/InterAdsManager.h"

namespace game {

ShopController* ShopController::instance = nullptr;

void ShopController::Awake() {
    instance = this;
    // The hook holds a handle, so a call after the shop is gone does nothing.
    NPCController::openShop = [self = handle<ShopController>()](int tab) {
        if (self) {
            self->OpenShop(tab);
        }
    };
}

void ShopController::OnDestroy() {
    // Only the current shop clears the statics; otherwise an old shop destroyed late would wipe
    // the hook of its successor.
    if (instance == this) {
        instance = nullptr;
        NPCController::openShop = nullptr;
    }
}

void ShopController::OpenShop(int id) {
    isShopOn = true;
    if (poupShop) {
        poupShop->SetActive(true);
    }
    if (camPreview) {
        camPreview->SetActive(true);
    }
    // Hide the other pages and looks first, so a page or tab listed twice ends up shown.
    const int pages = static_cast<int>(objTypeShop.size());
    // An index out of range or an unset slot gives null, and then every page is hidden.
    const ff::GameObject* opened =
        id >= 0 && id < pages && objTypeShop[static_cast<std::size_t>(id)]
            ? objTypeShop[static_cast<std::size_t>(id)].get()
            : nullptr;
    for (const auto& page : objTypeShop) {
        // Objects are compared, not indices: with pages A, B, A and index 0, the third slot is
        // also the opened page and stays on.
        if (page && page.get() != opened) {
            page->SetActive(false);
        }
    }
    if (opened != nullptr) {
        objTypeShop[static_cast<std::size_t>(id)]->SetActive(true);
    }
    // Gives null for an unset tab or one without children, so such tabs are passed over.
    auto selectedLook = [](const ff::Handle<ff::ui::Button>& tab) -> ff::GameObject* {
        return tab && tab->transform().childCount() > 0
                   ? &tab->transform().GetChild(0)->gameObject()
                   : nullptr;
    };
    for (const auto& tab : btnTypeShop) {
        if (ff::GameObject* look = selectedLook(tab)) {
            look->SetActive(false);
        }
    }
    if (id >= 0 && id < static_cast<int>(btnTypeShop.size())) {
        if (ff::GameObject* look = selectedLook(btnTypeShop[static_cast<std::size_t>(id)])) {
            look->SetActive(true);
        }
    }
    PostEvent<EventID::OnShowModelOnUI>(*this, true);
    if (id == kPageSkin) {
        AnalyticManager::LogEvent("OpenSkinInfor");
    } else if (id == kPagePet) {
        AnalyticManager::LogEvent("OpenPetInfor");
    }
}

void ShopController::CloseShop() {
    isShopOn = false;
    if (poupShop) {
        poupShop->SetActive(false);
    }
    if (camPreview) {
        camPreview->SetActive(false);
    }
    PostEvent<EventID::OnShowModelOnUI>(*this, false);
    if (InterAdsManager::instance != nullptr) {
        InterAdsManager::instance->ShowInterShopBack();
    }
}

}  // namespace game
