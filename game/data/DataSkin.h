#pragma once

#include "game/data/TypeSkin.h"

#include <glm/vec3.hpp>

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Bones of the skeleton that all five body models share. A clothing piece is fitted by bone
// name, so every name a piece lists must be one of these.
inline constexpr std::array<std::string_view, 17> kBodyBones = {
    "Hips",       "Spine",      "Chest",      "Neck",   "Head",   "UpperArm.L",
    "UpperArm.R", "LowerArm.L", "LowerArm.R", "Hand.L", "Hand.R", "UpperLeg.L",
    "UpperLeg.R", "LowerLeg.L", "LowerLeg.R", "Foot.L", "Foot.R"};

// Piece shapes the renderer knows how to build, per slot.
inline constexpr std::array<std::string_view, 6> kHairShapes = {"buzz",    "spiky", "mohawk",
                                                                "topknot", "afro",  "mullet"};
inline constexpr std::array<std::string_view, 6> kTopShapes = {"tee",  "tank",   "hoodie",
                                                               "vest", "jersey", "gi"};
inline constexpr std::array<std::string_view, 6> kBottomShapes = {"shorts", "joggers", "trunks",
                                                                  "cargo",  "tights",  "gi_pants"};
// Surface patterns, painted in the trim colour over the main colour.
inline constexpr std::array<std::string_view, 6> kSkinPatterns = {"plain", "stripes", "number",
                                                                  "camo",  "flames",  "stars"};

constexpr std::span<const std::string_view> SkinShapes(TypeSkin type) {
    switch (type) {
        case TypeSkin::Top:
            return kTopShapes;
        case TypeSkin::Bot:
            return kBottomShapes;
        case TypeSkin::Hair:
            return kHairShapes;
    }
    return {};
}

// One clothing piece for one body model: what the renderer builds and the bones it deforms with.
struct SkinPiece {
    std::string id;
    std::string shape;
    std::string pattern;
    // The first bone is the one the piece hangs from; the rest are the bones it wraps.
    std::vector<std::string> bones;
    glm::vec3 colorMain{1.f};
    glm::vec3 colorTrim{1.f};
    // 0 hangs loose, 1 is skin-tight (stretched over the bigger forms).
    float fit = 0.5f;
};

// The pieces of one slot for one body model, indexed by skin id.
struct DataSkin {
    std::vector<SkinPiece> objPrefabs;
    // Shop pictures by skin id; the shop itself shows the catalogue's icons.
    std::vector<std::string> icon;
};

}  // namespace game
