#pragma once

#include <cstdint>

namespace ff {

// One bit per physics layer (0..31); queries take a mask of the layers they consider.
using LayerMask = std::uint32_t;

inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask{1} << layer : LayerMask{0};
}

}  // namespace ff
