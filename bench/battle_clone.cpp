// Copying a mid-game battle: the direct deep copy against the JSON text round trip.
#include <benchmark/benchmark.h>

#include "battle/rules/testing/sample_battle.h"

namespace {

std::shared_ptr<qm::GameInstance> battle() {
    static const auto sample = [] {
        qm::sample::installContent();
        return qm::sample::midGameBattle();
    }();
    return sample;
}

void BM_DeepClone(benchmark::State& state) {
    const auto source = battle();
    for (auto _ : state)
        benchmark::DoNotOptimize(source->DeepClone());
}
BENCHMARK(BM_DeepClone)->Unit(benchmark::kMicrosecond);

void BM_JsonTextRoundTrip(benchmark::State& state) {
    const auto source = battle();
    for (auto _ : state) {
        const std::string text = qm::toJsonText(*source);
        benchmark::DoNotOptimize(qm::GameInstance::FromJson(qm::Json::parse(text)));
    }
}
BENCHMARK(BM_JsonTextRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_JsonTreeRoundTrip(benchmark::State& state) {
    const auto source = battle();
    for (auto _ : state)
        benchmark::DoNotOptimize(qm::GameInstance::FromJson(qm::toJson(*source)));
}
BENCHMARK(BM_JsonTreeRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
