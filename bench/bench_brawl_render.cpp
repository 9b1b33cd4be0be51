// The window game's frame during the free-for-all, at the phone's 540 x 960: the brawl
// scenario played to its twentieth second with the gym drawn, so the bots show their view
// cones and status displays and weapons drop and fly; each frame steps the world, draws the
// scene and the brawl's screen and hands its time to the renderer, as the window game does.
// Needs a display (run under xvfb-run for software GL); without one it reports why and skips.
// Run with --benchmark_min_time=2 and --benchmark_repetitions to read the median of the "fps"
// counter, as scripts/bench-window.sh does.
#include "bench/GameWindow.h"
#include "bench/ScenarioRun.h"
#include "game/brawl/ManagerGameFreeForAll.h"
#include "game/core/GameManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

constexpr double kBrawlUnderWay = 20.0;
// Frames drawn before counting, while the scene's resolution settles to the frame time.
constexpr int kSettleFrames = 120;

using Clock = std::chrono::steady_clock;

void BM_BrawlDrawn(benchmark::State& state) {
    ffbench::GameWindow window;
    if (const std::string why = window.Open(); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    ffbench::ScenarioRun run(
        {.name = "brawl-render",
         .values = {{"LevelPower", 200}, {"TotalMapCurrent", 3}, {"TypeTutorial", 2}},
         .scenario = "brawl.txt",
         .windowSize = glm::vec2(window.size()),
         .networkOn = true});
    if (!run.error().empty()) {
        state.SkipWithError(run.error().c_str());
        return;
    }
    auto frame = [&] {
        const Clock::time_point start = Clock::now();
        run.Frame();
        window.Draw(run.world());
        window.scene().ObserveFrameTime(std::chrono::duration<float>(Clock::now() - start).count());
    };
    run.RunTo(kBrawlUnderWay);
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
    state.counters["scale"] = window.scene().settings().resolutionScale;
    state.counters["triangles"] = window.scene().stats().triangles;
}
// Timed by the clock: the frame's pixels are drawn on software GL's own threads, out of
// this thread's CPU time.
BENCHMARK(BM_BrawlDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
