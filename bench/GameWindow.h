#pragma once

// A window at the phone's 540 x 960 with the scene and UI renderers, drawing frames as the
// window program does. Needs a display (xvfb-run for software GL).
#include "engine/core/World.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"

#include <epoxy/gl.h>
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

    // The scene, then the screens over it, finished and shown.
    void Draw(ff::World& world) {
        Render(world);
        Show();
    }
    // The two halves of Draw, for a benchmark that times them apart: the drawing, waited for,
    // and handing it to the window.
    void Render(ff::World& world) {
        const glm::ivec2 s = size();
        scene_.RenderWorld(world, s);
        ui_.RenderCanvases(world, s, ff::ViewFromMainCamera(world, ff::CameraView{}));
        glFinish();
    }
    void Show() { window_.Swap(); }

  private:
    ff::RenderWindow window_;
    ff::Renderer scene_;
    ff::UiRenderer ui_;
};

}  // namespace ffbench
