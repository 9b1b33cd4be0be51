/*
 * Builds tweens that change one property of a UI component over time. Most are a getter and a
 * setter handed to Between, which reads the start value when the tween starts and then blends
 * towards the target; the path tween builds its curve at the same moment. The callbacks hold raw
 * pointers to the component, which is why each tween is created with that component's life().
 */
#include "engine/ui/UITweens.h"

#include "engine/core/CatmullRom.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIElement.h"

#include <glm/common.hpp>

#include <memory>

namespace ff::ui {

namespace {

// A tween from the value read when it starts to `to`.
template <typename V, typename Get, typename Set>
Tween Between(Component& owner, V to, float duration, Get get, Set set) {
    // Shared, because each lambda copies what it captures: with a plain value, the start callback
    // would fill a copy that the update never sees. From 0.2 to 1, e = 0.5 sets 0.6.
    auto from = std::make_shared<V>();
    return owner.world().tweens().Create(
        owner.life(), duration, [=] { *from = get(); },
        [=](float e) { set(*from + (to - *from) * e); });
}

}  // namespace

Tween DoFade(Graphic& graphic, float toAlpha, float duration) {
    Graphic* g = &graphic;
    return Between(
        graphic, toAlpha, duration, [g] { return g->color.w; }, [g](float a) { g->color.w = a; });
}

Tween DoFade(CanvasGroup& group, float toAlpha, float duration) {
    CanvasGroup* g = &group;
    return Between(
        group, toAlpha, duration, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); });
}

Tween DoColor(Graphic& graphic, glm::vec4 to, float duration) {
    Graphic* g = &graphic;
    return Between(
        graphic, to, duration, [g] { return g->color; }, [g](glm::vec4 c) { g->color = c; });
}

Tween DoFillAmount(Image& image, float to, float duration) {
    Image* i = &image;
    return Between(
        image, to, duration, [i] { return i->fillAmount(); },
        [i](float f) { i->SetFillAmount(f); });
}

Tween DoAnchorPos(UIElement& element, glm::vec2 to, float duration) {
    UIElement* el = &element;
    return Between(
        element, to, duration, [el] { return el->anchoredPosition; },
        [el](glm::vec2 p) { el->anchoredPosition = p; });
}

Tween DoMoveInCanvas(UIElement& element, glm::vec2 toCanvasPoint, float duration) {
    UIElement* el = &element;
    // The start and target are canvas points, and each step converts through the parent's current
    // layout, so the element keeps to its line even if the parent moves. DoAnchorPos instead moves
    // along with the parent.
    return Between(
        element, toCanvasPoint, duration, [el] { return el->canvasPosition(); },
        [el](glm::vec2 p) { el->SetCanvasPosition(p); });
}

Tween DoPathInCanvas(UIElement& element, std::vector<glm::vec2> canvasPoints, float duration,
                     int resolution) {
    UIElement* el = &element;
    // Empty until the start callback fills it; the update dereferences it, so it relies on the
    // start having run.
    auto path = std::make_shared<std::unique_ptr<CatmullRomPath>>();
    return element.world().tweens().Create(
        element.life(), duration,
        [=, pts = std::move(canvasPoints)] {
            std::vector<glm::vec3> all;
            all.reserve(pts.size() + 1);
            // The curve begins at the pivot's position at the start of the tween, so two given
            // points make a curve through three.
            all.emplace_back(el->canvasPosition(), 0.f);
            for (glm::vec2 p : pts) {
                all.emplace_back(p, 0.f);
            }
            *path = std::make_unique<CatmullRomPath>(std::move(all), resolution);
        },
        [=](float e) { el->SetCanvasPosition(glm::vec2((*path)->Evaluate(e))); });
}

}  // namespace ff::ui
