#pragma once

// A window at the phone's 540 x 960 with the scene and UI renderers, drawing frames as the
// window program does. Needs a display (xvfb-run for software GL).
#include "engine/core/World.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"

#include <glm/vec2.hpp>

#include <string>

namespace ffbench {

class GameWindow {
  public:
    // Why it cannot draw, or an empty text once it can.
    std::string Open() {
        ff::WindowOptions options;
        options.vsync = false;
        options.highDpi = false;
        std::string error;
        if (!window_.Open(options) || !scene_.Init(error) || !ui_.Init(error)) {
            return window_.error() + error;
        }
        return {};
    }
    glm::ivec2 size() const { return window_.drawableSize(); }
    ff::Renderer& scene() { return scene_; }
    const ff::UiRenderer& ui() const { return ui_; }

    // One frame as the window program draws it once the world has stepped: the scene
    // gathered, the frame before shown (on software GL before this one is drawn, see
    // RenderSettings::showAfterPrepare), and this one drawn with the screens over it.
    void Draw(ff::World& world) {
        Prepare(world);
        if (ShowsBeforeDrawing()) {
            Show();
        }
        Render(world);
        if (!ShowsBeforeDrawing()) {
            Show();
        }
    }
    // The parts of Draw, for a benchmark that times them apart.
    void Prepare(ff::World& world) { scene_.Prepare(world, size()); }
    void Render(const ff::World& world) {
        const glm::ivec2 s = size();
        scene_.Draw();
        ui_.RenderCanvases(world, s, ff::ViewFromMainCamera(world, ff::CameraView{}));
        if (ShowsBeforeDrawing()) {
            window_.Flush();  // as the window program does: drawn while the next frame steps
        }
        drawn_ = true;
    }
    // Hands the frame last drawn to the window, once.
    void Show() {
        if (drawn_) {
            window_.Swap();
            drawn_ = false;
        }
    }
    bool ShowsBeforeDrawing() const { return scene_.settings().showAfterPrepare; }

  private:
    ff::RenderWindow window_;
    ff::Renderer scene_;
    ff::UiRenderer ui_;
    bool drawn_ = false;
};

}  // namespace ffbench
