#pragma once

#include "game/data/DataGame.h"
#include "game/data/DataSkin.h"
#include "game/data/FaceMaterial.h"
#include "game/data/FakeName.h"
#include "game/data/ItemPet.h"
#include "game/data/ListSkinUI.h"
#include "game/data/TypeSkin.h"
#include "game/data/UnlockMap.h"

#include <vector>

namespace game {

// Every authored table of the game, as loaded from the content folder.
struct GameTables {
    DataGame dataGame;
    FakeName fakeName;
    std::vector<UnlockMap> dataMap;
    // Indexed by body model id.
    std::vector<DataSkin> dataHair;
    std::vector<DataSkin> dataBody;
    std::vector<DataSkin> dataLeg;
    std::vector<ItemPet> dataPet;
    ListSkinUI dataSkinUI;
    std::vector<FaceMaterial> dataEmoji;

    // The pieces of a slot: dataBody for Top, dataLeg for Bot, dataHair for Hair.
    const std::vector<DataSkin>& SkinTable(TypeSkin type) const {
        switch (type) {
            case TypeSkin::Top:
                return dataBody;
            case TypeSkin::Bot:
                return dataLeg;
            case TypeSkin::Hair:
                break;
        }
        return dataHair;
    }
};

}  // namespace game
