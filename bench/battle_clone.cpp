// Copying a mid-game battle: the direct deep copy against the JSON text round trip, hashing it
// for the battle signature, and reading a full "game" body into a battle. The copy reports its
// heap allocations and their bytes (of one copy, counted apart), the size of a mid-game state in
// memory (beside the definitions a copy shares; arena blocks reused from an earlier copy count).
#include <benchmark/benchmark.h>

#include "battle/flow/battle_signature.h"
#include "battle/rules/state/game_instance_data.h"
#include "battle/rules/testing/sample_battle.h"
#include "core/content/copy_arena.h"
#include "core/content/record_json.h"
#include "engine/allocation_counter.h"

namespace {

using qm::engine::allocation_counter::allocations;
using qm::engine::allocation_counter::bytes;
using qm::engine::allocation_counter::counting;

std::shared_ptr<qm::GameInstance> battle() {
    static const auto sample = [] {
        // The counter's two atomic adds per allocation would be timed with every step: it counts
        // only the one copy that BM_DeepClone measures apart.
        counting = false;
        qm::sample::installContent();
        return qm::sample::midGameBattle();
    }();
    return sample;
}

void BM_DeepClone(benchmark::State& state) {
    const auto source = battle();
    // The first copy also builds the copier's per-type tables, once per program.
    benchmark::DoNotOptimize(source->DeepClone());
    const long allocationsBefore = allocations.load();
    const long bytesBefore = bytes.load() + qm::CopyArena::reusedBytes();
    counting = true;
    benchmark::DoNotOptimize(source->DeepClone());
    counting = false;
    state.counters["allocs_per_copy"] = static_cast<double>(allocations.load() - allocationsBefore);
    state.counters["bytes_per_copy"] =
        static_cast<double>(bytes.load() + qm::CopyArena::reusedBytes() - bytesBefore);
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

// The final-state part of the battle signature, which every simulated battle ends with.
void BM_StateSignature(benchmark::State& state) {
    const auto source = battle();
    for (auto _ : state) {
        qm::BattleSignature signature;
        signature.addFinalState(*source);
        benchmark::DoNotOptimize(signature.value());
    }
}
BENCHMARK(BM_StateSignature)->Unit(benchmark::kMicrosecond);

// The "game" body of the mid-game battle (34 cards in each pile, champions with equipment and
// relics), read and built as a server battle starts.
void BM_FromGameBody(benchmark::State& state) {
    battle();  // the content
    const qm::Json body = qm::sample::gameBody(34);
    for (auto _ : state)
        benchmark::DoNotOptimize(qm::GameInstance::FromGameBody(body));
}
BENCHMARK(BM_FromGameBody)->Unit(benchmark::kMicrosecond);

}  // namespace
