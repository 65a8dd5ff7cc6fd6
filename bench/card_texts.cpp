// Rendering every sample card's rules text, as each card view does: getSatinizedText over the
// repository's content with its English tables, the texts' cache warm and cold.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/content/ally.h"
#include "core/content/champion.h"
#include "core/content/json_table_source.h"
#include "core/content/json_tools.h"
#include "core/content/spell.h"
#include "core/services/data_store.h"
#include "core/text/text_environment.h"
#include "core/text/text_manager.h"

namespace {

// A file that cannot be opened yields an empty string rather than an error, since the stream then
// has nothing to copy. Binary mode keeps the bytes exactly as they are on disk.
std::string readContent(const std::string& file) {
    std::ifstream in(std::filesystem::path(QM_SOURCE_DIR) / "content" / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct SampleCards {
    std::vector<std::shared_ptr<qm::Card>> cards;

    // The global entry source and the archive hook are both installed first, because the
    // translation load and the getList calls after them draw on that global state.
    SampleCards() {
        auto source = std::make_shared<qm::JsonTableSource>();
        for (const char* list : {"Ally", "Spell", "Champion", "Keyword"})
            source->texts[list] = readContent(std::string(list) + ".json");
        qm::JsonTools::setEntrySource(source);
        const std::string english = readContent("English.json");
        // The lambda captures the English table by value: it is stored in a static member and
        // outlives this constructor's local string.
        qm::TextEnvironment::archiveEntry =
            [english](const std::string& name) -> std::optional<std::string> {
            if (name == "English")
                return english;
            // Every table name other than "English" is answered with nullopt, so the sample cards
            // render with English texts only.
            return std::nullopt;
        };
        qm::TextManager::loadTranslation(qm::LoadFrom::Remote);
        for (const auto& ally : *qm::JsonTools::getList<qm::Ally>())
            cards.push_back(ally);
        for (const auto& spell : *qm::JsonTools::getList<qm::Spell>())
            cards.push_back(spell);
        for (const auto& champion : *qm::JsonTools::getList<qm::Champion>())
            cards.push_back(champion);
    }
};

// Built on the first call and kept for the rest of the process, so both benchmarks render the same
// card objects. The library may run a benchmark function several times while it settles on an
// iteration count, and the content is still read only once.
SampleCards& sample() {
    static SampleCards s;
    return s;
}

void BM_SatinizedText_SampleCards(benchmark::State& state) {
    auto& s = sample();
    for (auto _ : state)
        for (const auto& card : s.cards)
            benchmark::DoNotOptimize(card->getSatinizedText());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.cards.size()));
    state.counters["cards"] = static_cast<double>(s.cards.size());
    // The sizes are summed in a separate pass after the timed loop, so the counting adds nothing
    // to the measured time.
    std::size_t characters = 0;
    for (const auto& card : s.cards)
        characters += card->getSatinizedText().size();
    state.counters["text_bytes"] = static_cast<double>(characters);
}
BENCHMARK(BM_SatinizedText_SampleCards)->Unit(benchmark::kMicrosecond);

// After a language switch every rendered form is dropped: the first render of each text again.
void BM_SatinizedText_SampleCardsAfterReload(benchmark::State& state) {
    auto& s = sample();
    for (auto _ : state) {
        state.PauseTiming();
        // The reload runs with the timer paused, so the result holds the renders alone. The cards
        // themselves are kept; only the translation is loaded again.
        qm::TextManager::loadTranslation(qm::LoadFrom::Remote);
        state.ResumeTiming();
        for (const auto& card : s.cards)
            benchmark::DoNotOptimize(card->getSatinizedText());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.cards.size()));
}
BENCHMARK(BM_SatinizedText_SampleCardsAfterReload)->Unit(benchmark::kMicrosecond);

}  // namespace
