// Per-frame costs of the engine core: component updates, tweens and waiting sequences.
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace {

// Each benchmark fills a fresh world with kCount objects of one kind, steps it once untimed so
// that first-frame work stays out of the figures, then times repeated steps. The component case
// times the whole world step, while the tween and sequence cases step only their own subsystem.
class Spinner : public ff::Component {
  public:
    void Update() override { angle_ += world().time().deltaTime; }

  private:
    float angle_ = 0.f;
};

class Waiter : public ff::Component {
  public:
    // The wait outlasts the run, so the timed steps meet sequences that are still suspended.
    ff::Sequence Sleep() { co_await ff::Wait{1e9f}; }
};

constexpr int kCount = 10000;
constexpr float kFrame = 1.f / 60;

void BM_ComponentsUpdated(benchmark::State& state) {
    ff::World w;
    for (int i = 0; i < kCount; ++i) {
        w.CreateObject("s")->AddComponent<Spinner>();
    }
    w.Step(kFrame);
    for (auto _ : state) {
        w.Step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ComponentsUpdated)->Unit(benchmark::kMicrosecond);

void BM_TweensStepped(benchmark::State& state) {
    ff::World w;
    for (int i = 0; i < kCount; ++i) {
        auto* o = w.CreateObject("t");
        // Endless loops keep the tweens running; a single one-second move would be over after
        // about 60 frames of kFrame.
        ff::DoMove(o->transform(), {10.f, 0.f, 0.f}, 1.f).SetLoops(-1, ff::LoopType::Yoyo);
    }
    w.Step(kFrame);
    for (auto _ : state) {
        w.tweens().Step(kFrame, kFrame);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_TweensStepped)->Unit(benchmark::kMicrosecond);

void BM_SequencesWaiting(benchmark::State& state) {
    ff::World w;
    for (int i = 0; i < kCount; ++i) {
        auto* c = w.CreateObject("q")->AddComponent<Waiter>();
        c->StartSequence(c->Sleep());
    }
    w.Step(kFrame);
    for (auto _ : state) {
        w.scheduler().Step();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_SequencesWaiting)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
