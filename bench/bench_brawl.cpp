// The free-for-all as the simulator runs it: the brawl scenario played into the arena and on
// to its twentieth second, so eight bots hunt each other and the player and weapons drop and
// fly; then the whole-game step, and how many times faster than real time the simulator plays
// a further minute of it.
#include "apps/flexforge-sim/AppHost.h"
#include "apps/flexforge-sim/Script.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/World.h"
#include "game/brawl/ManagerGameFreeForAll.h"
#include "game/core/ContentPaths.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr double kBrawlUnderWay = 20.0;

struct Brawl {
    std::unique_ptr<ff::app::AppHost> host;
    std::string dataDir;
    std::int64_t frames = 0;

    Brawl() {
        ff::app::Options o;
        o.scene = "Main";
        dataDir = (std::filesystem::temp_directory_path() /
                   ("flexforge-bench-brawl-" + std::to_string(::getpid())))
                      .string();
        std::filesystem::remove_all(dataDir);
        o.dataDir = dataDir;
        for (const auto& [key, value] :
             {std::pair{"LevelPower", 200}, {"TotalMapCurrent", 3}, {"TypeTutorial", 2}}) {
            o.overrides.push_back(
                {ff::app::StoreOverride::Type::Int, key, std::to_string(value), value, 0.f});
        }
        host = std::make_unique<ff::app::AppHost>(o, std::make_unique<ff::NullAudio>());
        std::string error;
        auto script = ff::app::LoadScript(game::ContentPath("scenarios/brawl.txt"), error);
        if (!host->Start(error) || !script) {
            throw std::runtime_error(error);
        }
        host->SetScript(std::move(*script));
        while (static_cast<double>(frames) * kFrame < kBrawlUnderWay) {
            Frame();
        }
        if (game::ManagerGameFreeForAll::instance == nullptr ||
            game::ManagerGameFreeForAll::instance->listBot.empty()) {
            throw std::runtime_error("the brawl did not start");
        }
    }
    ~Brawl() {
        host.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    Brawl(const Brawl&) = delete;
    Brawl& operator=(const Brawl&) = delete;

    // One frame with the scenario's presses and runs; past its end the brawl goes on alone.
    void Frame() {
        host->ApplyScript(static_cast<double>(frames) * kFrame);
        host->world().Step(kFrame);
        ++frames;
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
