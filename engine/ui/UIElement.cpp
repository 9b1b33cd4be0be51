/*
 * Works out where elements sit by placing each one inside its parent, from the root canvas down to
 * the element asked for. Nothing is cached: each query walks the parents again, so it sees changed
 * anchors, scales and parents at once, at a cost that grows with depth. The conversions between
 * window pixels, canvas units and element space build on that layout, and SetCanvasPosition runs
 * it backwards to find the anchoredPosition for a wanted point.
 */
#include "engine/ui/UIElement.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

#include <glm/gtx/matrix_transform_2d.hpp>

#include <vector>

namespace ff::ui {

void UIElement::Stretch() {
    anchorMin = glm::vec2(0.f);
    anchorMax = glm::vec2(1.f);
    anchoredPosition = glm::vec2(0.f);
    sizeDelta = glm::vec2(0.f);
}

Layout UIElement::Place(const Layout& parent) const {
    const Rect& p = parent.rect;
    const glm::vec2 lo = p.min + anchorMin * p.size;
    const glm::vec2 hi = p.min + anchorMax * p.size;
    // With a parent from x = -200 to 200, anchors 0 and 1, sizeDelta -40 and pivot 0.5, the width
    // is 360 and the pivot lands at x = 0 plus anchoredPosition.
    const glm::vec2 size = hi - lo + sizeDelta;
    const glm::vec2 at = lo + (hi - lo) * pivot + anchoredPosition;
    const Transform& t = transform();
    const glm::vec3 scale = t.localScale();
    // Each glm call multiplies on the right, so a point is scaled first, then rotated, then moved.
    // In this order scale and rotation leave the pivot where it is.
    glm::mat3 m = glm::translate(parent.toCanvas, at);
    m = glm::rotate(m, glm::radians(t.localEulerAngles().z));
    m = glm::scale(m, glm::vec2(scale.x, scale.y));
    return {m, Rect{-pivot * size, size}};
}

namespace {

// The object's ancestors from the root canvas (or the top) down to the object.
std::vector<const GameObject*> ChainFromRoot(const GameObject& object, const Canvas** root) {
    std::vector<const GameObject*> chain;
    std::size_t rootIndex = 0;
    *root = nullptr;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        chain.push_back(&t->gameObject());
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) {
            *root = c;
            // A canvas further up overwrites this, so the topmost one wins and whatever lies above
            // it is cut off below.
            rootIndex = chain.size() - 1;
        }
    }
    if (*root != nullptr) {
        chain.resize(rootIndex + 1);
    }
    return {chain.rbegin(), chain.rend()};
}

}  // namespace

Layout LayoutOf(const GameObject& object) {
    const Canvas* root = nullptr;
    const std::vector<const GameObject*> chain = ChainFromRoot(object, &root);
    Layout l = root != nullptr ? root->RootLayout() : Layout{};
    // With a root canvas, index 0 is the canvas object itself, whose layout RootLayout has already
    // given. Objects without an element are passed over, so their children are placed in the
    // nearest element above.
    for (std::size_t i = root != nullptr ? 1 : 0; i < chain.size(); ++i) {
        if (const auto* e = chain[i]->GetComponent<UIElement>()) {
            l = e->Place(l);
        }
    }
    return l;
}

Canvas* RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) {
            root = c;
        }
    }
    return root;
}

Layout UIElement::ComputeLayout() const {
    return LayoutOf(gameObject());
}

glm::vec2 UIElement::canvasPosition() const {
    return ComputeLayout().ToCanvas(glm::vec2(0.f));
}

void UIElement::SetCanvasPosition(glm::vec2 canvasPoint) {
    const Transform* parent = transform().parent();
    const Layout p = parent != nullptr ? LayoutOf(parent->gameObject()) : Layout{};
    if (!p.invertible()) {
        return;  // a collapsed parent maps every position onto one point
    }
    const Layout now = Place(p);
    // The pivot moves in the parent's space by as much as anchoredPosition does.
    const glm::vec2 inParent = p.FromCanvas(canvasPoint);
    // Only the difference is applied, so the anchors need not be solved for: a pivot at x = 30 in
    // the parent that should be at 50 adds 20 to anchoredPosition.x.
    const glm::vec2 current = p.FromCanvas(now.ToCanvas(glm::vec2(0.f)));
    anchoredPosition += inParent - current;
}

Canvas* UIElement::canvas() const {
    return RootCanvasOf(gameObject());
}

glm::vec2 UIElement::ScreenToLocal(glm::vec2 windowPixel) const {
    const Canvas* c = canvas();
    // Without a canvas, window pixels are taken as canvas units unchanged.
    const glm::vec2 p = c != nullptr ? c->ScreenToCanvas(windowPixel) : windowPixel;
    return ComputeLayout().FromCanvas(p);
}

glm::vec2 UIElement::LocalToScreen(glm::vec2 local) const {
    const glm::vec2 p = ComputeLayout().ToCanvas(local);
    const Canvas* c = canvas();
    return c != nullptr ? c->CanvasToScreen(p) : p;
}

glm::vec2 UIElement::screenCenter() const {
    // The centre is not the pivot in general: with pivot y = 1 and height 200 it lies at y = -100.
    return LocalToScreen(rect().center());
}

UIElement* CreateElement(World& world, std::string name, GameObject* parent) {
    return world.CreateObject(std::move(name), parent)->AddComponent<UIElement>();
}

}  // namespace ff::ui
