// The window game's frame during the free-for-all, at the phone's 540 x 960: the brawl
// scenario played to its twentieth second with the gym drawn, so the bots show their view
// cones and status displays and weapons drop and fly; each frame steps the world, draws the
// scene and the brawl's screen and hands its time to the renderer, as the window game does.
// Needs a display (run under xvfb-run for software GL); without one it reports why and skips.
// Run with --benchmark_repetitions to read the median of the "fps" counter.
#include "apps/flexforge-sim/AppHost.h"
#include "apps/flexforge-sim/Script.h"
#include "engine/audio/NullAudio.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"
#include "game/brawl/ManagerGameFreeForAll.h"
#include "game/core/ContentPaths.h"
#include "game/core/GameManager.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.f / 60;
constexpr double kBrawlUnderWay = 20.0;
// Frames drawn before counting, while the scene's resolution settles to the frame time.
constexpr int kSettleFrames = 120;

using Clock = std::chrono::steady_clock;

void BM_BrawlDrawn(benchmark::State& state) {
    ff::RenderWindow window;
    ff::WindowOptions options;
    options.vsync = false;
    options.highDpi = false;
    ff::Renderer scene;
    ff::UiRenderer ui;
    std::string error;
    if (!window.Open(options) || !scene.Init(error) || !ui.Init(error)) {
        state.SkipWithError((window.error() + error).c_str());
        return;
    }
    const std::string dir =
        (std::filesystem::temp_directory_path() / "ff_bench_brawl_render").string();
    std::filesystem::remove_all(dir);
    ff::app::Options o;
    o.dataDir = dir;
    o.scene = "Main";
    // The machine's own network state would make the run depend on it.
    o.network = ff::app::Options::Network::On;
    for (const auto& [key, value] :
         {std::pair{"LevelPower", 200}, {"TotalMapCurrent", 3}, {"TypeTutorial", 2}}) {
        o.overrides.push_back(
            {ff::app::StoreOverride::Type::Int, key, std::to_string(value), value, 0.f});
    }
    const glm::ivec2 size = window.drawableSize();
    auto host = std::make_unique<ff::app::AppHost>(o, std::make_unique<ff::NullAudio>(),
                                                   glm::vec2(size), true);
    auto script = ff::app::LoadScript(game::ContentPath("scenarios/brawl.txt"), error);
    if (!host->Start(error) || !script) {
        state.SkipWithError(error.c_str());
        return;
    }
    host->SetScript(std::move(*script));
    ff::World& world = host->world();
    std::int64_t frames = 0;
    auto frame = [&] {
        const Clock::time_point start = Clock::now();
        host->ApplyScript(static_cast<double>(frames) * kFrame);
        world.Step(kFrame);
        scene.RenderWorld(world, size);
        ui.RenderCanvases(world, size, ff::ViewFromMainCamera(world, ff::CameraView{}));
        glFinish();
        window.Swap();
        scene.ObserveFrameTime(std::chrono::duration<float>(Clock::now() - start).count());
        ++frames;
    };
    while (static_cast<double>(frames) * kFrame < kBrawlUnderWay) {
        host->ApplyScript(static_cast<double>(frames) * kFrame);
        world.Step(kFrame);
        ++frames;
    }
    if (game::ManagerGameFreeForAll::instance == nullptr ||
        game::ManagerGameFreeForAll::instance->listBot.empty()) {
        state.SkipWithError(("the brawl did not start: " +
                             std::string(game::StatusName(game::GameManager::instance->Status())))
                                .c_str());
        return;
    }
    for (int i = 0; i < kSettleFrames; ++i) {
        frame();
    }
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        frame();
    }
    const double wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["fps"] = static_cast<double>(state.iterations()) / wallSeconds;
    state.counters["scale"] = scene.settings().resolutionScale;
    state.counters["triangles"] = scene.stats().triangles;
    host.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BrawlDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
