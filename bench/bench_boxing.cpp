// The simulator's frame while a boxing match runs, everything included: the gym scene as the
// simulator builds it, a strong player fighting with a tap every half second, both boxers kept
// standing so the match never ends.
#include "bench/ScenarioRun.h"
#include "game/boxing/BoxingController.h"
#include "game/boxing/EnemyCharacterBoxing.h"
#include "game/boxing/PlayerCharacterBoxing.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

using ffbench::kFrame;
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
    ffbench::ScenarioRun run(
        {.name = "boxing", .values = {{"LevelPower", 400}}, .scenario = "boxing-win.txt"});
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
    KeepStanding(*match);
    ff::InputState& input = run.world().input();
    for (auto _ : state) {
        const std::int64_t beat = frames % 30;
        if (beat == 0) {
            input.TouchDown(1, {270.f, 300.f});
        } else if (beat == 1) {
            input.TouchUp(1, {270.f, 300.f});
        }
        run.world().Step(kFrame);
        ++frames;
    }
    state.counters["fighting"] = match->player->isFight ? 1.0 : 0.0;
}
BENCHMARK(BM_BoxingMatchFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9);

}  // namespace

BENCHMARK_MAIN();
