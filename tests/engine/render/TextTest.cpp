/*
 * Checks the path from text to pixels in parts: decoding UTF-8, laying out and caching glyphs,
 * choosing sprites by name and writing PNG files. Most layout tests share one atlas loaded through
 * Fonts; those that fill an atlas or make loading fail build their own, so the shared one keeps
 * its state. Failures are expected as false returns with an error text or as empty results.
 */
#include "engine/render/FontAtlas.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiRenderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

// The function-local statics load the font once, on the first call. The outcome is kept and
// checked on each call, so a failed load shows up in every test that uses the atlas.
ff::FontAtlas& Fonts() {
    static ff::FontAtlas atlas;
    static const bool ok = [] {
        std::string error;
        return atlas.Load(FF_DEFAULT_FONT, error);
    }();
    EXPECT_TRUE(ok);
    return atlas;
}

TEST(Utf8, BadBytesReadAsReplacementCharacters) {
    // A bad sequence yields one replacement per rejected byte, so the three-byte surrogate gives
    // three, while a lead byte cut short gives one. The last case spells A as \x41 because a hex
    // escape takes in all hex digits that follow, and A is one.
    const struct {
        const char* in;
        std::u32string out;
    } cases[] = {
        {"Gym", U"Gym"},
        {"caf\xc3\xa9", U"caf\u00e9"},
        {"\xe2\x9c\x93 ok", U"\u2713 ok"},
        {"\xf0\x9f\x92\xaa", U"\U0001F4AA"},
        {"\xc3", U"\ufffd"},                        // cut short
        {"\xc0\xaf", U"\ufffd\ufffd"},              // overlong
        {"\xed\xa0\x80!", U"\ufffd\ufffd\ufffd!"},  // surrogate
        {"\xff\x41", U"\ufffdA"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ff::DecodeUtf8(c.in), c.out) << c.in;
    }
}

TEST(TextLayout, MeasuresWrapsAndBreaksLines) {
    ff::FontAtlas& f = Fonts();
    const ff::TextLayout one = f.Layout(ff::FontFace::Regular, 24, "Train hard");
    EXPECT_GT(one.size.x, 60.f);
    EXPECT_EQ(one.lineWidths.size(), 1u);
    EXPECT_NEAR(one.size.y, one.lineHeight, 1e-4f);
    // Characters without a bitmap get no entry, so a glyph's index is not its character's index.
    EXPECT_EQ(one.glyphs.size(), 9u) << "the space has no bitmap";

    const ff::TextLayout big = f.Layout(ff::FontFace::Regular, 48, "Train hard");
    // Doubling the size should double the width; 8% of slack leaves room for advances that do not
    // scale exactly.
    EXPECT_NEAR(big.size.x, 2.f * one.size.x, one.size.x * 0.08f);

    const ff::TextLayout wrapped =
        f.Layout(ff::FontFace::Bold, 24, "Keep training to grow stronger every day", 150.f);
    EXPECT_GE(wrapped.lineWidths.size(), 3u);
    for (float w : wrapped.lineWidths) {
        EXPECT_LE(w, 150.f);
    }
    const ff::TextLayout longWord =
        f.Layout(ff::FontFace::Regular, 24, "Supercalifragilistic", 60.f);
    EXPECT_GE(longWord.lineWidths.size(), 3u) << "a word wider than the box breaks inside";

    // The newline at the end opens a third, empty line.
    EXPECT_EQ(f.Layout(ff::FontFace::Regular, 24, "a\nb\n").lineWidths.size(), 3u);
    const ff::TextLayout mono1 = f.Layout(ff::FontFace::Mono, 16, "iiii");
    const ff::TextLayout mono2 = f.Layout(ff::FontFace::Mono, 16, "MMMM");
    // The narrowest and the widest letters must advance equally in the fixed-width face.
    EXPECT_NEAR(mono1.size.x, mono2.size.x, 1e-3f);
    EXPECT_TRUE(f.Layout(ff::FontFace::Regular, 0, "x").glyphs.empty());
}

TEST(TextLayout, AFullAtlasStartsOverWithoutLosingTheText) {
    ff::FontAtlas f;
    std::string error;
    ASSERT_TRUE(f.Load(FF_DEFAULT_FONT, error));
    // These 62 characters include no space, so each must come back as a glyph and the counts can
    // be compared directly.
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const std::uint64_t before = f.generation();
    for (int px = 40; px <= ff::FontAtlas::kLargestSize; px += 4) {
        const ff::TextLayout l = f.Layout(ff::FontFace::Bold, static_cast<float>(px), alphabet);
        // Holds for a layout during which the atlas starts over too: the text must come back
        // complete, not just the part placed after the restart.
        ASSERT_EQ(l.glyphs.size(), alphabet.size()) << px;
        for (const ff::PlacedGlyph& g : l.glyphs) {
            ASSERT_GE(g.glyph.uvMin.x, 0.f);
            ASSERT_LE(g.glyph.uvMax.y, 1.f);
        }
    }
    EXPECT_GT(f.generation(), before) << "so many sizes cannot share one atlas";
    // TakeDirty reports a change and clears the flag, so a second call with no layout in between
    // returns false.
    EXPECT_TRUE(f.TakeDirty());
    EXPECT_FALSE(f.TakeDirty());
}

TEST(TextLayout, MissingFontIsReportedByName) {
    ff::FontAtlas f;
    std::string error;
    EXPECT_FALSE(f.Load("/no/such/dir/Font.ttf", error));
    EXPECT_NE(error.find("/no/such/dir/Font.ttf"), std::string::npos);
    EXPECT_FALSE(f.loaded());
    // Laying out text without a loaded font gives an empty result.
    EXPECT_TRUE(f.Layout(ff::FontFace::Regular, 20, "x").glyphs.empty());
}

TEST(Sprites, NamesPickShapes) {
    // Case does not matter, as "Energy" and "POWER" show, and both the empty name and an unknown
    // one fall back to Plain.
    const std::pair<const char*, ff::UiSprite> cases[] = {
        {"", ff::UiSprite::Plain},
        {"Energy", ff::UiSprite::Bolt},
        {"gem", ff::UiSprite::Gem},
        {"POWER", ff::UiSprite::Fist},
        {"coin", ff::UiSprite::Coin},
        {"star", ff::UiSprite::Star},
        {"arrow", ff::UiSprite::Arrow},
        {"lock", ff::UiSprite::Lock},
        {"settings", ff::UiSprite::Gear},
        {"x", ff::UiSprite::Close},
        {"play", ff::UiSprite::Play},
        {"tap", ff::UiSprite::Hand},
        {"circle", ff::UiSprite::Circle},
        {"no-such-art", ff::UiSprite::Plain},
        {"icon_top_tee", ff::UiSprite::TopTee},
        {"icon_bot_gi_pants", ff::UiSprite::BotGiPants},
        {"icon_hair_mullet", ff::UiSprite::HairMullet},
        {"icon_pet_robot", ff::UiSprite::PetRobot},
    };
    for (const auto& [name, sprite] : cases) {
        EXPECT_EQ(ff::SpriteFromName(name), sprite) << name;
    }
}

TEST(Png, WritesFilesAndReportsFailures) {
    const std::string path = ::testing::TempDir() + "ff_render_test.png";
    // Four bytes for each of 3 * 2 pixels, 24 in all.
    std::vector<std::uint8_t> rgba(4 * 3 * 2, 200);
    std::string error;
    ASSERT_TRUE(ff::WritePng(path, {3, 2}, rgba, error)) << error;
    std::ifstream in(path, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    // A PNG file opens with one non-letter byte followed by the letters PNG, so the comparison
    // starts at the second byte.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    std::remove(path.c_str());

    EXPECT_FALSE(ff::WritePng("/no/such/dir/shot.png", {3, 2}, rgba, error));
    EXPECT_NE(error.find("/no/such/dir/shot.png"), std::string::npos);
    // A 4 by 2 picture needs 32 bytes and the buffer has 24; writing it would read past the end.
    EXPECT_FALSE(ff::WritePng(path, {4, 2}, rgba, error)) << "size and pixels disagree";
    EXPECT_FALSE(ff::Screenshot(path, {0, 0}, error));
}

}  // namespace
