#include "apps/flexforge/WindowGame.h"

#include "apps/flexforge-sim/AppHost.h"
#include "apps/flexforge-sim/BusyGym.h"
#include "apps/flexforge/SdlInput.h"
#include "engine/audio/SdlAudio.h"
#include "engine/audio/SoundMaker.h"
#include "engine/audio/SynthBank.h"
#include "engine/platform/ResidentPages.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/screens/UIController.h"

#include <SDL.h>
#include <fmt/format.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace ff::app {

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

constexpr float kStickDeadZone = 0.2f;
constexpr double kCrowdAfterSeconds = 1.0;

// Keyboard and gamepad drive the on-screen joystick and buttons.
class Controls {
  public:
    ~Controls() {
        if (pad_ != nullptr) {
            SDL_GameControllerClose(pad_);
        }
    }

    void Handle(const SDL_Event& e, World& world) {
        switch (e.type) {
            case SDL_CONTROLLERDEVICEADDED:
                if (pad_ == nullptr) {
                    pad_ = SDL_GameControllerOpen(e.cdevice.which);
                    if (pad_ != nullptr) {
                        Log::Write(std::string("gamepad connected: ") +
                                   SDL_GameControllerName(pad_));
                    }
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (pad_ != nullptr &&
                    e.cdevice.which ==
                        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_))) {
                    SDL_GameControllerClose(pad_);
                    pad_ = nullptr;
                    Log::Write("gamepad unplugged; keyboard and mouse still work");
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
                    world.input().KeyEvent(Key::Space, true);
                    world.input().KeyEvent(Key::Space, false);
                } else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) {
                    ui::ClickButton(world, "BtnDash");
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat == 0 &&
                    (e.key.keysym.sym == SDLK_LSHIFT || e.key.keysym.sym == SDLK_RSHIFT)) {
                    ui::ClickButton(world, "BtnDash");
                }
                break;
            default:
                break;
        }
    }

    // Feeds the joystick from the keys held and the left stick, once per frame.
    void Apply(World& world) {
        auto* root = game::UIController::instance;
        ui::FloatingJoystick* stick = root != nullptr ? root->_joystick.get() : nullptr;
        if (stick == nullptr) {
            return;
        }
        const InputState& in = world.input();
        glm::vec2 axes(0.f);
        axes.x += (in.GetKey(Key::D) || in.GetKey(Key::Right)) ? 1.f : 0.f;
        axes.x -= (in.GetKey(Key::A) || in.GetKey(Key::Left)) ? 1.f : 0.f;
        axes.y += (in.GetKey(Key::W) || in.GetKey(Key::Up)) ? 1.f : 0.f;
        axes.y -= (in.GetKey(Key::S) || in.GetKey(Key::Down)) ? 1.f : 0.f;
        if (pad_ != nullptr) {
            const auto axis = [&](SDL_GameControllerAxis a) {
                return static_cast<float>(SDL_GameControllerGetAxis(pad_, a)) / 32767.f;
            };
            const glm::vec2 stickAxes(axis(SDL_CONTROLLER_AXIS_LEFTX),
                                      -axis(SDL_CONTROLLER_AXIS_LEFTY));
            if (glm::length(stickAxes) > kStickDeadZone) {
                axes += stickAxes;
            }
        }
        if (axes != glm::vec2(0.f)) {
            stick->SetAxisOverride(glm::length(axes) > 1.f ? glm::normalize(axes) : axes);
            overriding_ = true;
        } else if (overriding_) {
            stick->ClearAxisOverride();
            overriding_ = false;
        }
    }

  private:
    SDL_GameController* pad_ = nullptr;
    bool overriding_ = false;
};

// Seconds since this process was started, from the kernel's record of its start (in clock
// ticks since boot), so the loading of the libraries counts too; 0 when that is unknown.
double SecondsSinceStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name, which sits in parentheses and may hold spaces.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) {
        return 0.0;
    }
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    // The start time is field 22 of the line; the first after the name is field 3.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    const double started = std::strtod(field.c_str(), nullptr) / ticks;
    return std::max(0.0, static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - started);
}

// Software GL's shader compiler is the largest library resident in the game: the loader reads
// its tables once while linking it, and the compiler runs mostly for the first frame's shaders.
// Their pages are given back after each, on a thread of their own, since the kernel takes about
// 20 ms to count every mapping's pages and the frames need not wait for it.
std::future<ReleasedPages> ReleaseLibraryPages() {
    return std::async(std::launch::async, [] { return ReleaseCleanFilePages(IsSharedLibrary); });
}

void LogReleased(const ReleasedPages& released, const char* what) {
    Log::Write(fmt::format("gave back {:.1f} MB of library pages {}",
                           static_cast<double>(released.bytes) / (1024.0 * 1024.0), what));
}

// Hands the sounds made so far to the mixer, which keeps its own copies, and asks for the
// tracks it waits for.
void TakeSounds(SoundMaker& maker, SdlAudio& sound) {
    if (const std::unique_ptr<SynthBank> effects = maker.TakeEffects()) {
        sound.SetEffects(*effects);
    }
    for (SoundMaker::Track& t : maker.TakeTracks()) {
        sound.SetTrack(t.id, std::move(t.pcm));
    }
    for (int id : sound.MissingTracks()) {
        maker.Make(id);
    }
}

std::vector<std::string> OverlayLines(World& world, const Renderer& renderer, double fps) {
    std::vector<std::string> lines;
    const FrameStats& s = world.stats();
    const glm::ivec2 scene = renderer.stats().sceneSize;
    lines.push_back(
        fmt::format("{:.0f} fps  frame {:.2f} ms  scene {}x{}", fps, s.totalMs, scene.x, scene.y));
    static const char* names[] = {"input",      "physics",   "update", "sequences", "tweens",
                                  "navigation", "animation", "late",   "end"};
    std::string phases;
    for (std::size_t i = 0; i < s.phaseMs.size(); ++i) {
        phases += fmt::format("{} {:.2f}  ", names[i], s.phaseMs[i]);
    }
    lines.push_back(phases);
    if (game::GameManager::instance != nullptr) {
        lines.push_back(std::string("activity ") +
                        game::StatusName(game::GameManager::instance->Status()));
    }
    lines.push_back(fmt::format("energy {:.0f}  gems {}  level {}", game::PlayerprefSave::Energy(),
                                game::PlayerprefSave::Gem(), game::PlayerprefSave::LevelPower()));
    if (game::EventDispatcher::HasInstance()) {
        std::string events = "events:";
        for (game::EventID id : game::EventDispatcher::Instance(world).RecentPosts()) {
            events += std::string(" ") + game::EventName(id);
        }
        lines.push_back(events);
    }
    return lines;
}

}  // namespace

int RunWindowGame(const Options& given) {
    Options options = given;
    Script script;
    if (!options.scriptPath.empty()) {
        std::string scriptError;
        auto loaded = LoadScript(options.scriptPath, scriptError);
        if (!loaded) {
            return Fail(scriptError, 2);
        }
        script = std::move(*loaded);
        if (options.scene.empty()) {
            options.scene = script.scene;
        }
    }
    if (!HaveDisplay()) {
        return Fail(
            "no display to open a window on (DISPLAY is not set); "
            "run the simulator instead: build/bin/flexforge-sim --seconds 10",
            1);
    }
    RenderWindow window;
    WindowOptions wo;
    wo.vsync = options.screenshotPath.empty();
    if (!window.Open(wo)) {
        return Fail(window.error(), 1);
    }
    // Given back while the renderer starts, which loads no library.
    std::future<ReleasedPages> releasingLinked = ReleaseLibraryPages();
    std::string error;
    Renderer renderer;
    UiRenderer uiRenderer;
    if (!renderer.Init(error) || !uiRenderer.Init(error)) {
        return Fail(error, 1);
    }
    ReleaseShaderCompiler();
    const ReleasedPages linked = releasingLinked.get();
    // The sound device is opened and the sounds are made after the first frame, so the window
    // shows the game without waiting for them; without a sound device they are not made at all.
    auto audio = std::make_unique<SdlAudio>(std::string{}, SdlAudio::Opening::Later);
    SdlAudio& sound = *audio;
    std::optional<SoundMaker> sounds;
    AppHost host(options, std::move(audio), glm::vec2(window.drawableSize()), true);
    if (!host.Start(error)) {
        return Fail(error, 2);
    }
    LogReleased(linked, "read while they were linked");
    // Started once the sound device is open, whose libraries are loaded and let go by then.
    std::optional<std::future<ReleasedPages>> releasingFirstFrame;
    host.SetScript(std::move(script));
    World& world = host.world();
    SdlInput input;
    Controls controls;
    DevOverlay overlay;
    bool running = true;
    bool paused = false;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    double fps = 60.0;
    bool crowdToAdd = options.crowd.has_value();
    int crowdTriedIn = -1;  // the scene where the crowd last found no gym
    bool firstFrameShown = false;
    bool frameToShow = false;  // drawn and not yet shown
    auto show = [&]() {
        if (!frameToShow) {
            return true;
        }
        window.Swap();
        frameToShow = false;
        if (!firstFrameShown) {
            firstFrameShown = true;
            Log::Write(fmt::format("first frame shown {:.2f} s after start", SecondsSinceStart()));
            return host.FinishStart(error);
        }
        return true;
    };
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                running = false;
            } else if (e.type == SDL_WINDOWEVENT) {
                const auto ev = e.window.event;
                if (ev == SDL_WINDOWEVENT_FOCUS_LOST || ev == SDL_WINDOWEVENT_MINIMIZED) {
                    if (!paused) {
                        paused = true;
                        world.SendApplicationPause(true);
                    }
                } else if (ev == SDL_WINDOWEVENT_FOCUS_GAINED || ev == SDL_WINDOWEVENT_RESTORED) {
                    if (paused && !window.minimised()) {
                        paused = false;
                        world.SendApplicationPause(false);
                        last = SDL_GetPerformanceCounter();
                    }
                }
            } else if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && e.key.keysym.sym == SDLK_F11) {
                window.ToggleFullscreen();
            } else if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && e.key.keysym.sym == SDLK_F1) {
                overlay.Toggle();
            }
            const glm::vec2 win(window.windowSize());
            const float pixelScale =
                win.x > 0.f ? static_cast<float>(window.drawableSize().x) / win.x : 1.f;
            input.Handle(e, world.input(), pixelScale);
            controls.Handle(e, world);
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = static_cast<double>(now - last) / freq;
        last = now;
        if (paused || window.minimised()) {
            if (!show()) {  // the last frame drawn, if it still waits
                return Fail(error, 2);
            }
            SDL_Delay(50);  // nothing new to show and nothing should advance
            continue;
        }
        fps = fps * 0.95 + (dt > 0.0 ? 1.0 / dt : 60.0) * 0.05;
        renderer.ObserveFrameTime(static_cast<float>(dt));
        const glm::ivec2 size = window.drawableSize();
        host.engine().screen.size = glm::vec2(glm::max(size, glm::ivec2(1)));
        controls.Apply(world);
        host.ApplyScript(world.time().unscaledTime);
        world.MeasurePhases(overlay.visible);
        // A screenshot run steps at a fixed rate so the picture shows the asked game time.
        world.Step(options.screenshotPath.empty() ? static_cast<float>(dt) : 1.f / 60.f);
        // The crowd joins once the gym has been up long enough for the avatar to be set up
        // and the camera to stand behind it (after the loading scene, on a normal start).
        if (crowdToAdd && world.time().timeSinceLevelLoad >= kCrowdAfterSeconds &&
            world.sceneIndex() != crowdTriedIn) {
            const float aspect =
                static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1));
            if (AddBusyGymCrowd(world, options.crowd.value(), aspect) != nullptr) {
                crowdToAdd = false;
            } else {
                Log::Write("--crowd: this scene is not the gym; the crowd joins in the gym");
                crowdTriedIn = world.sceneIndex();
            }
        }
        renderer.Prepare(world, size);
        // The first frame is shown as soon as it is drawn, not after the next step, which on a
        // normal start loads the gym.
        const bool showFirst = renderer.settings().showAfterPrepare && firstFrameShown;
        if (showFirst && !show()) {
            return Fail(error, 2);
        }
        renderer.Draw();
        uiRenderer.RenderCanvases(world, size, ViewFromMainCamera(world, CameraView{}));
        if (overlay.visible) {
            overlay.lines = OverlayLines(world, renderer, fps);
            uiRenderer.RenderOverlay(overlay, size);
        }
        // Real time, so a screen that stops the game can be taken too.
        if (!options.screenshotPath.empty() &&
            world.time().unscaledTime >= options.screenshotAfter) {
            if (!Screenshot(options.screenshotPath, size, error)) {
                return Fail(error, 1);
            }
            running = false;
        }
        frameToShow = true;
        if (showFirst) {
            // Shown after the next step: the rasteriser draws its last part meanwhile.
            window.Flush();
        } else if (!show()) {
            return Fail(error, 2);
        }
        sound.Open();
        if (firstFrameShown && !releasingFirstFrame) {
            releasingFirstFrame = ReleaseLibraryPages();
        }
        if (!sounds && sound.IsOpen()) {
            sounds.emplace();
        }
        if (sounds) {
            TakeSounds(*sounds, sound);
        }
        if (releasingFirstFrame && releasingFirstFrame->valid() &&
            releasingFirstFrame->wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            LogReleased(releasingFirstFrame->get(), "read for the first frame");
        }
        host.app().ReapOpeners();
        if (host.app().QuitRequested()) {
            running = false;
        }
    }
    return 0;
}

}  // namespace ff::app
