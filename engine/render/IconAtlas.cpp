/*
 * Assigns atlas cells to icon pictures and reports which ones need drawing. Place keeps existing
 * cells, adds new ones through PlaceNew and, if room runs out while stale pictures hold space,
 * clears everything and places the frame again. After Place, fresh() lists the cells to fill and
 * Find gives null for pictures without one.
 */
#include "engine/render/IconAtlas.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace ff {

// Rounds up to a multiple of 4, so 13 becomes 16. The negated test also sends NaN to 0.
int IconAtlas::SideFor(float pixels) {
    if (!(pixels >= static_cast<float>(kSmallest)) || pixels > static_cast<float>(kLargest)) {
        return 0;
    }
    return static_cast<int>(std::ceil(pixels / static_cast<float>(kStep))) * kStep;
}

bool IconAtlas::PlaceNew(const IconKey& key) {
    IconCell cell;
    // The cell includes the margin on both sides: a 16-pixel picture takes 20.
    cell.side = key.side + 2 * kMargin;
    if (!packer_.Pack(cell.side, cell.side, cell.origin)) {
        return false;
    }
    cells_.emplace(key, cell);
    fresh_.push_back(key);
    return true;
}

void IconAtlas::Place(const std::vector<IconKey>& frame) {
    fresh_.clear();
    startedOver_ = false;
    bool full = false;
    for (const IconKey& key : frame) {
        if (cells_.count(key) == 0 && !PlaceNew(key)) {
            full = true;
        }
    }
    if (!full) {
        return;
    }
    const std::unordered_set<IconKey, IconKeyHash> wanted(frame.begin(), frame.end());
    if (std::all_of(cells_.begin(), cells_.end(),
                    [&](const auto& c) { return wanted.count(c.first) != 0; })) {
        // Starting over would free nothing: the ones without room are drawn as they are.
        return;
    }
    cells_.clear();
    fresh_.clear();
    packer_.Reset();
    startedOver_ = true;
    for (const IconKey& key : frame) {
        if (cells_.count(key) == 0) {
            PlaceNew(key);
        }
    }
}

const IconCell* IconAtlas::Find(const IconKey& key) const {
    const auto it = cells_.find(key);
    return it == cells_.end() ? nullptr : &it->second;
}

}  // namespace ff
