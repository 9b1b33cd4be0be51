#pragma once

#include <glm/vec2.hpp>

#include <algorithm>

namespace ff {

// Packs rectangles into a square atlas row by row, a clear pixel around each so filtered
// reads never take in a neighbour, until a rectangle no longer fits.
class ShelfPacker {
  public:
    explicit ShelfPacker(int side) : side_(side) {}

    int side() const { return side_; }

    void Reset() {
        shelf_ = glm::ivec2(1);
        shelfHeight_ = 0;
    }

    // The lower-left corner for a w x h rectangle, or false when the atlas is full.
    bool Pack(int w, int h, glm::ivec2& at) {
        if (w + 2 > side_ || h + 2 > side_) {
            return false;
        }
        if (shelf_.x + w + 1 > side_) {
            shelf_ = glm::ivec2(1, shelf_.y + shelfHeight_ + 1);
            shelfHeight_ = 0;
        }
        if (shelf_.y + h + 1 > side_) {
            return false;
        }
        at = shelf_;
        shelf_.x += w + 1;
        shelfHeight_ = std::max(shelfHeight_, h);
        return true;
    }

  private:
    int side_;
    glm::ivec2 shelf_{1};
    int shelfHeight_ = 0;
};

}  // namespace ff
