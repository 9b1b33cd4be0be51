#pragma once

#include <glm/vec2.hpp>

#include <string>

struct SDL_Window;

namespace ff {

struct WindowOptions {
    std::string title = "Flexforge";
    int width = 540;  // portrait, in screen points
    int height = 960;
    bool resizable = true;
    bool highDpi = true;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;
};

// The game window and its OpenGL 3.3 core context. Open reports a one-line reason instead of
// failing hard when there is no display or no such context.
class RenderWindow {
  public:
    RenderWindow() = default;
    ~RenderWindow();
    RenderWindow(const RenderWindow&) = delete;
    RenderWindow& operator=(const RenderWindow&) = delete;

    bool Open(const WindowOptions& options = {});
    void Close();
    bool isOpen() const { return window_ != nullptr; }
    const std::string& error() const { return error_; }

    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
    bool fullscreen() const;
    bool minimised() const;
    // Size in pixels of the GL back buffer (larger than the window size on high-DPI screens).
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    // Hands what is drawn so far to the driver without waiting: a software rasteriser starts
    // on it, where it would otherwise start only at the swap.
    void Flush();
    void Swap();

    SDL_Window* sdlWindow() const { return window_; }
    // "3.3 core, <renderer name>" once open.
    const std::string& glDescription() const { return glDescription_; }

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoInit_ = false;
    std::string error_;
    std::string glDescription_;
};

}  // namespace ff
