#pragma once

#include <glm/vec4.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace ff {
class World;
namespace ui {
class Image;
}
}  // namespace ff

namespace game {

// A country flag drawn from plain shapes: three stripes (top to bottom, or left to right when
// upright) and an optional disc in the middle. Its name is the country code.
struct FlagSprite {
    std::string name;
    std::array<glm::vec4, 3> stripes{};
    bool upright = false;
    std::optional<glm::vec4> disc;
};

// The flags of every country of the fake-name table.
const std::vector<FlagSprite>& CountryFlags();

// Gives a flag image its stripe and disc children; the image itself is the first stripe.
void AddFlagShapes(ff::World& w, ff::ui::Image& flag);
// Paints the flag on an image that has its shapes.
void PaintFlag(ff::ui::Image& flag, const FlagSprite& sprite);

}  // namespace game
