/*
 * Flattens the canvas trees into one back-to-front list and tests points against its items.
 * BuildDrawList collects the active root canvases, sorts them and starts Visit on each; Visit
 * carries layout, alpha, raycast blocking and clip down the hierarchy and appends an item per
 * enabled graphic. Items point at live graphics and canvases without owning them, so a list must
 * not be used after those objects are gone.
 */
#include "engine/ui/DrawList.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIElement.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace ff::ui {

namespace {

// State handed from parent to child. Visit takes it by value, so what one child changes does not
// leak to its siblings.
struct Inherited {
    Layout layout;
    float alpha = 1.f;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
};

Rect Intersect(const Rect& a, const Rect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min);
    const glm::vec2 hi = glm::min(a.max(), b.max());
    // Rectangles that do not overlap give a zero size instead of a negative one: spans 0..10 and
    // 20..30 give lo 20, hi 10 and size 0.
    return {lo, glm::max(hi - lo, glm::vec2(0.f))};
}

void Visit(const GameObject& o, const Canvas& canvas, Inherited in, bool isRoot,
           std::vector<DrawItem>& out) {
    if (!o.activeInHierarchy() || o.destroyed()) {
        return;
    }
    // The root's layout already comes from RootLayout, so an element on the canvas object itself
    // must not be placed a second time.
    if (!isRoot) {
        if (const auto* e = o.GetComponent<UIElement>(); e != nullptr) {
            in.layout = e->Place(in.layout);
        }
    }
    // Groups are applied before the graphics below, so a group also affects graphics on its own
    // object.
    for (const CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
        if (g->enabled()) {
            in.alpha *= g->alpha();
            in.blocksRaycasts = in.blocksRaycasts && g->blocksRaycasts;
        }
    }
    const Button* button = o.GetComponent<Button>();
    for (const Graphic* g : o.GetComponents<Graphic>()) {
        if (!g->isActiveAndEnabled()) {
            continue;
        }
        DrawItem item;
        item.graphic = g;
        item.canvas = &canvas;
        item.layout = in.layout;
        const Rect& r = in.layout.rect;
        item.corners = {in.layout.ToCanvas(r.min), in.layout.ToCanvas({r.max().x, r.min.y}),
                        in.layout.ToCanvas(r.max()), in.layout.ToCanvas({r.min.x, r.max().y})};
        item.bounds = in.layout.CanvasBounds();
        const glm::mat3& m = in.layout.toCanvas;
        // The first two matrix columns are the element's x and y axes in canvas units: their
        // lengths are the scales, and the first one's angle is the rotation. Columns (0, 2) and
        // (-2, 0) give a scale of 2 on both axes and 90 degrees.
        item.unitScale = {glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1]))};
        item.rotation = glm::degrees(std::atan2(m[0][1], m[0][0]));
        // Only a button on the graphic's own object tints it; graphics on child objects keep their
        // colour.
        const bool tinted = button != nullptr && button->isActiveAndEnabled();
        item.color = tinted ? g->color * button->currentTint() : g->color;
        item.color.w *= in.alpha;
        item.groupAlpha = in.alpha;
        item.clipped = in.clipped;
        item.clip = in.clip;
        item.blocksRaycasts = in.blocksRaycasts;
        out.push_back(item);
    }
    // The clip is set after this object's graphics were added, so it limits the children but not
    // the element itself. Nested clips intersect and can only shrink.
    if (const auto* e = o.GetComponent<UIElement>(); e != nullptr && e->clipChildren) {
        const Rect own = in.layout.CanvasBounds();
        in.clip = in.clipped ? Intersect(in.clip, own) : own;
        in.clipped = true;
    }
    for (const Transform* child : o.transform().children()) {
        Visit(child->gameObject(), canvas, in, false, out);
    }
}

}  // namespace

std::vector<DrawItem> BuildDrawList(const World& world) {
    FoundObjects<Canvas> canvases;
    std::vector<DrawItem> out;
    BuildDrawList(world, canvases, out);
    return out;
}

void BuildDrawList(const World& world, FoundObjects<Canvas>& canvases, std::vector<DrawItem>& out) {
    out.clear();
    std::vector<const Canvas*> roots;
    for (const Canvas* c : canvases.In(world)) {
        if (c->isActiveAndEnabled() && c->isRootCanvas()) {
            roots.push_back(c);
        }
    }
    // The sort must be stable, so canvases with equal sortOrder keep the order in which they were
    // found.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (const Canvas* c : roots) {
        Inherited in;
        in.layout = c->RootLayout();
        Visit(c->gameObject(), *c, in, true, out);
    }
}

bool HitsItem(const DrawItem& item, glm::vec2 canvasPoint) {
    if (item.clipped && !item.clip.Contains(canvasPoint)) {
        return false;
    }
    // An element squashed to zero size has no inverse transform and takes no hit. Otherwise the
    // point is brought into element space, so a rotated element is tested against its true
    // rectangle and not its wider bounds.
    return item.layout.invertible() &&
           item.layout.rect.Contains(item.layout.FromCanvas(canvasPoint));
}

}  // namespace ff::ui
