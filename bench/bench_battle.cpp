// The battle ground as the simulator runs it: the whole-game step with the arena's bots
// fighting, the pickup field full and the player in the arena, and how many times faster
// than real time the simulator plays it.
#include "apps/flexforge-sim/AppHost.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/World.h"
#include "game/battle/BattleGroundManager.h"
#include "game/battle/UIControllerIO.h"
#include "game/core/GameManager.h"
#include "game/world/AreaController.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.f / 60.f;

struct Battle {
    std::unique_ptr<ff::app::AppHost> host;
    std::string dataDir;

    explicit Battle(int botBatches) {
        ff::app::Options o;
        o.scene = "Main";
        dataDir = (std::filesystem::temp_directory_path() /
                   ("flexforge-bench-battle-" + std::to_string(::getpid()) + "-" +
                    std::to_string(botBatches)))
                      .string();
        o.dataDir = dataDir;
        o.overrides.push_back({ff::app::StoreOverride::Type::Int, "LevelPower", "100", 100, 0.f});
        o.overrides.push_back({ff::app::StoreOverride::Type::Int, "TypeTutorial", "1", 1, 0.f});
        host = std::make_unique<ff::app::AppHost>(o, std::make_unique<ff::NullAudio>());
        std::string error;
        if (!host->Start(error)) {
            throw std::runtime_error(error);
        }
        Step(1.2f);
        game::GameManager& gm = *game::GameManager::instance;
        while (gm.listEnergyOnMap.size() < game::GameManager::kMaxEnergyOnMap) {
            gm.RandomEnergy();
        }
        for (auto* area : world().FindObjectsOfType<game::AreaController>(true)) {
            if (area->typeArea == game::TypeArea::IO) {
                area->player = gm.playerController;
                area->StartAction();
                Step(0.6f);
                // Each further draw adds twenty more bots to the arena.
                for (int i = 1; i < botBatches; ++i) {
                    game::BattleGroundManager::instance->GetDataBots(
                        area->idMap, *area->centerMapIO, area->range, area->cornerMap);
                }
            }
        }
        game::UIControllerIO::instance->ChooseBoosterStart(2);
        Step(3.f);  // the fights have begun
    }
    ~Battle() {
        host.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    ff::World& world() { return host->world(); }
    void Step(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            world().Step(kFrame);
        }
    }
};

void BM_BattleGroundStep(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        battle.world().Step(kFrame);
    }
    state.counters["bots"] =
        static_cast<double>(game::BattleGroundManager::instance->Bots().size());
    state.counters["pickups"] =
        static_cast<double>(game::GameManager::instance->listEnergyOnMap.size());
}
BENCHMARK(BM_BattleGroundStep)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// Sixty seconds of battle as the simulator plays them, against the wall clock.
void BM_BattleGroundRealTimeFactor(benchmark::State& state) {
    Battle battle(1);
    double factor = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        battle.Step(60.f);
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        factor = 60.0 / wall.count();
    }
    state.counters["x_real_time"] = factor;
}
BENCHMARK(BM_BattleGroundRealTimeFactor)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
