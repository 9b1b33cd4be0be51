/*
 * Turns the UI items of a world, and the lines of the developer overlay, into a list of
 * screen-space quads and draws them instanced onto the default framebuffer. RenderCanvases and
 * RenderOverlay work in pixels with y up and append quads through Shape and Text; Flush then
 * uploads the list, draws it back to front in runs of one program, and empties it. Where icon
 * baking is on, Flush first swaps eligible icons for copies of pictures held in an atlas,
 * rendering new pictures before the screen pass. RenderCanvases resets the draw call count and
 * RenderOverlay adds to it, so the canvases go first in a frame.
 */
#include "engine/render/UiRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GlUtil.h"
#include "engine/render/IconAtlas.h"
#include "engine/render/UiShaders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace ff {
namespace {

// One instance in the vertex buffer: seven vec4s, 112 bytes, in the order of attribute locations 0
// to 6. Reordering or adding a field means changing SetQuadAttributes, the enabling loop in Init
// and the vertex shader's inputs together.
struct UiQuad {
    glm::vec4 frame;   // origin (pixels, y up), axis x
    glm::vec4 frame2;  // axis y, size in pixels
    glm::vec4 colour;
    glm::vec4 uv{0.f};
    glm::vec4 shape{0.f};  // kind (0 shape, 1 glyph, 2 baked picture), radius or shadow
                           // offset, sprite, scale
    glm::vec4 fill{0.f};   // method, amount, origin, clockwise
    // Lower-left corner in xy and upper-right in zw, in the pixels of the target being drawn. The
    // default is wide enough to cut nothing.
    glm::vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};
};

// A rectangle on screen: lower-left corner and the two edge vectors, in pixels with y up.
struct Frame {
    glm::vec2 origin;
    glm::vec2 ax;
    glm::vec2 ay;
};

constexpr float kPressedScale = 0.94f;

// The UI's programs, one per kind of quad: plain shapes, text, icons drawn from their shapes
// and icons copied from the pictures baked of them.
enum class QuadKind { Shape, Glyph, Icon, Baked };
// Sizes the program array that is indexed by QuadKind, so it has to equal the number of
// enumerators.
constexpr std::size_t kQuadKinds = 4;
constexpr float kBakedKind = 2.f;
// Sprites from here on are shop pictures, drawn in their item's colours rather than tinted.
constexpr int kFirstShopPicture = 16;

// Recovers the program from the floats packed in shape, testing half a step below each whole
// number so exact float equality isn't needed. Shapes and icons share kind 0 and part on the
// sprite: those numbered before UiSprite::Bolt are plain shapes, the rest icons, which makes the
// order of that enum matter here.
QuadKind KindOf(const UiQuad& q) {
    if (q.shape.x > kBakedKind - 0.5f) {
        return QuadKind::Baked;
    }
    if (q.shape.x > 0.5f) {
        return QuadKind::Glyph;
    }
    return q.shape.z + 0.5f >= static_cast<float>(UiSprite::Bolt) ? QuadKind::Icon
                                                                  : QuadKind::Shape;
}

// The text goes in front of the shared fragment source, so one source yields four programs. Plain
// shapes are the variant with nothing defined.
const char* DefinesOf(QuadKind kind) {
    switch (kind) {
        case QuadKind::Shape:
            return "";
        case QuadKind::Glyph:
            return "#define FF_UI_GLYPH\n";
        case QuadKind::Icon:
            return "#define FF_UI_ICON\n";
        case QuadKind::Baked:
            return "#define FF_UI_BAKED\n";
    }
    return "";
}

// Points the attributes of the bound vertex array at the buffer now bound to GL_ARRAY_BUFFER,
// starting at firstQuad. Moving the start this way lets a draw begin mid-buffer without a base
// instance: attribute 2 of quad 3 is read from byte 3 * 112 + 2 * 16 = 368.
void SetQuadAttributes(std::size_t firstQuad) {
    for (GLuint i = 0; i < 7; ++i) {
        glVertexAttribPointer(
            i, 4, GL_FLOAT, GL_FALSE, sizeof(UiQuad),
            reinterpret_cast<const void*>(firstQuad * sizeof(UiQuad) + std::size_t{i} * 16));
    }
}

// Packs a colour as 0xRRGGBB for use in an icon key, clamping each channel and dropping alpha. For
// example (1, 0.5, 0) gives 255, 128 and 0, so 0xFF8000. Colours that round to the same bytes
// share one baked picture.
std::uint32_t Rgb8(glm::vec4 c) {
    auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    };
    return byte(c.x) << 16 | byte(c.y) << 8 | byte(c.z);
}

}  // namespace

// Lower-cases a copy of the name and looks it up in a table built on the first call. Several names
// may lead to one sprite, and an unknown name gives a plain rectangle rather than an error.
UiSprite SpriteFromName(std::string_view name) {
    std::string n(name);
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 can be.
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const std::unordered_map<std::string, UiSprite> kNames = {
        {"", UiSprite::Plain},
        {"rect", UiSprite::Plain},
        {"circle", UiSprite::Circle},
        {"button", UiSprite::Button},
        {"shadow", UiSprite::Shadow},
        {"energy", UiSprite::Bolt},
        {"bolt", UiSprite::Bolt},
        {"gem", UiSprite::Gem},
        {"diamond", UiSprite::Gem},
        {"power", UiSprite::Fist},
        {"fist", UiSprite::Fist},
        {"coin", UiSprite::Coin},
        {"star", UiSprite::Star},
        {"arrow", UiSprite::Arrow},
        {"lock", UiSprite::Lock},
        {"gear", UiSprite::Gear},
        {"settings", UiSprite::Gear},
        {"close", UiSprite::Close},
        {"x", UiSprite::Close},
        {"play", UiSprite::Play},
        {"hand", UiSprite::Hand},
        {"tap", UiSprite::Hand},
        {"check", UiSprite::Check},
        {"icon_top_tee", UiSprite::TopTee},
        {"icon_top_tank", UiSprite::TopTank},
        {"icon_top_hoodie", UiSprite::TopHoodie},
        {"icon_top_vest", UiSprite::TopVest},
        {"icon_top_jersey", UiSprite::TopJersey},
        {"icon_top_gi", UiSprite::TopGi},
        {"icon_bot_shorts", UiSprite::BotShorts},
        {"icon_bot_joggers", UiSprite::BotJoggers},
        {"icon_bot_trunks", UiSprite::BotTrunks},
        {"icon_bot_cargo", UiSprite::BotCargo},
        {"icon_bot_tights", UiSprite::BotTights},
        {"icon_bot_gi_pants", UiSprite::BotGiPants},
        {"icon_hair_buzz", UiSprite::HairBuzz},
        {"icon_hair_spiky", UiSprite::HairSpiky},
        {"icon_hair_mohawk", UiSprite::HairMohawk},
        {"icon_hair_topknot", UiSprite::HairTopknot},
        {"icon_hair_afro", UiSprite::HairAfro},
        {"icon_hair_mullet", UiSprite::HairMullet},
        {"icon_pet_pup", UiSprite::PetPup},
        {"icon_pet_kitten", UiSprite::PetKitten},
        {"icon_pet_bunny", UiSprite::PetBunny},
        {"icon_pet_chick", UiSprite::PetChick},
        {"icon_pet_panda", UiSprite::PetPanda},
        {"icon_pet_dragon", UiSprite::PetDragon},
        {"icon_pet_robot", UiSprite::PetRobot},
    };
    const auto it = kNames.find(n);
    return it == kNames.end() ? UiSprite::Plain : it->second;
}

// Owns the GL objects as raw names and frees them in its destructor, so the GL context must still
// be current when it is destroyed. Quads pile up here between the Shape and Text calls and the
// next Flush.
struct UiRenderer::Impl {
    struct Program {
        GLuint id = 0;
        // A variant that doesn't use a uniform reports location -1, and GL ignores writes to -1,
        // so DrawRun can set all three whichever program is bound.
        GLint viewport = -1, atlas = -1, atlasSide = -1;
    };
    std::array<Program, kQuadKinds> programs{};
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint atlasTex = 0;
    FontAtlas fonts;
    // Baked icon pictures (on software GL; a graphics card draws the shapes for nothing).
    GLuint iconTex = 0, iconFbo = 0;
    IconAtlas icons;
    bool bakeIcons = false;
    // Running total over the life of this object, not a count for the frame.
    int iconsBaked = 0;
    // Runs in parallel with iconQuads: iconKeys[n] describes quads[iconQuads[n]]. Indices are kept
    // rather than pointers because QueueBakes appends to quads, which may move its storage.
    std::vector<IconKey> iconKeys;
    std::vector<std::size_t> iconQuads;
    std::vector<UiQuad> quads;
    // Where each held button shrinks towards, in this frame's pixels. Filled as items are met and
    // cleared at the start of each RenderCanvases.
    std::unordered_map<const GameObject*, glm::vec2> pressedCentres;
    // Kept between frames with their storage.
    FoundObjects<ui::Canvas> canvases;
    std::vector<ui::DrawItem> items;

    // GL ignores deletion of the name 0, so an Impl abandoned halfway through Init needs no
    // special case.
    ~Impl() {
        for (const Program& p : programs) {
            glDeleteProgram(p.id);
        }
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteTextures(1, &atlasTex);
        glDeleteFramebuffers(1, &iconFbo);
        glDeleteTextures(1, &iconTex);
    }

    // Stores the edge lengths beside the edges, since a rotated frame's size can't be read from
    // one component. FindBakeableIcons relies on them too.
    static UiQuad Quad(const Frame& f, glm::vec4 colour, glm::vec4 clip) {
        UiQuad q;
        q.frame = glm::vec4(f.origin, f.ax);
        q.frame2 = glm::vec4(f.ay, glm::length(f.ax), glm::length(f.ay));
        q.colour = colour;
        q.clip = clip;
        return q;
    }

    void Shape(const Frame& f, glm::vec4 colour, UiSprite sprite, float radius, glm::vec4 fill,
               glm::vec4 clip, glm::vec4 accent = glm::vec4(1.f)) {
        UiQuad q = Quad(f, colour, clip);
        // A shape quad reads nothing from the font atlas, so uv carries the accent colour instead.
        // CopyFromBaked later overwrites it with atlas coordinates for icons that become copies.
        q.uv = accent;
        q.shape = glm::vec4(0.f, radius, static_cast<float>(sprite), 0.f);
        q.fill = fill;
        quads.push_back(q);
    }

    // Text laid out inside the frame (its width wraps lines).
    void Text(const Frame& f, std::string_view text, float pixelSize, FontFace face,
              ui::TextAlignment align, glm::vec4 colour, glm::vec4 clip, bool wrap) {
        const float w = glm::length(f.ax);
        const float h = glm::length(f.ay);
        if (w <= 0.f || h <= 0.f || text.empty()) {
            return;
        }
        const TextLayout layout = fonts.Layout(face, pixelSize, text, wrap ? w : 0.f);
        // Unit vectors along the frame's edges, so the layout, made in upright pixels, follows a
        // tilted frame. The early return above keeps these divisions from hitting zero.
        const glm::vec2 ex = f.ax / w;
        const glm::vec2 ey = f.ay / h;
        const int a = static_cast<int>(align);
        const int column = a % 3;  // left, centre, right
        const int row = a / 3;     // upper, middle, lower
        // Height of the text block's upper edge above the frame's lower edge. With a frame 100
        // high and text 40 high, that is 100 for upper, 70 for middle and 40 for lower rows.
        const float top = row == 0 ? h : row == 1 ? 0.5f * (h + layout.size.y) : layout.size.y;
        const float luma = 0.3f * colour.x + 0.59f * colour.y + 0.11f * colour.z;
        // Light text gets a soft drop shadow so it reads over the busy 3D scene.
        // The glyph's distance-field margin bounds how far the shadow may fall.
        const float shadow =
            luma > 0.55f ? std::clamp(pixelSize * 0.07f, 1.f, 4.f * layout.scale) : 0.f;
        for (const PlacedGlyph& pg : layout.glyphs) {
            const auto line = static_cast<std::size_t>(
                std::max(0.f, -(pg.pen.y + layout.ascent) / layout.lineHeight + 0.5f));
            const float lw = line < layout.lineWidths.size() ? layout.lineWidths[line] : 0.f;
            const float x0 = column == 0 ? 0.f : column == 1 ? 0.5f * (w - lw) : w - lw;
            const glm::vec2 local = glm::vec2(x0, top) + pg.pen + pg.glyph.offset * layout.scale;
            const glm::vec2 size = pg.glyph.size * layout.scale;
            // Snap unrotated text to whole pixels so small sizes stay crisp.
            glm::vec2 origin = f.origin + ex * local.x + ey * local.y;
            if (std::abs(ex.y) < 1e-4f && layout.scale == 1.f) {
                origin = glm::floor(origin + 0.5f);
            }
            UiQuad q = Quad({origin, ex * size.x, ey * size.y}, colour, clip);
            // The two v values are swapped because the quad runs upwards from its lower edge,
            // which takes uvMax.y.
            q.uv =
                glm::vec4(pg.glyph.uvMin.x, pg.glyph.uvMax.y, pg.glyph.uvMax.x, pg.glyph.uvMin.y);
            q.shape = glm::vec4(1.f, shadow, 0.f, layout.scale);
            quads.push_back(q);
        }
    }

    // Stops at the first program that fails to build, leaving its message in error. Those already
    // built stay in the array for the destructor to delete.
    bool MakePrograms(std::string& error) {
        for (const QuadKind kind :
             {QuadKind::Shape, QuadKind::Glyph, QuadKind::Icon, QuadKind::Baked}) {
            Program& p = programs[static_cast<std::size_t>(kind)];
            p.id = gl::MakeProgram("ui", shaders::kUiVertex,
                                   std::string(DefinesOf(kind)) + shaders::kUiFragment, error);
            if (p.id == 0) {
                return false;
            }
            p.viewport = glGetUniformLocation(p.id, "uViewport");
            p.atlas = glGetUniformLocation(p.id, "uAtlas");
            p.atlasSide = glGetUniformLocation(p.id, "uAtlasSide");
        }
        return true;
    }

    // Draws the quads of one kind from `first` to before `end`: same-kind neighbours share a
    // draw, so the order they are layered in is kept.
    void DrawRun(std::size_t first, std::size_t end, glm::ivec2 size, int& drawCalls) {
        // The kind is read from the first quad alone, so the range must be non-empty and of one
        // kind. Flush has to have bound the vertex array and buffer beforehand.
        const QuadKind kind = KindOf(quads[first]);
        const Program& p = programs[static_cast<std::size_t>(kind)];
        glUseProgram(p.id);
        glUniform2f(p.viewport, static_cast<float>(size.x), static_cast<float>(size.y));
        glUniform1i(p.atlas, 0);
        glUniform1f(p.atlasSide, static_cast<float>(fonts.side()));
        glBindTexture(GL_TEXTURE_2D, kind == QuadKind::Baked ? iconTex : atlasTex);
        SetQuadAttributes(first);
        // Each instance is one quad, drawn as a four-vertex strip. SetQuadAttributes has already
        // moved the start to `first`, so the count is just the length of the run.
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(end - first));
        ++drawCalls;
    }

    // Does nothing once the atlas exists. On failure both names go back to 0, so a later call
    // tries again from the start instead of taking a half-made target for a finished one.
    bool MakeIconAtlas() {
        if (iconTex != 0) {
            return true;
        }
        if (!gl::MakeColourTarget(icons.side(), icons.side(), iconTex, iconFbo)) {
            glDeleteFramebuffers(1, &iconFbo);
            glDeleteTextures(1, &iconTex);
            iconFbo = iconTex = 0;
            return false;
        }
        // The gaps between cells stay clear for good: filtered copies read into them.
        glBindFramebuffer(GL_FRAMEBUFFER, iconFbo);
        glClearColor(0.f, 0.f, 0.f, 0.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return true;
    }

    // The icons of this frame a baked picture can stand in for: whole, square, of a size the
    // atlas bakes. Fills iconKeys and iconQuads.
    void FindBakeableIcons() {
        iconKeys.clear();
        iconQuads.clear();
        for (std::size_t i = 0; i < quads.size(); ++i) {
            const UiQuad& q = quads[i];
            const float w = q.frame2.z;
            const float h = q.frame2.w;
            // A result of 0 marks a size the atlas doesn't bake; such icons keep being drawn from
            // their shapes.
            const int side = IconAtlas::SideFor(std::max(w, h));
            // A partly filled icon is drawn from its shapes.
            if (KindOf(q) != QuadKind::Icon || q.fill.x > 0.5f || std::abs(w - h) > 1.f ||
                side == 0) {
                continue;
            }
            const int sprite = static_cast<int>(q.shape.z + 0.5f);
            const bool shop = sprite >= kFirstShopPicture;
            // A tinted icon is baked white, so its key leaves the colours at 0 and one picture
            // serves every tint. A shop picture has its colour and accent baked in, so both belong
            // to the key.
            iconKeys.push_back({sprite, side, shop ? Rgb8(q.colour) : 0u, shop ? Rgb8(q.uv) : 0u});
            iconQuads.push_back(i);
        }
    }

    // Appends a quad for each new picture, drawing it untinted and opaque into its cell.
    void QueueBakes() {
        for (const IconKey& key : icons.fresh()) {
            const IconCell& cell = *icons.Find(key);
            const auto at = glm::vec2(cell.origin + IconAtlas::kMargin);
            const auto side = static_cast<float>(key.side);
            // Finds the first icon on screen that asked for this picture, to use its quad as the
            // template. The fresh keys come from the list given to Place, so the search is
            // expected to hit.
            const auto from = std::find(iconKeys.begin(), iconKeys.end(), key) - iconKeys.begin();
            UiQuad bake = quads[iconQuads[static_cast<std::size_t>(from)]];
            // Placed in atlas pixels, inside the cell's margin, as an upright square; BakeIcons
            // draws with a viewport the size of the atlas.
            bake.frame = glm::vec4(at, side, 0.f);
            bake.frame2 = glm::vec4(0.f, side, side, side);
            // The item's own opacity is applied when the picture is copied. Baking it in as well
            // would fade the icon twice and tie the shared picture to one item's alpha.
            bake.colour.w = 1.f;
            if (key.sprite < kFirstShopPicture) {
                bake.colour = glm::vec4(1.f);
            }
            // The template's clip is in screen pixels and would cut the picture at unrelated
            // places in the atlas.
            bake.clip = glm::vec4(-1e9f, -1e9f, 1e9f, 1e9f);
            quads.push_back(bake);
        }
    }

    // Points each icon with a baked picture at its square in the atlas; the vertex shader runs
    // past the square into the margin as it runs past the quad.
    void CopyFromBaked() {
        const float texel = 1.f / static_cast<float>(icons.side());
        for (std::size_t n = 0; n < iconQuads.size(); ++n) {
            const IconCell* cell = icons.Find(iconKeys[n]);
            // Without a cell the quad stays an icon and is drawn from its shapes, so a missing
            // picture costs speed, not the icon.
            if (cell == nullptr) {
                continue;
            }
            UiQuad& q = quads[iconQuads[n]];
            const glm::vec2 low = glm::vec2(cell->origin + IconAtlas::kMargin) * texel;
            // The square's corners as fractions of the atlas. In an atlas of side 1024, a 64-pixel
            // picture starting at x = 128 spans u from 0.125 to 0.1875.
            q.uv = glm::vec4(low, low + static_cast<float>(iconKeys[n].side) * texel);
            q.shape.x = kBakedKind;
            if (iconKeys[n].sprite >= kFirstShopPicture) {
                // The colours are already in the picture, so the tint becomes white and just the
                // item's alpha is kept. Other icons keep their colour, which tints the white
                // picture.
                q.colour = glm::vec4(1.f, 1.f, 1.f, q.colour.w);
            }
        }
    }

    // Turns the icons a baked picture can stand in for into copies of it, and appends a quad
    // for each picture still to be baked after the frame's own. Returns how many there are.
    std::size_t UseBakedIcons() {
        if (!bakeIcons) {
            return 0;
        }
        // The order matters. Place must settle the cells before they are looked up, and QueueBakes
        // must copy its templates before CopyFromBaked turns them into baked quads, or the bakes
        // would sample the very picture they are meant to draw.
        FindBakeableIcons();
        icons.Place(iconKeys);
        QueueBakes();
        CopyFromBaked();
        iconsBaked += static_cast<int>(icons.fresh().size());
        return icons.fresh().size();
    }

    // Draws the pictures still to be baked (the quads from `first` on) into their cells.
    void BakeIcons(std::size_t first, int& drawCalls) {
        glBindFramebuffer(GL_FRAMEBUFFER, iconFbo);
        glViewport(0, 0, icons.side(), icons.side());
        // With blending off, the shader's colour and alpha land in the cell unchanged, ready to be
        // blended once when copied.
        glDisable(GL_BLEND);
        glClearColor(0.f, 0.f, 0.f, 0.f);
        // When the atlas has started over, old pictures may lie anywhere, so all of it is cleared.
        // Otherwise the scissor limits each clear to a new cell and leaves the pictures already
        // baked alone.
        if (icons.startedOver()) {
            glClear(GL_COLOR_BUFFER_BIT);
        } else {
            glEnable(GL_SCISSOR_TEST);
            for (const IconKey& key : icons.fresh()) {
                const IconCell& cell = *icons.Find(key);
                glScissor(cell.origin.x, cell.origin.y, cell.side, cell.side);
                glClear(GL_COLOR_BUFFER_BIT);
            }
            glDisable(GL_SCISSOR_TEST);
        }
        const glm::ivec2 atlas(icons.side());
        // The appended quads are all of the icon kind, so one run covers them. That kind binds the
        // font atlas, which keeps the icon texture from being read while it is the render target.
        DrawRun(first, quads.size(), atlas, drawCalls);
    }

    // Uploads and draws what has been queued, then empties the queue. It leaves the default
    // framebuffer bound and depth testing, culling and blending off, so a later 3D pass must set
    // the state it needs.
    void Flush(glm::ivec2 size, int& drawCalls) {
        if (quads.empty()) {
            return;
        }
        // Laying out text may have added glyphs since the last flush, so the texture is refreshed
        // before any quad samples it.
        if (fonts.TakeDirty()) {
            glBindTexture(GL_TEXTURE_2D, atlasTex);
            // Rows are one byte per texel with no padding; GL's default alignment of 4 would
            // misread rows whose width isn't a multiple of 4.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, fonts.side(), fonts.side(), GL_RED,
                            GL_UNSIGNED_BYTE, fonts.pixels().data());
        }
        // Taken before UseBakedIcons appends its bakes. Quads before this index go to the screen,
        // those from it on go into the atlas.
        const std::size_t shown = quads.size();
        const std::size_t baking = UseBakedIcons();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // Must follow UseBakedIcons, which both rewrites quads and adds some. A single upload then
        // serves the atlas pass and the screen pass.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(UiQuad)),
                     quads.data(), GL_STREAM_DRAW);
        if (baking > 0) {
            BakeIcons(shown, drawCalls);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        glEnable(GL_BLEND);
        // Expects colours already multiplied by alpha: half-transparent white has to arrive as
        // (0.5, 0.5, 0.5, 0.5).
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Merges neighbours without sorting, so the sequence shape, shape, glyph, shape takes
        // three draws. Sorting by kind would save draws but break the layering.
        for (std::size_t i = 0; i < shown;) {
            const QuadKind kind = KindOf(quads[i]);
            std::size_t j = i + 1;
            while (j < shown && KindOf(quads[j]) == kind) {
                ++j;
            }
            DrawRun(i, j, size, drawCalls);
            i = j;
        }
        glBindVertexArray(0);
        glUseProgram(0);
        glDisable(GL_BLEND);
        quads.clear();
    }
};

UiRenderer::UiRenderer() = default;

UiRenderer::~UiRenderer() = default;

// Builds into a local Impl, so an early failure frees whatever was made and leaves impl_ as it
// was.
bool UiRenderer::Init(std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (!impl->fonts.Load(FF_DEFAULT_FONT, error)) {
        return false;
    }
    if (!impl->MakePrograms(error)) {
        return false;
    }
    glGenVertexArrays(1, &impl->vao);
    glGenBuffers(1, &impl->vbo);
    glBindVertexArray(impl->vao);
    glBindBuffer(GL_ARRAY_BUFFER, impl->vbo);
    for (GLuint i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(i);
        // A divisor of 1 advances each attribute once per quad, so all four corners of the strip
        // see the same values.
        glVertexAttribDivisor(i, 1);
    }
    SetQuadAttributes(0);
    glBindVertexArray(0);
    glGenTextures(1, &impl->atlasTex);
    glBindTexture(GL_TEXTURE_2D, impl->atlasTex);
    // Allocates storage alone; Flush sends the pixels when the fonts report a change.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, impl->fonts.side(), impl->fonts.side(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, nullptr);
    gl::FilterLinearClamped();
    if (glGetError() != GL_NO_ERROR) {
        error = "the driver refused the UI buffers";
        return false;
    }
    // Handed over before the baking step because SetIconBaking works through impl_. If that step
    // fails, impl_ is reset so the renderer isn't left half usable.
    impl_ = std::move(impl);
    if (gl::DriverIsSoftware() && !SetIconBaking(true)) {
        error = "the driver refused the UI's picture atlas";
        impl_.reset();
        return false;
    }
    return true;
}

// Fails before a successful Init, or when the atlas can't be made. Turning baking off keeps the
// atlas and its pictures, so turning it on again picks up where it stopped.
bool UiRenderer::SetIconBaking(bool on) {
    if (!impl_ || (on && !impl_->MakeIconAtlas())) {
        return false;
    }
    impl_->bakeIcons = on;
    return true;
}

int UiRenderer::iconsBaked() const {
    return impl_ ? impl_->iconsBaked : 0;
}

// Walks the draw list in order, turning each item's corners into pixels and queueing it as a shape
// or text, then flushes once. The draw call count is reset even when there is nothing to draw.
void UiRenderer::RenderCanvases(const World& world, glm::ivec2 size, const CameraView& camera) {
    drawCalls_ = 0;
    if (!impl_ || size.x <= 0 || size.y <= 0) {
        return;
    }
    Impl& m = *impl_;
    const glm::vec2 screen(size);
    m.pressedCentres.clear();
    ui::BuildDrawList(world, m.canvases, m.items);
    for (const ui::DrawItem& item : m.items) {
        // An alpha of 0.002 is about half a step of an 8-bit channel (0.002 * 255 = 0.51), so
        // skipping the item makes no visible difference.
        if (item.color.w <= 0.002f) {
            continue;
        }
        const ui::Canvas& canvas = *item.canvas;
        std::array<glm::vec2, 4> c{};
        float pixelsPerUnit = 1.f;
        glm::vec4 clip(-1e9f, -1e9f, 1e9f, 1e9f);
        if (canvas.renderMode == ui::RenderMode::WorldSpace) {
            bool behind = false;
            for (std::size_t i = 0; i < 4; ++i) {
                const glm::vec3 p =
                    ProjectToScreen(camera, screen, canvas.CanvasToWorld(item.corners[i]));
                // One corner at or before the near plane drops the whole item, since its
                // projection would not give a usable position.
                behind = behind || p.z <= camera.nearClip;
                c[i] = glm::vec2(p);
            }
            if (behind) {
                continue;
            }
            const float units = glm::distance(item.corners[0], item.corners[1]);
            // Measures scale along the first edge: 200 canvas units covering 50 pixels give 0.25.
            // A degenerate edge gives 0 rather than a division by nearly zero, which also drops
            // text through the size test below.
            pixelsPerUnit = units > 1e-6f ? glm::distance(c[0], c[1]) / units : 0.f;
        } else {
            pixelsPerUnit = canvas.scaleFactor();
            for (std::size_t i = 0; i < 4; ++i) {
                c[i] = item.corners[i] * pixelsPerUnit;
            }
            if (item.clipped) {
                clip = glm::vec4(item.clip.min * pixelsPerUnit, item.clip.max() * pixelsPerUnit);
            }
        }
        // A held button and everything on it shrink a little about the button's centre.
        GameObject& owner = item.graphic->gameObject();
        if (const ui::Button* b = owner.GetComponentInParent<ui::Button>();
            b != nullptr && b->pressed()) {
            const GameObject* key = &b->gameObject();
            auto it = m.pressedCentres.find(key);
            if (it == m.pressedCentres.end()) {
                // The first item met under a held button sets the centre, as the mean of its
                // corners, and later items reuse it. That makes face and label shrink towards the
                // same point: with the centre at 100, a corner at 150 moves to 147.
                it = m.pressedCentres.emplace(key, 0.25f * (c[0] + c[1] + c[2] + c[3])).first;
            }
            for (glm::vec2& p : c) {
                p = it->second + (p - it->second) * kPressedScale;
            }
        }
        // Built from three corners, so the quad is a parallelogram. For a world-space canvas seen
        // at an angle, the fourth corner is therefore an approximation.
        const Frame f{c[0], c[1] - c[0], c[3] - c[0]};
        const float unit = std::max(item.unitScale.x, item.unitScale.y) * pixelsPerUnit;
        if (const auto* img = dynamic_cast<const ui::Image*>(item.graphic)) {
            const glm::vec4 fill(static_cast<float>(img->fillMethod), img->fillAmount(),
                                 static_cast<float>(img->fillOrigin),
                                 img->fillClockwise ? 1.f : 0.f);
            // An image without a fill method ignores its amount; one with a method and nothing
            // filled has nothing to show.
            if (img->fillMethod != ui::FillMethod::None && img->fillAmount() <= 0.f) {
                continue;
            }
            m.Shape(f, item.color, SpriteFromName(img->sprite), img->cornerRadius * unit, fill,
                    clip, img->accent);
        } else if (const auto* text = dynamic_cast<const ui::Text*>(item.graphic)) {
            const float px = text->fontSize * item.unitScale.y * pixelsPerUnit;
            // Text under 2 pixels is unreadable, so it is dropped before any layout work. A font
            // size of 24 at 0.05 pixels per unit comes to 1.2 and is skipped.
            if (px >= 2.f) {
                m.Text(f, text->text, px, text->bold ? FontFace::Bold : FontFace::Regular,
                       text->alignment, item.color, clip, true);
            }
        }
    }
    m.Flush(size, drawCalls_);
}

void UiRenderer::RenderOverlay(const DevOverlay& overlay, glm::ivec2 size) {
    if (!impl_ || !overlay.visible || overlay.lines.empty() || size.x <= 0 || size.y <= 0) {
        return;
    }
    Impl& m = *impl_;
    // Scales with the window height but stays at 12 or more: 14 pixels at a height of 960, 21 at
    // 1440, and 12 at 480, where the scaled size would be 7.
    const float px = std::max(12.f, std::round(14.f * static_cast<float>(size.y) / 960.f));
    const float line = px * 1.25f;
    const float pad = px * 0.6f;
    const float width = static_cast<float>(size.x) - 2.f * pad;
    const float height = line * static_cast<float>(overlay.lines.size()) + pad * 2.f;
    const glm::vec2 top(pad, static_cast<float>(size.y) - pad);
    const glm::vec4 noClip(-1e9f, -1e9f, 1e9f, 1e9f);
    m.Shape({top - glm::vec2(0.f, height), {width, 0.f}, {0.f, height}},
            glm::vec4(0.05f, 0.06f, 0.1f, 0.72f), UiSprite::Plain, px * 0.6f, glm::vec4(0.f),
            noClip);
    for (std::size_t i = 0; i < overlay.lines.size(); ++i) {
        // A frame starts at its lower-left corner, hence i + 1. With px 14, line is 17.5 and pad
        // 8.4: the first line's foot lies 25.9 below the panel's top, and with three lines the
        // last lies at 60.9 of 69.3, leaving one pad beneath.
        const glm::vec2 at = top + glm::vec2(pad, -pad - line * static_cast<float>(i + 1));
        m.Text({at, {width - 2.f * pad, 0.f}, {0.f, line}}, overlay.lines[i], px, FontFace::Mono,
               ui::TextAlignment::MiddleLeft, glm::vec4(0.88f, 0.95f, 0.9f, 1.f), noClip, false);
    }
    m.Flush(size, drawCalls_);
}

}  // namespace ff
