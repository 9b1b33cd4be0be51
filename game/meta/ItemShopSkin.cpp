/*
 * Runs one skin row of the shop, where a price of 0 means the skin is earned by watching an
 * advert. Both ways of buying end in Own, which saves the ownership, redraws the row and logs the
 * purchase. The saved state is keyed by id and skin type together, so SetInfo must set both before
 * anything is drawn.
 */
#include "game/meta/ItemShopSkin.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PlayerprefSave.h"
#include "game/meta/ShopRows.h"
#include "game/player/ControlSkin.h"
#include "game/screens/NotiManager.h"
#include "game/screens/UIController.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticManager.h"

namespace game {

namespace {

const char* BuyEvent(TypeSkin type) {
    switch (type) {
        case TypeSkin::Top:
            return "buy_upbody";
        case TypeSkin::Bot:
            return "buy_downbody";
        case TypeSkin::Hair:
            return "buy_hair";
    }
    // Reached only by a value outside the named types.
    return "buy_hair";
}

}  // namespace

void ItemShopSkin::Start() {
    const ff::Handle<ItemShopSkin> self = handle<ItemShopSkin>();
    WireButton(parts.btnBuy, RowAction(self, &ItemShopSkin::Buy));
    WireButton(parts.btnSelect, RowAction(self, &ItemShopSkin::Select));
    WireButton(parts.btnTrial, RowAction(self, &ItemShopSkin::Trial));
}

void ItemShopSkin::OnEnable() {
    // Skin rows share this event with the pet rows, so a change in either kind redraws both.
    RegisterListener<EventID::OnUpdateInfoUiPet>(*this, &ItemShopSkin::UpdateInfo);
    if (id >= 0) {
        UpdateInfo();
    }
}

void ItemShopSkin::SetInfo(int _id, const ItemSkinUI& _data) {
    id = _id;
    data = _data;
    typeSkin = data.typeSkin;
    parts.Name(std::string(TypeSkinName(typeSkin)) + std::to_string(id));
    if (parts.imgIcon) {
        parts.imgIcon->sprite = data.icon;
    }
    PaintSkinIcon(parts.imgIcon, typeSkin, id);
    if (parts.txtGem) {
        parts.txtGem->text = CurrencyManager::Convert(data.price);
    }
    UpdateInfo();
}

bool ItemShopSkin::Owned() const {
    return PlayerprefSave::GetStatusSkin(id, typeSkin) != 0;
}

void ItemShopSkin::UpdateInfo() {
    const bool owned = Owned();
    parts.Draw(owned, PlayerprefSave::GetIDSkinCurrent(typeSkin) == id);
    // An owned row has no price to show, so its advert and gem marks are left as they were.
    if (owned) {
        return;
    }
    const bool advert = data.price == 0;
    if (objAds) {
        objAds->SetActive(advert);
    }
    if (objGem) {
        objGem->SetActive(!advert);
    }
    if (imgBuy) {
        imgBuy->sprite = advert ? sprAds : sprGem;
    }
}

// Does not charge or check anything; the caller must have settled the price and ruled out an owned
// skin.
void ItemShopSkin::Own() {
    PlayerprefSave::SetStatusSkin(id, typeSkin, 1);
    UpdateInfo();
    AnalyticManager::LogEvent(BuyEvent(typeSkin));
}

void ItemShopSkin::Buy() {
    if (id < 0 || Owned()) {
        return;  // bought already: a second press takes nothing
    }
    if (data.price != 0) {
        if (PlayerprefSave::Gem() < data.price) {
            ShowToast("Not enough gem!");
            return;
        }
        if (UIController::instance != nullptr) {
            UIController::instance->UpdateGem(-data.price);
        } else {
            PlayerprefSave::SetGem(PlayerprefSave::Gem() - data.price);
        }
        Own();
        return;
    }
    // While one advert is pending, further presses are ignored, so a row never has two requests
    // out.
    if (AdManager::Instance == nullptr || advertOut_) {
        return;
    }
    // Set before the call, so a callback that runs at once can still clear it.
    advertOut_ = true;
    auto self = handle<ItemShopSkin>();
    AdManager::Instance->ShowReward(
        [self] {
            // The row may be gone by the time the advert ends, hence the handle check. Ownership
            // is tested again so that a skin gained meanwhile is not logged twice.
            if (self) {
                self->advertOut_ = false;
                if (!self->Owned()) {
                    self->Own();
                }
            }
        },
        [self] {
            // Clearing the flag allows another try; the message appears even if the row no longer
            // exists.
            if (self) {
                self->advertOut_ = false;
            }
            ShowToast("Ad not available!");
        },
        "unlock_skin");
}

void ItemShopSkin::Select() {
    if (id < 0 || !Owned()) {
        return;
    }
    // Saved before the event, because the listening rows read the current skin back to decide
    // which one is marked as worn.
    PlayerprefSave::SetIDSkinCurrent(id, typeSkin);
    if (ControlSkin* skin = PlayerSkin()) {
        skin->TrialSkin(typeSkin, id);
    }
    PostEvent<EventID::OnUpdateInfoUiPet>(*this);
}

// Works for skins not owned yet, as it dresses the player without touching the save.
void ItemShopSkin::Trial() {
    if (ControlSkin* skin = PlayerSkin(); skin != nullptr && id >= 0) {
        skin->TrialSkin(typeSkin, id);
    }
}

}  // namespace game
