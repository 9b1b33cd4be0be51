/*
 * Turns short layout descriptions into UI objects for the screen builders. A placement function
 * yields a Place, Node creates an element from it, and Panel and Label add an image or text to
 * such a node. ButtonWith and MakeBar are composed from those pieces, so a change to Panel's or
 * Label's defaults reaches them too. PopIn adds an entrance animation to an object that is already
 * built.
 */
#include "game/level/UiKit.h"

#include "engine/core/World.h"
#include "game/screens/AnimButton.h"
#include "game/screens/AnimationUIConfig.h"

namespace game::uikit {

namespace {
// One point serves as both anchors and the pivot, so the offset runs from a point of the parent to
// the same point of the element. TopCenter with y -70 puts the top edge 70 units below the
// parent's; at the top, negative y moves inward. With equal anchors the size is the element's full
// size.
Place Anchored(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    return Place{anchor, anchor, anchor, position, size};
}
}  // namespace

Place TopLeft(glm::vec2 p, glm::vec2 s) {
    return Anchored({0.f, 1.f}, p, s);
}
Place TopRight(glm::vec2 p, glm::vec2 s) {
    return Anchored({1.f, 1.f}, p, s);
}
Place TopCenter(glm::vec2 p, glm::vec2 s) {
    return Anchored({0.5f, 1.f}, p, s);
}
Place BottomLeft(glm::vec2 p, glm::vec2 s) {
    return Anchored({0.f, 0.f}, p, s);
}
Place BottomRight(glm::vec2 p, glm::vec2 s) {
    return Anchored({1.f, 0.f}, p, s);
}
Place BottomCenter(glm::vec2 p, glm::vec2 s) {
    return Anchored({0.5f, 0.f}, p, s);
}
Place Center(glm::vec2 p, glm::vec2 s) {
    return Anchored({0.5f, 0.5f}, p, s);
}
// The anchors span the parent, so a size of 0 means exactly as large as the parent. Code that
// derives lengths from size.y gets 0 from this place.
Place Fill() {
    return Place{{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f}};
}

ff::GameObject* Node(ff::World& w, ff::GameObject* parent, const std::string& name,
                     const Place& place) {
    ff::ui::UIElement* e = ff::ui::CreateElement(w, name, parent);
    e->anchorMin = place.anchorMin;
    e->anchorMax = place.anchorMax;
    e->pivot = place.pivot;
    e->anchoredPosition = place.position;
    e->sizeDelta = place.size;
    return &e->gameObject();
}

ff::ui::Image* Panel(ff::World& w, ff::GameObject* parent, const std::string& name,
                     const Place& place, glm::vec4 colour, const std::string& sprite,
                     float cornerRadius) {
    auto* img = Node(w, parent, name, place)->AddComponent<ff::ui::Image>();
    img->color = colour;
    img->sprite = sprite;
    img->cornerRadius = cornerRadius;
    // Images let taps through unless the caller turns this on, so decoration does not block the
    // buttons under it.
    img->raycastTarget = false;
    return img;
}

ff::ui::Text* Label(ff::World& w, ff::GameObject* parent, const std::string& name,
                    const Place& place, const std::string& text, float fontSize, glm::vec4 colour,
                    bool bold, ff::ui::TextAlignment align) {
    auto* t = Node(w, parent, name, place)->AddComponent<ff::ui::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = colour;
    t->bold = bold;
    t->alignment = align;
    return t;
}

ff::ui::Button* ButtonWith(ff::World& w, ff::GameObject* parent, const std::string& name,
                           const Place& place, glm::vec4 colour, const std::string& icon,
                           const std::string& caption, float fontSize) {
    // The background is the button's own object, so hiding it hides the icon and caption as well.
    ff::ui::Image* bg = Panel(w, parent, name, place, colour, "button", place.size.y * 0.3f);
    bg->raycastTarget = true;
    ff::GameObject* o = &bg->gameObject();
    // Icon and caption scale with the height given. At 130 the icon is 80.6 square, 26 from the
    // left edge, and the caption moves 45.5 to the right to clear it. A Fill place gives a height
    // of 0, so it suits only buttons without an icon.
    const float h = place.size.y;
    if (!icon.empty()) {
        const glm::vec2 iconSize(h * 0.62f);
        // An icon without a caption is centred; with one it is anchored to the middle of the left
        // edge.
        const Place at =
            caption.empty()
                ? Center({0.f, 0.f}, iconSize)
                : Place{{0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {h * 0.2f, 0.f}, iconSize};
        Panel(w, o, name + "Icon", at, kWhite, icon, 0.f);
    }
    if (!caption.empty()) {
        Place text = Fill();
        if (!icon.empty()) {
            text.position = {h * 0.35f, 0.f};
        }
        Label(w, o, name + "Text", text, caption, fontSize);
    }
    auto* button = o->AddComponent<ff::ui::Button>();
    o->AddComponent<AnimButton>();
    return button;
}

void PopIn(ff::GameObject* popup) {
    auto* entrance = popup->AddComponent<AnimationUIConfig>();
    entrance->typeAnimUi = TypeAnimUi::ScaleFromTo;
    entrance->SizeFrom = glm::vec3(0.7f);
    // The final scale is read now, so a popup with a scale of its own must have it set before this
    // call. OutBack overshoots that size briefly before settling.
    entrance->SizeTo = popup->transform().localScale();
    entrance->timeScale = 0.25f;
    entrance->EaseScale = ff::Ease::OutBack;
}

Bar MakeBar(ff::World& w, ff::GameObject* parent, const std::string& name, const Place& place,
            glm::vec4 colour, float fontSize) {
    Bar bar;
    ff::ui::Image* track = Panel(w, parent, name, place, kPanel, "", place.size.y / 2.f);
    bar.root = &track->gameObject();
    // The corner radius comes from the track's place, because Fill() itself has no height. The
    // fill covers the whole track and is revealed by its fill amount, starting empty.
    bar.fill = Panel(w, bar.root, name + "Fill", Fill(), colour, "", place.size.y / 2.f);
    bar.fill->fillMethod = ff::ui::FillMethod::Horizontal;
    bar.fill->SetFillAmount(0.f);
    bar.label = Label(w, bar.root, name + "Text", Fill(), "", fontSize);
    return bar;
}

}  // namespace game::uikit
