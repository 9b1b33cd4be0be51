// The window game's frame during a boxing match, at the phone's 540 x 960: the boxing-win
// scenario played to its fight with the gym drawn, both boxers kept standing and a tap every
// half second; each frame steps the world and draws the scene and the boxing screen. Needs a
// display (run under xvfb-run for software GL); without one it reports why and skips. Run with
// --benchmark_repetitions to read the median; frames a second are 1000 / the time.
#include "apps/flexforge-sim/AppHost.h"
#include "apps/flexforge-sim/Script.h"
#include "engine/audio/NullAudio.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"
#include "game/boxing/BoxingController.h"
#include "game/boxing/EnemyCharacterBoxing.h"
#include "game/boxing/PlayerCharacterBoxing.h"
#include "game/core/ContentPaths.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.f / 60;
constexpr double kFightUnderWay = 14.0;

void BM_BoxingFightDrawn(benchmark::State& state) {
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
        (std::filesystem::temp_directory_path() / "ff_bench_boxing_render").string();
    std::filesystem::remove_all(dir);
    ff::app::Options o;
    o.dataDir = dir;
    o.scene = "Main";
    o.overrides.push_back({ff::app::StoreOverride::Type::Int, "LevelPower", "200", 200});
    const glm::ivec2 size = window.drawableSize();
    auto host = std::make_unique<ff::app::AppHost>(o, std::make_unique<ff::NullAudio>(),
                                                   glm::vec2(size), true);
    auto script = ff::app::LoadScript(game::ContentPath("scenarios/boxing-win.txt"), error);
    if (!host->Start(error) || !script) {
        state.SkipWithError(error.c_str());
        return;
    }
    host->SetScript(std::move(*script));
    std::int64_t frames = 0;
    while (static_cast<double>(frames) * kFrame < kFightUnderWay) {
        host->ApplyScript(static_cast<double>(frames) * kFrame);
        host->world().Step(kFrame);
        ++frames;
    }
    game::BoxingController* match = game::BoxingController::instance;
    if (match == nullptr || !match->player || !match->enemy || !match->player->isFight) {
        state.SkipWithError("the match did not start");
        return;
    }
    match->player->healthPoint = match->player->TotalHealth = 1e12f;
    match->enemy->healthPoint = match->enemy->TotalHealth = 1e12f;
    ff::World& world = host->world();
    for (auto _ : state) {
        const std::int64_t beat = frames % 30;
        if (beat == 0) {
            world.input().TouchDown(1, {270.f, 300.f});
        } else if (beat == 1) {
            world.input().TouchUp(1, {270.f, 300.f});
        }
        world.Step(kFrame);
        scene.RenderWorld(world, size);
        ui.RenderCanvases(world, size, ff::ViewFromMainCamera(world, ff::CameraView{}));
        glFinish();
        window.Swap();
        ++frames;
    }
    state.counters["triangles"] = scene.stats().triangles;
    host.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BoxingFightDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
