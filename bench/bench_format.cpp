// Cost of the HUD amount and countdown texts, redrawn on every wallet change.
#include "game/core/CurrencyManager.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

// Amounts across the ranges the HUD shows: plain, K, M, B and a far suffix.
constexpr std::array<double, 8> kAmounts = {42.0,       999.5,        1500.0, 99960.0,
                                            12345678.0, 2500000000.0, 3.5e17, 7.25e40};

void BM_Convert(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::CurrencyManager::Convert(kAmounts[i]));
        i = (i + 1) % kAmounts.size();
    }
}
BENCHMARK(BM_Convert);

void BM_ConvertTime(benchmark::State& state) {
    int second = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::CurrencyManager::ConvertTime(second));
        second = (second + 7919) % 200000;
    }
}
BENCHMARK(BM_ConvertTime);

}  // namespace

BENCHMARK_MAIN();
