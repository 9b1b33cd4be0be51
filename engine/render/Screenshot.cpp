/*
 * Copies the window's back buffer into memory and encodes RGBA pixels as PNG with stb_image_write,
 * whose implementation is compiled into this source as static functions; Screenshot chains the two
 * steps.
 */
#include "engine/render/Screenshot.h"

#include <epoxy/gl.h>

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace ff {

bool WritePng(const std::string& path, glm::ivec2 size, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // The encoder is given only a pointer, so the byte count must match exactly: a 2 x 2 image
    // needs 16 bytes.
    if (size.x <= 0 || size.y <= 0 ||
        rgba.size() != static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4) {
        error = "screenshot has no pixels";
        return false;
    }
    if (stbi_write_png(path.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4) == 0) {
        error = "cannot write screenshot " + path;
        return false;
    }
    return true;
}

std::vector<std::uint8_t> ReadFrame(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) {
        return {};
    }
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(size.y));
    // The read binding, read buffer and pack alignment set here are not restored afterwards.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows must arrive unpadded to fit the buffer: an alignment of 8 would stretch a 3-pixel row
    // from 12 to 16 bytes and overrun it.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom up; the caller's run top down.
    std::vector<std::uint8_t> flipped(pixels.size());
    // With three rows, output row 0 comes from GL row 2.
    for (int y = 0; y < size.y; ++y) {
        const std::size_t from = static_cast<std::size_t>(size.y - 1 - y) * row;
        std::copy_n(
            pixels.begin() + static_cast<std::ptrdiff_t>(from), row,
            flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
    }
    // Alpha is every fourth byte, from index 3; values left by drawing would make the PNG
    // see-through.
    for (std::size_t i = 3; i < flipped.size(); i += 4) {
        flipped[i] = 255;
    }
    return flipped;
}

bool Screenshot(const std::string& path, glm::ivec2 size, std::string& error) {
    if (size.x <= 0 || size.y <= 0) {
        error = "screenshot has no pixels";
        return false;
    }
    return WritePng(path, size, ReadFrame(size), error);
}

}  // namespace ff
