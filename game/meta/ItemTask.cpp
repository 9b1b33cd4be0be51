/*
 * Looks up a mini-game's display name by position in a fixed table, checking both ends of the
 * range before the index is used.
 */
#include "game/meta/ItemTask.h"

#include <array>
#include <string_view>

namespace game {

std::string MiniGameName(int idMiniGame) {
    static constexpr std::array<std::string_view, 7> kNames = {
        "IO", "Boxing", "Slapking", "Smash", "Battle Ground", "Monster", "Team up mode"};
    if (idMiniGame < 0 || idMiniGame >= static_cast<int>(kNames.size())) {
        return "";
    }
    return std::string(kNames[static_cast<std::size_t>(idMiniGame)]);
}

}  // namespace game
