#include "engine/render/RenderWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace ff {

namespace {

// Software GL draws its pixels on a pool of threads, one for each core the game may run on.
// Woken together, two of them often land on one core while another core idles, and the frame
// waits for both: with one thread more than there are cores, a core that falls idle finds
// another to run (on two cores the busy gym draws about 14 % more frames a second). Asked for
// while the window and its context are made, where the driver reads it, unless the player
// set it; taken back after, so the programs the game opens do not inherit it. Other drivers
// ignore it.
class SpareSoftwareRasteriserThread {
  public:
    SpareSoftwareRasteriserThread() {
        cpu_set_t cores;
        CPU_ZERO(&cores);
        if (std::getenv(kName) != nullptr || sched_getaffinity(0, sizeof cores, &cores) != 0) {
            return;
        }
        constexpr int kMostThreads = 16;  // the driver draws on no more
        const int threads = std::min(CPU_COUNT(&cores) + 1, kMostThreads);
        set_ = setenv(kName, std::to_string(threads).c_str(), 0) == 0;
    }
    ~SpareSoftwareRasteriserThread() {
        if (set_) {
            unsetenv(kName);
        }
    }
    SpareSoftwareRasteriserThread(const SpareSoftwareRasteriserThread&) = delete;
    SpareSoftwareRasteriserThread& operator=(const SpareSoftwareRasteriserThread&) = delete;

  private:
    static constexpr const char* kName = "LP_NUM_THREADS";
    bool set_ = false;
};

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
    const SpareSoftwareRasteriserThread spareThread;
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
