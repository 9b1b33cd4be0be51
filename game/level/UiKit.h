#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace ff {
class World;
}  // namespace ff

namespace game::uikit {

// Handles to what a builder just made, for the screens' fields.
inline ff::Handle<ff::GameObject> H(ff::GameObject* o) {
    return o->handle();
}
template <typename T>
ff::Handle<T> H(T* c) {
    return c != nullptr ? c->template handle<T>() : ff::Handle<T>{};
}

// Where an element sits in its parent: anchors, pivot, offset and size in canvas units
// (1080 x 1920 portrait, y up).
struct Place {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.f};
    glm::vec2 size{100.f};
};

Place TopLeft(glm::vec2 position, glm::vec2 size);
Place TopRight(glm::vec2 position, glm::vec2 size);
Place TopCenter(glm::vec2 position, glm::vec2 size);
Place BottomLeft(glm::vec2 position, glm::vec2 size);
Place BottomRight(glm::vec2 position, glm::vec2 size);
Place BottomCenter(glm::vec2 position, glm::vec2 size);
Place Center(glm::vec2 position, glm::vec2 size);
Place Fill();

// The game's palette.
inline constexpr glm::vec4 kPanel{0.12f, 0.14f, 0.24f, 0.72f};
// The card of a popup.
inline constexpr glm::vec4 kPopupPanel{0.16f, 0.18f, 0.32f, 0.96f};
inline constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
inline constexpr glm::vec4 kEnergy{1.f, 0.80f, 0.18f, 1.f};
inline constexpr glm::vec4 kPower{1.f, 0.42f, 0.30f, 1.f};
inline constexpr glm::vec4 kGem{0.35f, 0.85f, 1.f, 1.f};
inline constexpr glm::vec4 kGreen{0.30f, 0.82f, 0.42f, 1.f};
inline constexpr glm::vec4 kBlue{0.26f, 0.55f, 0.98f, 1.f};
inline constexpr glm::vec4 kClear{1.f, 1.f, 1.f, 0.f};
// A popup's dimming of the screen, a row of a list in it, and its quiet buttons (no thanks,
// a worn skin, a tab not chosen).
inline constexpr glm::vec4 kBackdrop{0.f, 0.f, 0.f, 0.55f};
inline constexpr glm::vec4 kRowPanel{0.22f, 0.25f, 0.42f, 1.f};
inline constexpr glm::vec4 kQuietButton{0.42f, 0.47f, 0.62f, 1.f};

ff::GameObject* Node(ff::World& w, ff::GameObject* parent, const std::string& name,
                     const Place& place);
ff::ui::Image* Panel(ff::World& w, ff::GameObject* parent, const std::string& name,
                     const Place& place, glm::vec4 colour, const std::string& sprite = "",
                     float cornerRadius = 24.f);
ff::ui::Text* Label(ff::World& w, ff::GameObject* parent, const std::string& name,
                    const Place& place, const std::string& text, float fontSize,
                    glm::vec4 colour = kWhite, bool bold = true,
                    ff::ui::TextAlignment align = ff::ui::TextAlignment::MiddleCenter);
// A rounded button with an optional icon and caption; its object is named `name`.
ff::ui::Button* ButtonWith(ff::World& w, ff::GameObject* parent, const std::string& name,
                           const Place& place, glm::vec4 colour, const std::string& icon,
                           const std::string& caption, float fontSize = 44.f);
// A popup's entrance: it grows from a little smaller than its layout each time it is shown.
void PopIn(ff::GameObject* popup);
// A horizontal bar: a dark track with a fill image (returned) and a label over it.
struct Bar {
    ff::GameObject* root = nullptr;
    ff::ui::Image* fill = nullptr;
    ff::ui::Text* label = nullptr;
};
Bar MakeBar(ff::World& w, ff::GameObject* parent, const std::string& name, const Place& place,
            glm::vec4 colour, float fontSize = 30.f);

}  // namespace game::uikit
