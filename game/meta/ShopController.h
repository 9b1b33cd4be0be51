#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace ff {
class GameObject;
}
namespace ff::ui {
class Button;
}

namespace game {

// The shop popup: its pages (1 the pets, 2 the skins, 0 the page the shop keeper opens on)
// and their tab buttons, whose child 0 is the selected look. Pages may repeat an object: the
// page of the opened index is the one shown.
class ShopController : public ff::Component {
  public:
    static constexpr int kPagePet = 1;
    static constexpr int kPageSkin = 2;
    // The live shop, for the pets; null when there is none.
    static ShopController* instance;

    ff::Handle<ff::GameObject> poupShop;
    // The camera that frames the avatar above the popup while it is open; may be unset.
    ff::Handle<ff::GameObject> camPreview;
    std::vector<ff::Handle<ff::GameObject>> objTypeShop;
    std::vector<ff::Handle<ff::ui::Button>> btnTypeShop;
    bool isShopOn = false;

    void OpenShop(int id);
    void CloseShop();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
