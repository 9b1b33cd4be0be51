#include "game/meta/ShopRows.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/meta/ControlPet.h"
#include "game/meta/ItemShopSkin.h"
#include "game/player/ControlSkin.h"
#include "game/player/PlayerController.h"

namespace game {

ControlSkin* PlayerSkin() {
    const GameManager* game = GameManager::instance;
    if (game == nullptr || !game->playerController) {
        return nullptr;
    }
    return game->playerController->playerSkin ? game->playerController->playerSkin.get() : nullptr;
}

ControlPet* PlayerPets() {
    const GameManager* game = GameManager::instance;
    if (game == nullptr || !game->playerController) {
        return nullptr;
    }
    return game->playerController->gameObject().GetComponent<ControlPet>();
}

void WireButton(const ff::Handle<ff::ui::Button>& button, std::function<void()> action) {
    if (button) {
        button->RemoveAllListeners();
        button->AddListener(std::move(action));
    }
}

void ShopRowParts::Name(const std::string& item) const {
    auto name = [&](const ff::Handle<ff::ui::Button>& b, const char* what) {
        if (b) {
            b->gameObject().SetName(std::string("Btn") + what + item);
        }
    };
    name(btnBuy, "Buy");
    name(btnSelect, "Select");
    name(btnSelected, "Selected");
    name(btnTrial, "Trial");
}

void ShopRowParts::Draw(bool owned, bool worn) const {
    auto show = [](const ff::Handle<ff::ui::Button>& b, bool shown) {
        if (b) {
            b->gameObject().SetActive(shown);
        }
    };
    show(btnBuy, !owned);
    show(btnSelect, owned && !worn);
    show(btnSelected, owned && worn);
    if (iconCurrent) {
        iconCurrent->SetActive(owned && worn);
    }
    if (imgBg) {
        imgBg->sprite = !owned ? sprBgBuy : (worn ? sprBGSelected : sprBGSelect);
    }
}

}  // namespace game
