// One interstitial through the advert facade, from the request to its completion on the main
// thread, on a simulated network whose advert stays up for a fixed time: the counter is the
// delay beyond that time, in frames of 1/60 s.
#include "engine/core/World.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "game/services/AdManager.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr double kShowSeconds = 0.25;

void BM_InterstitialRequestToCallback(benchmark::State& state) {
    ff::World world(1);
    ff::SimulatedAdNetwork network(
        {.latencySeconds = 0.0, .showSeconds = kShowSeconds, .rewardSeconds = 0.1});
    world.SetService<ff::AdNetwork>(&network);
    world.AddSystem(ff::Phase::EndOfFrame, &network);
    game::AdManager* ads = nullptr;
    world.Build([&] {
        ff::GameObject* o = world.CreateObject("AdManager");
        o->AddComponent<game::AdNetworkManager>();
        ads = o->AddComponent<game::AdManager>();
    });
    for (int i = 0; i < 10; ++i) {
        world.Step(kFrame);
    }
    double addedFrames = 0.0;
    std::int64_t shows = 0;
    for (auto _ : state) {
        while (!ads->adNetwork->InterstitialReady()) {
            world.Step(kFrame);
        }
        bool done = false;
        const double start = world.time().unscaledTime;
        ads->ShowInter([&] { done = true; }, nullptr, "inter play");
        while (!done) {
            world.Step(kFrame);
        }
        addedFrames += (world.time().unscaledTime - start - kShowSeconds) / kFrame;
        ++shows;
    }
    state.counters["added_frames"] = addedFrames / static_cast<double>(shows);
    world.DestroyAllObjects();
}
BENCHMARK(BM_InterstitialRequestToCallback)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
