#include "engine/render/RenderWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace ff {

namespace {

// A driver setting asked for while the window and its context are made, where the driver reads
// it, unless the player set it or the value is empty; taken back after, so the programs the game
// opens do not inherit it.
class DriverSettingWhileOpening {
  public:
    DriverSettingWhileOpening(const char* name, const std::string& value) : name_(name) {
        set_ =
            !value.empty() && std::getenv(name) == nullptr && setenv(name, value.c_str(), 0) == 0;
    }
    ~DriverSettingWhileOpening() {
        if (set_) {
            unsetenv(name_);
        }
    }
    DriverSettingWhileOpening(const DriverSettingWhileOpening&) = delete;
    DriverSettingWhileOpening& operator=(const DriverSettingWhileOpening&) = delete;

  private:
    const char* name_;
    bool set_ = false;
};

// Software GL draws its pixels on a pool of threads, one for each core the game may run on.
// Woken together, two of them often land on one core while another core idles, and the frame
// waits for both: with one thread more than there are cores, a core that falls idle finds
// another to run (on two cores the busy gym draws about 14 % more frames a second). Other
// drivers ignore it.
std::string SoftwareRasteriserThreads() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) {
        return {};
    }
    constexpr int kMostThreads = 16;  // the driver draws on no more
    return std::to_string(std::min(CPU_COUNT(&cores) + 1, kMostThreads));
}

// Mesa's drivers can take the GL calls on a thread of their own, so the game's thread goes on
// while that thread runs what the driver does on the caller's (with software GL, every
// vertex's shading and every triangle's setup): on two cores the busy gym and the brawl draw
// 5-10 % more frames a second. Asked for only where no graphics card can be reached (there is
// no render node), so a card's driver runs as its maker set it.
std::string GlThreadWithoutCard() {
    std::error_code ignored;
    for (const auto& node : std::filesystem::directory_iterator("/dev/dri", ignored)) {
        if (node.path().filename().string().starts_with("renderD")) {
            return {};
        }
    }
    return "true";
}

}  // namespace

RenderWindow::~RenderWindow() {
    Close();
}

bool RenderWindow::Open(const WindowOptions& options) {
    Close();
    error_.clear();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("cannot open a window (no display?): ") + SDL_GetError();
        return false;
    }
    videoInit_ = true;
    const DriverSettingWhileOpening rasteriserThreads("LP_NUM_THREADS",
                                                      SoftwareRasteriserThreads());
    const DriverSettingWhileOpening glThread("mesa_glthread", GlThreadWithoutCard());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The scene has depth targets of its own; the window only takes its finished picture and
    // the HUD, so it needs no depth or stencil buffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.highDpi) {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    }
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    if (options.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (window_ == nullptr) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        Close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        error_ = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        Close();
        return false;
    }
    if (epoxy_gl_version() < 33) {
        error_ = "no OpenGL 3.3 core context: the driver offers version " +
                 std::to_string(epoxy_gl_version() / 10) + "." +
                 std::to_string(epoxy_gl_version() % 10);
        Close();
        return false;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    glDescription_ = std::string(version != nullptr ? version : "?") + ", " +
                     (renderer != nullptr ? renderer : "?");
    return true;
}

void RenderWindow::Close() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoInit_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoInit_ = false;
    }
}

void RenderWindow::SetFullscreen(bool on) {
    if (window_ != nullptr) {
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
}

bool RenderWindow::fullscreen() const {
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool RenderWindow::minimised() const {
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

glm::ivec2 RenderWindow::drawableSize() const {
    glm::ivec2 s(0);
    if (window_ != nullptr) {
        SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
    }
    return s;
}

glm::ivec2 RenderWindow::windowSize() const {
    glm::ivec2 s(0);
    if (window_ != nullptr) {
        SDL_GetWindowSize(window_, &s.x, &s.y);
    }
    return s;
}

void RenderWindow::Flush() {
    if (window_ != nullptr) {
        glFlush();
    }
}

void RenderWindow::Swap() {
    if (window_ != nullptr) {
        SDL_GL_SwapWindow(window_);
    }
}

}  // namespace ff
