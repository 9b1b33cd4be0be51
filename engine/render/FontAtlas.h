#pragma once

#include "engine/render/ShelfPacker.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ff {

enum class FontFace { Regular, Bold, Mono, Count };

// One glyph in the atlas: a distance field, so edges stay sharp and outlines cost nothing.
struct Glyph {
    glm::vec2 uvMin{0.f};
    glm::vec2 uvMax{0.f};
    glm::vec2 offset{0.f};  // pixels from the pen to the bitmap's lower-left corner, y up
    glm::vec2 size{0.f};    // bitmap size in pixels
    float advance = 0.f;
    bool visible = false;  // false for spaces and missing bitmaps
};

struct PlacedGlyph {
    Glyph glyph;
    glm::vec2 pen;  // pixels from the layout's top-left corner; x right, y up (negative down)
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
    float lineHeight = 0.f;
    float ascent = 0.f;
    float scale = 1.f;  // drawn pixels per atlas pixel
    glm::vec2 size{0.f};
};

// DejaVu fonts rasterised on demand into one 8-bit atlas, per face and whole pixel size.
class FontAtlas {
  public:
    // Distance-field range: pixels of distance covered on each side of the edge.
    static constexpr int kPadding = 5;
    static constexpr int kLargestSize = 96;  // bigger text scales this size up

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Loads the faces from the directory of `regularPath` (DejaVuSans.ttf, -Bold, Mono).
    bool Load(const std::string& regularPath, std::string& error);
    bool loaded() const;

    // Lays out UTF-8 text at `pixelSize`, breaking lines at '\n' and, when maxWidth > 0,
    // between words that would run past it. Invalid bytes show as U+FFFD.
    TextLayout Layout(FontFace face, float pixelSize, std::string_view text, float maxWidth = 0.f);

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    int side() const { return packer_.side(); }
    // Raised when glyphs were added since the last TakeDirty.
    bool TakeDirty();
    // The atlas filled up and was cleared: layouts from before are stale.
    std::uint64_t generation() const { return generation_; }

  private:
    struct Face;
    const Glyph& Get(FontFace face, int px, char32_t cp);
    TextLayout LayoutOnce(FontFace face, float pixelSize, const std::u32string& cps,
                          float maxWidth);
    void Reset();

    std::vector<std::unique_ptr<Face>> faces_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<std::uint8_t> pixels_;
    ShelfPacker packer_{1024};
    bool dirty_ = true;
    std::uint64_t generation_ = 0;
};

// Decodes UTF-8; each bad byte reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace ff
