// The game bus: one post reaching ten listeners.
#include "engine/core/World.h"
#include "game/core/EventDispatcher.h"

#include <benchmark/benchmark.h>

namespace {

// Ten components in one world bind the same handler to one event, and the timed loop posts that
// event with nothing else in it; creating the objects and registering the callbacks happen before
// timing starts.
class Listener : public ff::Component {
  public:
    int heard = 0;
    void OnEvent() { ++heard; }
};

void BM_PostEventTenListeners(benchmark::State& state) {
    ff::World w;
    auto& bus = game::EventDispatcher::Instance(w);
    for (int i = 0; i < 10; ++i) {
        auto* l = w.CreateObject("l")->AddComponent<Listener>();
        bus.RegisterListener(
            game::Callback<game::EventID::OnUpdateGem>::Bind(l, &Listener::OnEvent));
    }
    for (auto _ : state) {
        bus.PostEvent<game::EventID::OnUpdateGem>();
    }
}
BENCHMARK(BM_PostEventTenListeners);

}  // namespace

BENCHMARK_MAIN();
