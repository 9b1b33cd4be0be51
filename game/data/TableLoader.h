#pragma once

#include "game/data/GameTables.h"

#include <string>

namespace game {

// Reads and checks every table from a folder holding power.json, battleground.json, maps.json,
// names.json, shop.json, skins.json, pets.json and emoji.json. Throws ContentError on the first
// missing, mistyped, unknown or out-of-range field; nothing is defaulted.
GameTables LoadGameTables(const std::string& tablesDir);

}  // namespace game
