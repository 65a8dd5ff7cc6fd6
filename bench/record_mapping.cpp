// Reading, writing and copying a generated content set of 3,000 allies with abilities through the
// record mapping, against the JSON library's own parse of the same text.
#include <benchmark/benchmark.h>

#include <random>

#include "core/content/ability.h"
#include "core/content/ally.h"
#include "core/content/record_json.h"
#include "core/content/record_mapping.h"

namespace qm::bench {

// The fixed seed gives the same content in each run, so times can be compared between runs. The
// numbers come from the generator by remainder and not from a standard distribution, whose results
// differ between libraries.
std::string makeContent() {
    std::mt19937 rng(7);
    // Gives 0 to n - 1. So pick(3) is non-zero two times in three, and about two thirds of the
    // cards get "Flight".
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    Json list = Json::array();
    for (int i = 0; i < 3000; ++i) {
        Json card = {{"idString", "card_" + std::to_string(i)},
                     {"name", "Card Number " + std::to_string(i)},
                     {"nameKey", "card_name_" + std::to_string(i)},
                     {"descriptionKey", "card_desc_" + std::to_string(i)},
                     {"rarity", "RARE"},
                     {"specification", pick(3) ? "Flight" : "Vast Sentry"},
                     {"mana", pick(10)},
                     {"health", pick(30)},
                     {"strength", pick(12)},
                     {"craftingCost", {{"CraftingEssence", 100 + pick(400)}}},
                     {"cardType", "ALLY"},
                     {"abilities", Json::array()}};
        // One or two, as pick(2) is 0 or 1: about 4,500 abilities over the 3,000 cards.
        const int abilities = 1 + pick(2);
        for (int a = 0; a < abilities; ++a) {
            // The numbers 98 and 57 bound the values cast to the two enums, so they must not go
            // past the last enumerator of either. The execution time is written with its type name
            // in front, the template name without.
            card["abilities"].push_back(
                {{"name", "ability_" + std::to_string(i) + "_" + std::to_string(a)},
                 {"descriptionKey", "ability_desc_" + std::to_string(pick(500))},
                 {"descriptionParam", {std::to_string(pick(9)), std::to_string(pick(9))}},
                 {"templateName",
                  std::string(enumName(static_cast<AbilityTemplateName>(pick(98))))},
                 {"executionTime",
                  "ExecutionTime." + std::string(enumName(static_cast<ExecutionTime>(pick(57))))},
                 {"duration", pick(3)},
                 {"costFrom", pick(5)},
                 {"costTo", pick(9)},
                 {"target",
                  {{"objects", {"ALLY", "CHAMPION"}},
                   {"affiliation", "ENEMY"},
                   {"targetArea", "SINGLE"}}}});
        }
        list.push_back(std::move(card));
    }
    return list.dump();
}

// Built on the first call and kept, so every benchmark here works on the same text.
const std::string& content() {
    static const std::string text = makeContent();
    return text;
}

// The yardstick for ReadThroughMapping: the same text read into a plain Json tree. Both count the
// same bytes, so their throughputs compare directly.
void ParseOnly(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(content()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content().size()));
}
BENCHMARK(ParseOnly)->Unit(benchmark::kMillisecond);

void ReadThroughMapping(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(readRecordList<Ally>("Ally", content()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content().size()));
    state.counters["bytes"] = static_cast<double>(content().size());
}
BENCHMARK(ReadThroughMapping)->Unit(benchmark::kMillisecond);

void WriteThroughMapping(benchmark::State& state) {
    // Read before the loop, so only the writing is timed.
    const auto list = readRecordList<Ally>("Ally", content());
    for (auto _ : state)
        benchmark::DoNotOptimize(toJsonText(*list));
}
BENCHMARK(WriteThroughMapping)->Unit(benchmark::kMillisecond);

// One iteration clones the ability lists of all 3,000 cards, so the time is for the whole set and
// not for one card.
void CloneAbilities(benchmark::State& state) {
    const auto list = readRecordList<Ally>("Ally", content());
    for (auto _ : state)
        for (const auto& card : *list)
            benchmark::DoNotOptimize(cloneRecord(card->abilities));
}
BENCHMARK(CloneAbilities)->Unit(benchmark::kMillisecond);

}  // namespace qm::bench
