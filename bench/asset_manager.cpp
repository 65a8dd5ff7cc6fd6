// The asset manager's registry:
// - a request for a name that is loaded, among 10,000 entries: answered inside the call; the aim
//   is at most 1 microsecond (median) and no allocation beyond the callback the caller made
//   (its "allocations" counter, per request, must read 0);
// - releaseAssetExcludingLabels over 10,000 entries, a quarter kept; the aim is at most 5 ms.
//   The entries hold no catalogue loads, so this is the registry's own work.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/allocation_counter.h"
#include "engine/assets/asset.h"
#include "engine/engine.h"
#include "shell/asset_manager.h"

namespace {
using namespace qm;

constexpr int kEntries = 10'000;
const std::vector<std::string> kTags{"menusAndBattle", "dialog", "battle", "audio"};

std::vector<std::string> fill() {
    AssetManager::reset();
    std::vector<std::string> names;
    names.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        names.push_back("asset_" + std::to_string(i));
        auto entry = AssetManager::addAssetLoad(names.back(), kTags[i % kTags.size()], true, {});
        entry->loaded = true;
        entry->kind = engine::AssetKind::Text;
        entry->asset = std::make_shared<engine::TextAsset>(names.back(), "x");
    }
    return names;
}

void BM_RequestForALoadedName(benchmark::State& state) {
    engine::Engine engine;
    const auto names = fill();
    int answered = 0;
    const AssetManager::OnLoaded onComplete = [&answered](const AssetManager::Entry&) { ++answered; };
    std::size_t i = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = engine::allocation_counter::allocations.load();
        auto entry = AssetManager::loadAssetAsync(names[i], engine::AssetKind::Text, onComplete);
        allocations += engine::allocation_counter::allocations.load() - before;
        benchmark::DoNotOptimize(entry);
        i = (i + 7919) % names.size();
    }
    if (answered != static_cast<int>(state.iterations()))
        state.SkipWithError("a request was not answered inside its call");
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    AssetManager::reset();
}
BENCHMARK(BM_RequestForALoadedName);

void BM_ReleaseExcludingLabelsOver10000Entries(benchmark::State& state) {
    engine::Engine engine;
    const std::vector<std::string> keep{"menusAndBattle", "menusAndBattleTemplate"};
    for (auto _ : state) {
        state.PauseTiming();
        fill();
        state.ResumeTiming();
        AssetManager::releaseAssetExcludingLabels(keep);
    }
    if (AssetManager::registeredCount() != kEntries / kTags.size())
        state.SkipWithError("the kept quarter is not what is left");
    AssetManager::reset();
}
BENCHMARK(BM_ReleaseExcludingLabelsOver10000Entries)->Unit(benchmark::kMillisecond);

}  // namespace
