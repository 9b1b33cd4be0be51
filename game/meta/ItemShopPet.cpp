/*
 * Runs one pet row of the shop, with ownership and the worn pet read from PlayerprefSave and not
 * kept in the row. Buying only marks the pet as owned; wearing it is a separate press. Select and
 * Selected post an event after saving, so every listening row redraws, including the one that just
 * lost its worn mark.
 */
#include "game/meta/ItemShopPet.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PlayerprefSave.h"
#include "game/meta/ControlPet.h"
#include "game/meta/ShopRows.h"
#include "game/screens/NotiManager.h"
#include "game/screens/UIController.h"
#include "game/services/AnalyticManager.h"

namespace game {

void ItemShopPet::Start() {
    const ff::Handle<ItemShopPet> self = handle<ItemShopPet>();
    WireButton(parts.btnBuy, RowAction(self, &ItemShopPet::Buy));
    WireButton(parts.btnSelect, RowAction(self, &ItemShopPet::Select));
    WireButton(parts.btnSelected, RowAction(self, &ItemShopPet::Selected));
    WireButton(parts.btnTrial, RowAction(self, &ItemShopPet::Trial));
}

void ItemShopPet::OnEnable() {
    RegisterListener<EventID::OnUpdateInfoUiPet>(*this, &ItemShopPet::UpdateInfo);
    // The id is still -1 if the row is enabled before SetInfo, and then there is nothing to draw.
    if (idPet >= 0) {
        UpdateInfo();
    }
}

void ItemShopPet::SetInfo(int _id, const ItemPet& _data) {
    idPet = _id;
    data = _data;
    parts.Name("Pet" + std::to_string(idPet));
    if (parts.imgIcon) {
        parts.imgIcon->sprite = data.icon;
    }
    PaintIcon(parts.imgIcon, data.objPrefabs.colorMain, data.objPrefabs.colorAccent);
    if (parts.txtGem) {
        parts.txtGem->text = CurrencyManager::Convert(data.price);
    }
    if (txtEnergy) {
        txtEnergy->text = CurrencyManager::Convert(data.enrergy);
    }
    if (bgEnergy) {
        bgEnergy->SetActive(true);
    }
    UpdateInfo();
}

void ItemShopPet::UpdateInfo() {
    parts.Draw(PlayerprefSave::GetStatusPet(idPet) != 0, PlayerprefSave::IdPetCurrent() == idPet);
}

// Ownership is checked before the balance, and the pet is marked as owned only after the charge.
// With 50 gems and a price of 30, 20 remain; with 20 gems nothing changes but a message appears.
void ItemShopPet::Buy() {
    if (idPet < 0 || PlayerprefSave::GetStatusPet(idPet) != 0) {
        return;  // bought already: a second press takes nothing
    }
    if (PlayerprefSave::Gem() < data.price) {
        ShowToast("Not enough gem!");
        return;
    }
    // Only one branch charges: the save is changed directly just when no UIController exists.
    if (UIController::instance != nullptr) {
        UIController::instance->UpdateGem(-data.price);
    } else {
        PlayerprefSave::SetGem(PlayerprefSave::Gem() - data.price);
    }
    PlayerprefSave::SetStatusPet(idPet, 1);
    UpdateInfo();
    AnalyticManager::LogEvent("buy_pet");
}

void ItemShopPet::Select() {
    if (idPet < 0 || PlayerprefSave::GetStatusPet(idPet) == 0) {
        return;
    }
    PlayerprefSave::SetIdPetCurrent(idPet);
    if (ControlPet* pets = PlayerPets()) {
        pets->TrialPet(idPet);
    }
    PostEvent<EventID::OnUpdateInfoUiPet>(*this);
}

void ItemShopPet::Selected() {
    // Saved before CloseTrialPet, which reads the current id back: -1 matches no child, so every
    // pet is hidden.
    PlayerprefSave::SetIdPetCurrent(-1);
    if (ControlPet* pets = PlayerPets()) {
        pets->CloseTrialPet();
    }
    PostEvent<EventID::OnUpdateInfoUiPet>(*this);
}

// Changes only what is shown and leaves the save alone, so CloseTrialPet can bring the worn pet
// back.
void ItemShopPet::Trial() {
    if (ControlPet* pets = PlayerPets(); pets != nullptr && idPet >= 0) {
        pets->TrialPet(idPet);
    }
}

}  // namespace game
