// The simulator's frame while a slap duel or a sumo bout runs, everything included: the gym
// scene as the simulator builds it and the duel's own scenario played into the fight, then
// kept going (the slap turns come round with a green slap on each, the sumo pushes never
// settle the bout).
#include "apps/flexforge-sim/AppHost.h"
#include "apps/flexforge-sim/Script.h"
#include "game/core/ContentPaths.h"
#include "game/slap/BaseCharacterSlap.h"
#include "game/slap/SlapController.h"
#include "game/slap/UIControllerSlap.h"
#include "game/sumo/Sumo.h"
#include "game/sumo/SumoRing.h"
#include "game/sumo/UIControllerSumo.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.f / 60;

// The host with the scenario played up to `seconds`; empty (with the error) when it fails.
std::unique_ptr<ff::app::AppHost> PlayInto(benchmark::State& state, const std::string& scenario,
                                           double seconds, std::int64_t& frames) {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("ff_bench_" + scenario)).string();
    std::filesystem::remove_all(dir);
    ff::app::Options options;
    options.dataDir = dir;
    options.scene = "Main";
    options.overrides.push_back({ff::app::StoreOverride::Type::Int, "LevelPower", "200", 200});
    options.overrides.push_back({ff::app::StoreOverride::Type::Int, "TotalMapCurrent", "2", 2});
    auto host = std::make_unique<ff::app::AppHost>(options);
    std::string error;
    auto script = ff::app::LoadScript(game::ContentPath("scenarios/" + scenario + ".txt"), error);
    if (!host->Start(error) || !script) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    host->SetScript(std::move(*script));
    while (static_cast<double>(frames) * kFrame < seconds) {
        host->ApplyScript(static_cast<double>(frames) * kFrame);
        host->world().Step(kFrame);
        ++frames;
    }
    return host;
}

void BM_SlapDuelFrame(benchmark::State& state) {
    std::int64_t frames = 0;
    // slap-win's first turn has begun by then.
    auto host = PlayInto(state, "slap-win", 9.5, frames);
    game::SlapController* duel = game::SlapController::instance;
    if (!host || duel == nullptr || !duel->enemy ||
        duel->statusSlap != game::StatusSlap::PlayerReadySlap) {
        state.SkipWithError("the duel did not start");
        return;
    }
    duel->enemy->health = duel->enemy->originHealth = 1e12f;
    duel->player->health = duel->player->originHealth = 1e12f;
    for (auto _ : state) {
        if (game::UIControllerSlap* screen = game::UIControllerSlap::instance;
            screen != nullptr && duel->statusSlap == game::StatusSlap::PlayerReadySlap) {
            screen->BtnSlap();
        }
        host->world().Step(kFrame);
        ++frames;
    }
}
BENCHMARK(BM_SlapDuelFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9);

void BM_SumoBoutFrame(benchmark::State& state) {
    std::int64_t frames = 0;
    // sumo-win's bout has begun by then.
    auto host = PlayInto(state, "sumo-win", 15.2, frames);
    game::SumoRing* ring = game::SumoRing::instance;
    if (!host || ring == nullptr || !ring->isFighting) {
        state.SkipWithError("the bout did not start");
        return;
    }
    for (auto _ : state) {
        // Level pushes both ways: the bout goes on.
        ring->sumo1->health = ring->sumo2->health = game::kSumoStartHealth;
        if (frames % 6 == 0 && game::UIControllerSumo::instance != nullptr) {
            game::UIControllerSumo::instance->Push();
        }
        host->world().Step(kFrame);
        ++frames;
    }
    state.counters["fighting"] = ring->isFighting ? 1.0 : 0.0;
}
BENCHMARK(BM_SumoBoutFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9);

}  // namespace

BENCHMARK_MAIN();
