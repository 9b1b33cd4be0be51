#pragma once

#include "game/data/TypeSkin.h"

#include <string>
#include <vector>

namespace game {

// A skin offer of the shop; price 0 means the skin is had for a rewarded advert.
struct ItemSkinUI {
    std::string icon;
    TypeSkin typeSkin = TypeSkin::Top;
    int price = 0;
};

// The shop catalogue, one list per slot, indexed by skin id.
struct ListSkinUI {
    std::vector<ItemSkinUI> SkinTop;
    std::vector<ItemSkinUI> SkinBot;
    std::vector<ItemSkinUI> SkinHair;

    const std::vector<ItemSkinUI>& Items(TypeSkin type) const {
        switch (type) {
            case TypeSkin::Top:
                return SkinTop;
            case TypeSkin::Bot:
                return SkinBot;
            case TypeSkin::Hair:
                break;
        }
        return SkinHair;
    }
};

}  // namespace game
