#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/data/ListSkinUI.h"

#include <string>

namespace ff {
class GameObject;
}
namespace ff::ui {
class Button;
class Image;
class Text;
}  // namespace ff::ui

namespace game {

// The buttons and looks a shop row switches between: not owned, owned, worn.
struct ShopRowParts {
    ff::Handle<ff::ui::Text> txtGem;
    ff::Handle<ff::ui::Image> imgIcon;
    ff::Handle<ff::ui::Image> imgBg;
    ff::Handle<ff::GameObject> iconCurrent;
    std::string sprBgBuy = "button";
    std::string sprBGSelect = "button";
    std::string sprBGSelected = "button";
    ff::Handle<ff::ui::Button> btnBuy;
    ff::Handle<ff::ui::Button> btnSelect;
    ff::Handle<ff::ui::Button> btnSelected;
    ff::Handle<ff::ui::Button> btnTrial;

    // Shows the row's state; the background picture follows it.
    void Draw(bool owned, bool worn) const;
    // Names the buttons after the item ("BtnBuyTop2"), so a script can press them.
    void Name(const std::string& item) const;
};

// One skin of the shop: bought with gems (or an advert when its price is 0), worn, tried on.
// The worn mark's button does nothing: a worn skin is taken off only by wearing another.
class ItemShopSkin : public ff::Component {
  public:
    TypeSkin typeSkin = TypeSkin::Top;
    int id = -1;
    ItemSkinUI data;
    ShopRowParts parts;
    ff::Handle<ff::GameObject> objAds;
    ff::Handle<ff::GameObject> objGem;
    std::string sprAds = "play";
    std::string sprGem = "gem";
    ff::Handle<ff::ui::Image> imgBuy;  // the buy button's picture

    void SetInfo(int _id, const ItemSkinUI& _data);
    void UpdateInfo();
    void Buy();
    void Select();
    void Trial();

    void Start() override;
    void OnEnable() override;

  private:
    bool advertOut_ = false;

    bool Owned() const;
    void Own();
};

}  // namespace game
