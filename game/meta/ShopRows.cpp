/*
 * Helpers shared by the shop's rows: they find the player's outfit and pets, colour the pictures,
 * wire the buttons and draw a row's state. The player is looked up through the GameManager on each
 * call and not kept, so a change of player or body is picked up the next time. Unset buttons and
 * images are skipped.
 */
#include "game/meta/ShopRows.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/data/Datamanager.h"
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
    // The pets are a component on the player's own object, unlike the outfit, which the player
    // holds in a field.
    return game->playerController->gameObject().GetComponent<ControlPet>();
}

void PaintIcon(const ff::Handle<ff::ui::Image>& icon, glm::vec3 main, glm::vec3 accent) {
    if (icon) {
        icon->color = glm::vec4(main, 1.f);
        icon->accent = glm::vec4(accent, 1.f);
    }
}

void PaintSkinIcon(const ff::Handle<ff::ui::Image>& icon, TypeSkin type, int id) {
    const GameManager* game = GameManager::instance;
    // Without a player the first body's colours are used, so the pictures are still painted.
    const int model =
        game != nullptr && game->playerController ? game->playerController->idModelPlayer : 0;
    const Datamanager* data = Datamanager::instance;
    if (data == nullptr) {
        PaintIcon(icon, glm::vec3(1.f), glm::vec3(1.f));
        return;
    }
    const auto& table = data->Tables().SkinTable(type);
    // The id is checked against this body's own list, as lists may differ in length: with 4
    // pieces, id 3 is found and id 4 gives white.
    const bool found =
        model >= 0 && model < static_cast<int>(table.size()) && id >= 0 &&
        id < static_cast<int>(table[static_cast<std::size_t>(model)].objPrefabs.size());
    if (!found) {
        PaintIcon(icon, glm::vec3(1.f), glm::vec3(1.f));
        return;
    }
    const SkinPiece& piece =
        table[static_cast<std::size_t>(model)].objPrefabs[static_cast<std::size_t>(id)];
    PaintIcon(icon, piece.colorMain, piece.colorTrim);
}

void WireButton(const ff::Handle<ff::ui::Button>& button, std::function<void()> action) {
    if (button) {
        // A row may be set up more than once; without this, one click would run an action for each
        // earlier wiring.
        button->RemoveAllListeners();
        button->AddListener(std::move(action));
    }
}

// Gives each button a name of its own per item: for an item "Pet3" the buy button becomes
// "BtnBuyPet3".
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

// The three conditions exclude each other, so one state shows at a time. Not owned gives Buy even
// if worn is true; owned gives Selected or Select. The trial button is left as it is.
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
