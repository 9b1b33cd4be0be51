#pragma once

#include "engine/render/ShelfPacker.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace ff {

// One icon picture at one size: a HUD sprite (tinted when drawn, so its colours are not part
// of it) or a shop picture drawn in its item's colours.
struct IconKey {
    int sprite = 0;
    int side = 0;              // pixels across the picture, without its margin
    std::uint32_t main = 0;    // 8-bit RGB the picture is drawn in, 0 for a tinted sprite
    std::uint32_t accent = 0;  // its second colour, 0 for a tinted sprite
    bool operator==(const IconKey&) const = default;
};

struct IconKeyHash {
    std::size_t operator()(const IconKey& k) const {
        std::uint64_t h = static_cast<std::uint64_t>(k.sprite) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<std::uint64_t>(k.side) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
        h ^= (static_cast<std::uint64_t>(k.main) << 24 | k.accent) + (h << 6) + (h >> 2);
        return static_cast<std::size_t>(h);
    }
};

// Where a picture sits in the atlas: its lower-left corner, the margin it fades out into
// lying around it.
struct IconCell {
    glm::ivec2 origin{0};
    int side = 0;
};

// The pictures the UI draws, each drawn once into a square atlas at the size it is shown and
// then copied: the shapes they are made of cost a software rasteriser thousands of
// instructions a pixel. Sizes go up in steps, so a button that shrinks while held does not
// draw its picture anew every frame.
class IconAtlas {
  public:
    static constexpr int kMargin = 2;     // pixels around a picture for its soft edge
    static constexpr int kStep = 4;       // pictures are drawn at multiples of this many pixels
    static constexpr int kSmallest = 12;  // smaller ones are drawn as they are
    static constexpr int kLargest = 128;  // larger ones too

    explicit IconAtlas(int side = 512) : packer_(side) {}

    int side() const { return packer_.side(); }

    // The size a picture shown `pixels` across is drawn at, or 0 when it is drawn as it is.
    static int SideFor(float pixels);

    // Gives every picture of a frame a cell. Pictures placed before keep theirs; new ones take
    // free room, and when it runs out the atlas starts over with this frame's pictures alone.
    // Those still without room are drawn as they are.
    void Place(const std::vector<IconKey>& frame);

    const IconCell* Find(const IconKey& key) const;

    // The pictures the last Place gave a new cell, to be drawn into it.
    const std::vector<IconKey>& fresh() const { return fresh_; }
    // The last Place cleared the atlas: everything in it is to be drawn anew.
    bool startedOver() const { return startedOver_; }

  private:
    bool PlaceNew(const IconKey& key);

    ShelfPacker packer_;
    std::unordered_map<IconKey, IconCell, IconKeyHash> cells_;
    std::vector<IconKey> fresh_;
    bool startedOver_ = false;
};

}  // namespace ff
