#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ff {

// Writes RGBA pixels (rows top to bottom) as a PNG. False with a reason when the file cannot
// be written.
bool WritePng(const std::string& path, glm::ivec2 size, const std::vector<std::uint8_t>& rgba,
              std::string& error);

// The frame just drawn in the window's back buffer (call before Swap): RGBA rows top to bottom,
// alpha forced opaque. Empty when `size` has no pixels.
std::vector<std::uint8_t> ReadFrame(glm::ivec2 size);

// Reads back the frame just drawn in the window's back buffer (call before Swap) and writes it
// as a PNG of `size` pixels.
bool Screenshot(const std::string& path, glm::ivec2 size, std::string& error);

}  // namespace ff
