/*
 * Rasterises glyphs on demand into one distance-field atlas and lays out UTF-8 text with them.
 * Layout decodes the bytes and runs LayoutOnce, which breaks lines and then places glyphs,
 * fetching both advances and bitmaps through Get. Get answers from the cache or renders, packs and
 * copies a new glyph. When the atlas is full, Get calls Reset, which raises the generation, and
 * Layout sees the change and repeats its pass. Until Load has succeeded, layouts come back empty.
 */
#include "engine/render/FontAtlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <utility>

namespace ff {

// stb_truetype keeps a pointer into `data` inside `info`, so the bytes must stay put and live as
// long as the face. The metrics are in unscaled font units.
struct FontAtlas::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

namespace {

// Read at its exact size: the faces stay in memory for as long as glyphs are drawn.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    // Opening at the end lets tellg give the size before the read starts over from 0.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size <= 0) {
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(out.data()), size);
    return static_cast<bool>(in);
}

// Packs the face from bit 48, the size in bits 32 to 47 and the code point below. Bold 'A' at 16
// pixels gives 0x0001001000000041. Sizes stay within their bits because LayoutOnce clamps them to
// kLargestSize.
std::uint64_t GlyphKey(FontFace face, int px, char32_t cp) {
    return (static_cast<std::uint64_t>(face) << 48) | (static_cast<std::uint64_t>(px) << 32) |
           static_cast<std::uint64_t>(cp);
}

}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length, 0 for a byte that cannot lead. C3 A9
        // has length 2: C3 leaves 3, and A9 adds six bits to make 0xE9.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1f) : len == 3 ? (b & 0x0f) : (b & 0x07);
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            ok = (c >> 6) == 2;
            cp = (cp << 6) | (c & 0x3f);
        }
        // Overlong forms, surrogates and values past Unicode are errors too.
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))) {
            ok = false;
        }
        if (ok) {
            out.push_back(cp);
            i += static_cast<std::size_t>(len);
        } else {
            // Skipping a single byte lets decoding pick up at the next valid lead byte; a sequence
            // cut short after two bytes gives two replacement characters.
            out.push_back(0xfffd);
            ++i;
        }
    }
    return out;
}

FontAtlas::FontAtlas() {
    Reset();
}

FontAtlas::~FontAtlas() = default;

bool FontAtlas::loaded() const {
    return faces_.size() == static_cast<std::size_t>(FontFace::Count);
}

// From "fonts/DejaVuSans.ttf" this also derives "fonts/DejaVuSans-Bold.ttf" and
// "fonts/DejaVuSansMono.ttf". The order of the paths must match FontFace, whose values index
// faces_. One failure drops the faces already read, so loaded() is true for a full set or not at
// all.
bool FontAtlas::Load(const std::string& regularPath, std::string& error) {
    faces_.clear();
    const std::size_t dot = regularPath.rfind(".ttf");
    const std::size_t slash = regularPath.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : regularPath.substr(0, slash + 1);
    const std::string stem = dot == std::string::npos ? regularPath : regularPath.substr(0, dot);
    const std::string paths[] = {regularPath, stem + "-Bold.ttf", dir + "DejaVuSansMono.ttf"};
    for (const std::string& path : paths) {
        auto f = std::make_unique<Face>();
        if (!ReadFile(path, f->data)) {
            error = "cannot read font " + path;
            faces_.clear();
            return false;
        }
        const int offset = stbtt_GetFontOffsetForIndex(f->data.data(), 0);
        if (offset < 0 || stbtt_InitFont(&f->info, f->data.data(), offset) == 0) {
            error = "not a usable font: " + path;
            faces_.clear();
            return false;
        }
        stbtt_GetFontVMetrics(&f->info, &f->ascent, &f->descent, &f->lineGap);
        faces_.push_back(std::move(f));
    }
    // Cached glyphs may come from earlier faces, so they go, and the new generation marks old
    // layouts as stale.
    Reset();
    return true;
}

// The cache, the pixels and the packer are cleared together, since cached texture coordinates
// point at cells the packer is about to hand out again.
void FontAtlas::Reset() {
    glyphs_.clear();
    const auto side = static_cast<std::size_t>(packer_.side());
    pixels_.assign(side * side, 0);
    packer_.Reset();
    dirty_ = true;
    ++generation_;
}

bool FontAtlas::TakeDirty() {
    return std::exchange(dirty_, false);
}

// Needs loaded faces. The reference stays good until the next Reset, which a later Get may
// trigger, so use it before asking for another glyph.
const Glyph& FontAtlas::Get(FontFace face, int px, char32_t cp) {
    const std::uint64_t key = GlyphKey(face, px, cp);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        return it->second;
    }
    Face& f = *faces_[static_cast<std::size_t>(face)];
    int index = stbtt_FindGlyphIndex(&f.info, static_cast<int>(cp));
    // A character the font lacks is drawn as U+FFFD; if that is missing too, index 0 remains, the
    // font's own missing-glyph shape.
    if (index == 0 && cp != 0xfffd) {
        index = stbtt_FindGlyphIndex(&f.info, 0xfffd);
    }
    const float scale = stbtt_ScaleForPixelHeight(&f.info, static_cast<float>(px));
    Glyph g;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&f.info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * scale;
    // stb measures yoff downwards from the baseline: yoff -12 with h 15 puts the bottom 3 pixels
    // below it, so offset.y becomes -3.
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The edge has the value 128, and values change by 128 / 5 = 25.6 per pixel, so they reach 0
    // five pixels outside and the maximum about five pixels inside. The padding leaves room for
    // that outer falloff.
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&f.info, scale, index, kPadding, 128,
                          128.f / static_cast<float>(kPadding), &w, &h, &xoff, &yoff);
    if (sdf != nullptr && w > 0 && h > 0) {
        glm::ivec2 at;
        bool placed = packer_.Pack(w, h, at);
        if (!placed) {
            // Full: start over; glyphs in use come back as they are laid out again.
            Reset();
            placed = packer_.Pack(w, h, at);
        }
        // Too big even for an empty atlas: the glyph is cached as invisible but keeps its advance,
        // so the text around it does not shift.
        if (!placed) {
            stbtt_FreeSDF(sdf, nullptr);
            return glyphs_.emplace(key, g).first->second;
        }
        for (int y = 0; y < h; ++y) {
            std::copy_n(
                sdf + static_cast<std::ptrdiff_t>(y) * w, w,
                pixels_.begin() + static_cast<std::ptrdiff_t>((at.y + y) * packer_.side() + at.x));
        }
        const auto side = static_cast<float>(packer_.side());
        g.uvMin = glm::vec2(at) / side;
        g.uvMax = glm::vec2(at + glm::ivec2(w, h)) / side;
        g.size = glm::vec2(w, h);
        // stb gives the top-left corner with y down; keep the lower-left with y up.
        g.offset = glm::vec2(static_cast<float>(xoff), -static_cast<float>(yoff + h));
        g.visible = true;
        dirty_ = true;
    }
    if (sdf != nullptr) {
        stbtt_FreeSDF(sdf, nullptr);
    }
    return glyphs_.emplace(key, g).first->second;
}

// Placed glyphs are copies holding texture coordinates, so a clear midway leaves the earlier ones
// pointing at reused cells. Comparing the generation before and after detects this.
TextLayout FontAtlas::Layout(FontFace face, float pixelSize, std::string_view text,
                             float maxWidth) {
    const std::u32string cps = DecodeUtf8(text);
    const std::uint64_t gen = generation_;
    TextLayout out = LayoutOnce(face, pixelSize, cps, maxWidth);
    if (gen != generation_) {
        // The atlas filled up and was cleared on the way; lay out again against the fresh one.
        out = LayoutOnce(face, pixelSize, cps, maxWidth);
    }
    return out;
}

TextLayout FontAtlas::LayoutOnce(FontFace face, float pixelSize, const std::u32string& cps,
                                 float maxWidth) {
    TextLayout out;
    // Written as a negation so that a NaN size is rejected as well.
    if (!loaded() || !(pixelSize > 0.f)) {
        return out;
    }
    // Glyphs are rasterised at whole sizes from 4 to 96 and `scale` makes up the difference: 150
    // gives px 96 and scale 1.5625. The cap at 4096 comes before rounding to keep the conversion
    // to int in range.
    const int px =
        std::clamp(static_cast<int>(std::lround(std::min(pixelSize, 4096.f))), 4, kLargestSize);
    out.scale = pixelSize / static_cast<float>(px);
    Face& f = *faces_[static_cast<std::size_t>(face)];
    const float fontScale = stbtt_ScaleForPixelHeight(&f.info, static_cast<float>(px));
    out.ascent = static_cast<float>(f.ascent) * fontScale * out.scale;
    out.lineHeight = static_cast<float>(f.ascent - f.descent + f.lineGap) * fontScale * out.scale;

    // Break into lines: at '\n', and at the last space before the width runs out.
    struct Line {
        std::size_t begin, end;
    };
    std::vector<Line> lines;
    std::size_t start = 0;
    auto advanceOf = [&](char32_t cp) { return Get(face, px, cp).advance * out.scale; };
    // The `<=` gives empty text one empty line, and text ending in '\n' an empty last line.
    while (start <= cps.size()) {
        float width = 0.f;
        std::size_t lastSpace = std::string::npos;
        std::size_t i = start;
        for (; i < cps.size() && cps[i] != U'\n'; ++i) {
            const float w = advanceOf(cps[i]);
            // A line takes at least one character even when that is wider than maxWidth; otherwise
            // `start` would not move and the loop would not end.
            if (maxWidth > 0.f && width + w > maxWidth && i > start) {
                break;
            }
            if (cps[i] == U' ') {
                lastSpace = i;
            }
            width += w;
        }
        if (i < cps.size() && cps[i] != U'\n') {
            // Ran out of width: break at the last space if there was one, else mid-word.
            const std::size_t end = lastSpace != std::string::npos ? lastSpace : i;
            lines.push_back({start, end});
            start = lastSpace != std::string::npos ? lastSpace + 1 : i;
            continue;
        }
        lines.push_back({start, i});
        start = i + 1;
        if (i >= cps.size()) {
            break;
        }
    }

    for (std::size_t l = 0; l < lines.size(); ++l) {
        float x = 0.f;
        // The pen origin is the top of the layout, so the first baseline lies one ascent below it
        // and later ones a line height further down.
        const float baseline = -out.ascent - static_cast<float>(l) * out.lineHeight;
        for (std::size_t i = lines[l].begin; i < lines[l].end; ++i) {
            const Glyph& g = Get(face, px, cps[i]);
            // Kerning applies between neighbours on the same line, so the first glyph stays at x =
            // 0.
            if (i > lines[l].begin) {
                x += static_cast<float>(stbtt_GetCodepointKernAdvance(
                         &f.info, static_cast<int>(cps[i - 1]), static_cast<int>(cps[i]))) *
                     fontScale * out.scale;
            }
            if (g.visible) {
                out.glyphs.push_back({g, {x, baseline}});
            }
            // Spaces and glyphs without a bitmap add no quad but still move the pen.
            x += g.advance * out.scale;
        }
        out.lineWidths.push_back(x);
        out.size.x = std::max(out.size.x, x);
    }
    out.size.y = static_cast<float>(lines.size()) * out.lineHeight;
    return out;
}

}  // namespace ff
