/*
 * Translates area kinds to their names and back by scanning one shared table, so both directions
 * agree.
 */
#include "game/core/TypeArea.h"

#include <array>
#include <utility>

namespace game {

namespace {

// The size is written out: a tenth row needs a larger count, and a missing row would leave a
// zeroed pair that reads as Free.
constexpr std::array<std::pair<TypeArea, std::string_view>, 9> kNames = {{
    {TypeArea::Free, "Free"},
    {TypeArea::Train, "Train"},
    {TypeArea::IO, "IO"},
    {TypeArea::Boxing, "Boxing"},
    {TypeArea::Slapking, "Slapking"},
    {TypeArea::Sumo, "Sumo"},
    {TypeArea::FreeForAll, "FreeForAll"},
    {TypeArea::TeamMatch, "TeamMatch"},
    {TypeArea::BossFight, "BossFight"},
}};

}  // namespace

std::string_view TypeAreaName(TypeArea type) {
    for (const auto& [value, name] : kNames) {
        if (value == type) {
            return name;
        }
    }
    return "Unknown";
}

std::optional<TypeArea> ParseTypeArea(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace game
