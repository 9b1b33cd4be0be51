// The window game's frame during a boxing match, at the phone's 540 x 960: the boxing-win
// scenario played to its fight with the gym drawn, both boxers kept standing and a tap every
// half second; each frame steps the world and draws the scene and the boxing screen. Needs a
// display (run under xvfb-run for software GL); without one it reports why and skips. Run with
// --benchmark_min_time=2 and --benchmark_repetitions to read the median; frames a second are
// 1000 / the time.
#include "bench/GameWindow.h"
#include "bench/ScenarioRun.h"
#include "game/boxing/BoxingController.h"
#include "game/boxing/EnemyCharacterBoxing.h"
#include "game/boxing/PlayerCharacterBoxing.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

using ffbench::kFrame;
constexpr double kFightUnderWay = 14.0;

void BM_BoxingFightDrawn(benchmark::State& state) {
    ffbench::GameWindow window;
    if (const std::string why = window.Open(); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    ffbench::ScenarioRun run({.name = "boxing-render",
                              .values = {{"LevelPower", 200}},
                              .scenario = "boxing-win.txt",
                              .windowSize = glm::vec2(window.size())});
    if (!run.error().empty()) {
        state.SkipWithError(run.error().c_str());
        return;
    }
    run.RunTo(kFightUnderWay);
    std::int64_t frames = run.frames();
    game::BoxingController* match = game::BoxingController::instance;
    if (match == nullptr || !match->player || !match->enemy || !match->player->isFight) {
        state.SkipWithError("the match did not start");
        return;
    }
    match->player->healthPoint = match->player->TotalHealth = 1e12f;
    match->enemy->healthPoint = match->enemy->TotalHealth = 1e12f;
    ff::World& world = run.world();
    for (auto _ : state) {
        const std::int64_t beat = frames % 30;
        if (beat == 0) {
            world.input().TouchDown(1, {270.f, 300.f});
        } else if (beat == 1) {
            world.input().TouchUp(1, {270.f, 300.f});
        }
        world.Step(kFrame);
        window.Draw(world);
        ++frames;
    }
    state.counters["triangles"] = window.scene().stats().triangles;
}
// Timed by the clock: the frame's pixels are drawn on software GL's own threads, out of
// this thread's CPU time.
BENCHMARK(BM_BoxingFightDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
