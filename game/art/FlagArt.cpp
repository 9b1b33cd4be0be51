/*
 * Draws simplified country flags from layered UI images: the flag's own image fills the whole
 * field with the first stripe colour, two child images cover the other two thirds, and a round
 * child forms the disc. CountryFlags supplies the colours, AddFlagShapes creates the children, and
 * PaintFlag finds them again by name and recolours them. AddFlagShapes has to run first, since
 * PaintFlag skips shapes it can't find and would then tint the field alone. The same image can be
 * painted again with another flag.
 */
#include "game/art/FlagArt.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIElement.h"

namespace game {

namespace {

constexpr glm::vec4 kFlagRed{0.85f, 0.12f, 0.16f, 1.f};
constexpr glm::vec4 kFlagWhite{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec4 kFlagBlue{0.10f, 0.22f, 0.62f, 1.f};
constexpr glm::vec4 kSky{0.45f, 0.70f, 0.92f, 1.f};
constexpr glm::vec4 kGreen{0.05f, 0.55f, 0.30f, 1.f};
constexpr glm::vec4 kYellow{1.f, 0.82f, 0.10f, 1.f};
constexpr glm::vec4 kBlack{0.08f, 0.08f, 0.08f, 1.f};
constexpr glm::vec4 kOrange{1.f, 0.55f, 0.15f, 1.f};
// These names are the only link between AddFlagShapes and PaintFlag. Entry i belongs to stripes[i
// + 1], because stripes[0] is the flag image itself.
constexpr const char* kStripeNames[] = {"Stripe1", "Stripe2"};
constexpr const char* kDiscName = "Disc";

FlagSprite Flag(std::string name, glm::vec4 a, glm::vec4 b, glm::vec4 c, bool upright = false,
                std::optional<glm::vec4> disc = {}) {
    return FlagSprite{std::move(name), {a, b, c}, upright, disc};
}

// Searches direct children only and stops at the first name match. The result is null when no
// child has the name or when the match carries no Image.
ff::ui::Image* ChildImage(ff::ui::Image& flag, const char* name) {
    for (ff::Transform* child : flag.transform().children()) {
        if (child->gameObject().name() == name) {
            return child->gameObject().GetComponent<ff::ui::Image>();
        }
    }
    return nullptr;
}

}  // namespace

const std::vector<FlagSprite>& CountryFlags() {
    // Built on the first call and kept for the rest of the program, so references to it stay
    // valid. Repeating a colour widens a band: PL has white over one third and red over two. Three
    // equal colours leave a plain field for the disc, as in JP.
    static const std::vector<FlagSprite> flags{
        Flag("AR", kSky, kFlagWhite, kSky, false, kYellow),
        Flag("AU", kFlagBlue, kFlagBlue, kFlagBlue, false, kFlagWhite),
        Flag("BR", kGreen, kYellow, kGreen, false, kFlagBlue),
        Flag("CA", kFlagRed, kFlagWhite, kFlagRed, true, kFlagRed),
        Flag("CN", kFlagRed, kFlagRed, kFlagRed, false, kYellow),
        Flag("DE", kBlack, kFlagRed, kYellow),
        Flag("EG", kFlagRed, kFlagWhite, kBlack, false, kYellow),
        Flag("ES", kFlagRed, kYellow, kFlagRed),
        Flag("FR", kFlagBlue, kFlagWhite, kFlagRed, true),
        Flag("GB", kFlagBlue, kFlagRed, kFlagBlue, true, kFlagWhite),
        Flag("ID", kFlagRed, kFlagWhite, kFlagWhite),
        Flag("IN", kOrange, kFlagWhite, kGreen, false, kFlagBlue),
        Flag("IT", kGreen, kFlagWhite, kFlagRed, true),
        Flag("JP", kFlagWhite, kFlagWhite, kFlagWhite, false, kFlagRed),
        Flag("KR", kFlagWhite, kFlagWhite, kFlagWhite, false, kFlagBlue),
        Flag("MX", kGreen, kFlagWhite, kFlagRed, true, kGreen),
        Flag("NG", kGreen, kFlagWhite, kGreen, true),
        Flag("NL", kFlagRed, kFlagWhite, kFlagBlue),
        Flag("PH", kFlagBlue, kFlagBlue, kFlagRed, false, kFlagWhite),
        Flag("PL", kFlagWhite, kFlagRed, kFlagRed),
        Flag("RU", kFlagWhite, kFlagBlue, kFlagRed),
        Flag("SE", kFlagBlue, kYellow, kFlagBlue),
        Flag("TH", kFlagRed, kFlagBlue, kFlagRed),
        Flag("TR", kFlagRed, kFlagRed, kFlagRed, false, kFlagWhite),
        Flag("UA", kFlagBlue, kFlagBlue, kYellow),
        Flag("US", kFlagRed, kFlagWhite, kFlagBlue, false, kFlagWhite),
        Flag("VN", kFlagRed, kFlagRed, kFlagRed, false, kYellow),
    };
    return flags;
}

void AddFlagShapes(ff::World& w, ff::ui::Image& flag) {
    for (const char* name : kStripeNames) {
        ff::ui::CreateElement(w, name, &flag.gameObject())
            ->gameObject()
            .AddComponent<ff::ui::Image>()
            ->raycastTarget = false;
    }
    const auto* field = flag.gameObject().GetComponent<ff::ui::UIElement>();
    ff::ui::UIElement* disc = ff::ui::CreateElement(w, kDiscName, &flag.gameObject());
    // The disc is 45% of the field's height, so the 40 fallback gives 18 across and a corner
    // radius of 9, which makes the square a circle. The size is taken here once; PaintFlag doesn't
    // update it.
    disc->sizeDelta = glm::vec2((field != nullptr ? field->sizeDelta.y : 40.f) * 0.45f);
    auto* round = disc->gameObject().AddComponent<ff::ui::Image>();
    round->cornerRadius = disc->sizeDelta.x / 2.f;
    round->raycastTarget = false;
}

void PaintFlag(ff::ui::Image& flag, const FlagSprite& sprite) {
    flag.color = sprite.stripes[0];
    for (int i = 0; i < 2; ++i) {
        ff::ui::Image* stripe = ChildImage(flag, kStripeNames[i]);
        if (stripe == nullptr) {
            continue;
        }
        // Stripe i + 1 covers the second or the last third of the field.
        const float from = static_cast<float>(i + 1) / 3.f;
        const float to = static_cast<float>(i + 2) / 3.f;
        stripe->color = sprite.stripes[i + 1];
        auto* rect = stripe->gameObject().GetComponent<ff::ui::UIElement>();
        if (rect == nullptr) {
            continue;
        }
        // Anchors count upwards from the bottom while stripes count from the top, hence the 1 - to
        // flip. For i = 0 a level stripe spans y from 1/3 to 2/3, and for i = 1 from 0 to 1/3.
        // Upright stripes run left to right and need no flip.
        rect->anchorMin = sprite.upright ? glm::vec2(from, 0.f) : glm::vec2(0.f, 1.f - to);
        rect->anchorMax = sprite.upright ? glm::vec2(to, 1.f) : glm::vec2(1.f, 1.f - from);
        rect->sizeDelta = glm::vec2(0.f);
    }
    if (ff::ui::Image* disc = ChildImage(flag, kDiscName)) {
        // The disc is switched off, not removed, so a later flag with a disc can reuse it.
        disc->gameObject().SetActive(sprite.disc.has_value());
        if (sprite.disc) {
            disc->color = *sprite.disc;
        }
    }
}

}  // namespace game
