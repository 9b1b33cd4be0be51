#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The kinds of activity area. The numbers are fixed.
enum class TypeArea : std::int32_t {
    Free = 0,
    Train = 1,
    IO = 2,  // the battle ground
    Boxing = 3,
    Slapking = 4,  // the slap duel
    Sumo = 5,
    FreeForAll = 6,
    TeamMatch = 7,
    BossFight = 8,
};

// The kind's name as written in logs and level files ("Slapking").
std::string_view TypeAreaName(TypeArea type);
// The kind of that exact name; none for an unknown name.
std::optional<TypeArea> ParseTypeArea(std::string_view name);

}  // namespace game
