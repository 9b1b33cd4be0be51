// The battle ground as the simulator runs it: the whole-game step with the arena's bots
// fighting, the pickup field full and the player in the arena, and how many times faster
// than real time the simulator plays it.
#include "bench/ScenarioRun.h"
#include "game/battle/BattleGroundManager.h"
#include "game/battle/UIControllerIO.h"
#include "game/core/GameManager.h"
#include "game/world/AreaController.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace {

using ffbench::kFrame;

struct Battle : ffbench::ScenarioRun {
    explicit Battle(int botBatches)
        : ScenarioRun({.name = "battle-" + std::to_string(botBatches),
                       .values = {{"LevelPower", 100}, {"TypeTutorial", 1}}}) {
        if (!error().empty()) {
            throw std::runtime_error(error());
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
