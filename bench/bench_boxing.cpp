// The simulator's frame while a boxing match runs, everything included: the gym scene as the
// simulator builds it, a strong player fighting with a tap every half second, both boxers kept
// standing so the match never ends.
#include "apps/flexforge-sim/AppHost.h"
#include "apps/flexforge-sim/Script.h"
#include "game/boxing/BoxingController.h"
#include "game/boxing/EnemyCharacterBoxing.h"
#include "game/boxing/PlayerCharacterBoxing.h"
#include "game/core/ContentPaths.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

constexpr float kFrame = 1.f / 60;
// The boxing-win scenario's fight has begun by then.
constexpr double kFightUnderWay = 14.0;

void KeepStanding(game::BoxingController& match) {
    for (game::BaseCharacterBoxing* boxer :
         {static_cast<game::BaseCharacterBoxing*>(match.player.get()),
          static_cast<game::BaseCharacterBoxing*>(match.enemy.get())}) {
        boxer->healthPoint = boxer->TotalHealth = 1e12f;
    }
}

void BM_BoxingMatchFrame(benchmark::State& state) {
    const std::string dir = (std::filesystem::temp_directory_path() / "ff_bench_boxing").string();
    std::filesystem::remove_all(dir);
    ff::app::Options options;
    options.dataDir = dir;
    options.overrides.push_back({ff::app::StoreOverride::Type::Int, "LevelPower", "400", 400});
    ff::app::AppHost host(options);
    std::string error;
    auto script = ff::app::LoadScript(game::ContentPath("scenarios/boxing-win.txt"), error);
    if (!host.Start(error) || !script) {
        state.SkipWithError(error.c_str());
        return;
    }
    host.SetScript(std::move(*script));
    std::int64_t frames = 0;
    while (static_cast<double>(frames) * kFrame < kFightUnderWay) {
        host.ApplyScript(static_cast<double>(frames) * kFrame);
        host.world().Step(kFrame);
        ++frames;
    }
    game::BoxingController* match = game::BoxingController::instance;
    if (match == nullptr || !match->player || !match->enemy || !match->player->isFight) {
        state.SkipWithError("the match did not start");
        return;
    }
    KeepStanding(*match);
    ff::InputState& input = host.world().input();
    for (auto _ : state) {
        const std::int64_t beat = frames % 30;
        if (beat == 0) {
            input.TouchDown(1, {270.f, 300.f});
        } else if (beat == 1) {
            input.TouchUp(1, {270.f, 300.f});
        }
        host.world().Step(kFrame);
        ++frames;
    }
    state.counters["fighting"] = match->player->isFight ? 1.0 : 0.0;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BoxingMatchFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9);

}  // namespace

BENCHMARK_MAIN();
