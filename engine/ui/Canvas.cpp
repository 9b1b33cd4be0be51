/*
 * Sizes a canvas and converts points between window pixels, canvas units and the world. The
 * screen-space methods work from scaleFactor and the current screen size on every call, so a
 * resized window needs no refresh step here.
 */
#include "engine/ui/Canvas.h"

#include "engine/camera/ScreenMetrics.h"
#include "engine/core/World.h"

#include <cmath>

namespace ff::ui {

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) {
        return 1.f;
    }
    const glm::vec2 screen = ScreenSizeOf(world());
    // A reference side below 1 is raised to 1, which keeps the divisions below finite.
    const glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.f));
    // Blending logarithms lets doubling and halving cancel out. A 2160x960 window against
    // 1080x1920 gives logs 1 and -1; a match of 0.5 yields 2^0 = 1, where averaging the ratios 2
    // and 0.5 would give 1.25.
    const float logWidth = std::log2(screen.x / ref.x);
    const float logHeight = std::log2(screen.y / ref.y);
    const float m = glm::clamp(matchWidthOrHeight, 0.f, 1.f);
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

glm::vec2 Canvas::size() const {
    if (renderMode == RenderMode::WorldSpace) {
        return referenceResolution;
    }
    return ScreenSizeOf(world()) / scaleFactor();
}

Layout Canvas::RootLayout() const {
    const glm::vec2 s = size();
    Layout l;
    l.rect = renderMode == RenderMode::WorldSpace ? Rect{-s * 0.5f, s} : Rect{glm::vec2(0.f), s};
    return l;
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 windowPixel) const {
    const float k = scaleFactor();
    // The flip happens in pixels, before scaling: in a window 1920 high with k = 2, pixel y 0
    // becomes 960, the canvas top.
    return {windowPixel.x / k, (ScreenSizeOf(world()).y - windowPixel.y) / k};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvasPoint) const {
    const float k = scaleFactor();
    return {canvasPoint.x * k, ScreenSizeOf(world()).y - canvasPoint.y * k};
}

glm::vec3 Canvas::CanvasToWorld(glm::vec2 canvasPoint) const {
    return transform().TransformPoint(glm::vec3(canvasPoint, 0.f));
}

Canvas* CreateCanvas(World& world, std::string name, GameObject* parent) {
    return world.CreateObject(std::move(name), parent)->AddComponent<Canvas>();
}

}  // namespace ff::ui
