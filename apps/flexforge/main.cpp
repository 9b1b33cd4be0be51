#include "apps/flexforge-sim/AppHost.h"
#include "apps/flexforge/SdlInput.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool HaveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wl != nullptr && *wl != '\0');
}

int Fail(const std::string& line, int status) {
    std::fprintf(stderr, "flexforge: %s\n", line.c_str());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace ff::app;
    std::string error;
    auto options =
        ParseOptions(AppKind::Window, std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        return Fail(error, 2);
    }
    if (options->help) {
        std::puts(Usage(AppKind::Window).c_str());
        return 0;
    }
    if (!HaveDisplay()) {
        return Fail(
            "no display to open a window on (DISPLAY is not set); "
            "run the simulator instead: build/bin/flexforge-sim --seconds 10",
            1);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        return Fail(std::string("cannot start the video system: ") + SDL_GetError(), 1);
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window =
        SDL_CreateWindow("Flexforge", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        const std::string why = SDL_GetError();
        SDL_Quit();
        return Fail("cannot open a window: " + why, 1);
    }
    SDL_GLContext gl = SDL_GL_CreateContext(window);
    if (gl == nullptr) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_Quit();
        return Fail("no OpenGL 3.3 context: " + why, 1);
    }
    SDL_GL_SetSwapInterval(1);

    AppHost host(*options);
    if (!host.Start(error)) {
        SDL_GL_DeleteContext(gl);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return Fail(error, 2);
    }
    SdlInput input;
    bool running = true;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                running = false;
            }
            input.Handle(e, host.world().input(), 1.f);
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = static_cast<float>(static_cast<double>(now - last) / freq);
        last = now;
        host.world().Step(dt);
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        glViewport(0, 0, w, h);
        glClearColor(0.55f, 0.75f, 0.95f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
    }
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
