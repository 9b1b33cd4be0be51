// The free-for-all as the simulator runs it: the brawl scenario played into the arena and on
// to its twentieth second, so eight bots hunt each other and the player and weapons drop and
// fly; then the whole-game step, and how many times faster than real time the simulator plays
// a further minute of it.
#include "bench/ScenarioRun.h"
#include "game/brawl/ManagerGameFreeForAll.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>

namespace {

constexpr double kBrawlUnderWay = 20.0;

// The brawl scenario played into the arena and to its twentieth second.
struct Brawl : ffbench::ScenarioRun {
    Brawl()
        : ScenarioRun({.name = "brawl",
                       .values = {{"LevelPower", 200}, {"TotalMapCurrent", 3}, {"TypeTutorial", 2}},
                       .scenario = "brawl.txt"}) {
        if (!error().empty()) {
            throw std::runtime_error(error());
        }
        RunTo(kBrawlUnderWay);
        if (game::ManagerGameFreeForAll::instance == nullptr ||
            game::ManagerGameFreeForAll::instance->listBot.empty()) {
            throw std::runtime_error("the brawl did not start");
        }
    }
};

void BM_BrawlStep(benchmark::State& state) {
    Brawl brawl;
    for (auto _ : state) {
        brawl.Frame();
    }
    const game::ManagerGameFreeForAll& match = *game::ManagerGameFreeForAll::instance;
    state.counters["bots_standing"] = match.BotsStanding();
    state.counters["weapons_dropped"] = match.weaponsOnMap;
    state.counters["weapons_thrown"] = match.tally.weaponsThrown;
}
BENCHMARK(BM_BrawlStep)->Unit(benchmark::kMicrosecond)->Iterations(2400);

// A minute of brawl as the simulator plays it, against the wall clock.
void BM_BrawlRealTimeFactor(benchmark::State& state) {
    double factor = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Brawl brawl;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 3600; ++i) {
            brawl.Frame();
        }
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        factor = 60.0 / wall.count();
    }
    state.counters["x_real_time"] = factor;
}
BENCHMARK(BM_BrawlRealTimeFactor)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
