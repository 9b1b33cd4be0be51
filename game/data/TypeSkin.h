#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The three clothing slots. The member names are part of the saved keys ("StatusSkinTop3").
enum class TypeSkin : std::int32_t { Top = 0, Bot = 1, Hair = 2 };

constexpr std::string_view TypeSkinName(TypeSkin type) {
    switch (type) {
        case TypeSkin::Top:
            return "Top";
        case TypeSkin::Bot:
            return "Bot";
        case TypeSkin::Hair:
            return "Hair";
    }
    return "";
}

constexpr std::optional<TypeSkin> TypeSkinFromName(std::string_view name) {
    for (TypeSkin type : {TypeSkin::Top, TypeSkin::Bot, TypeSkin::Hair}) {
        if (TypeSkinName(type) == name) {
            return type;
        }
    }
    return std::nullopt;
}

}  // namespace game
