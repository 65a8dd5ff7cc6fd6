// Unpacking of the content archive: the worker's whole road from zip bytes to the entry table.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/content/jsons_server_loader.h"
#include "platform/zip_archive.h"

namespace {

// Record lists shaped like the content: arrays of objects with ids, names, numbers and texts.
std::vector<qm::platform::ZipEntry> contentLists(std::size_t lists, std::size_t recordsPerList) {
    std::vector<qm::platform::ZipEntry> entries;
    for (std::size_t l = 0; l < lists; ++l) {
        std::string text = "[";
        for (std::size_t r = 0; r < recordsPerList; ++r) {
            if (r) text += ',';
            const std::string id = std::to_string(l) + "_" + std::to_string(r);
            text += R"({"idString":"card_)" + id + R"(","name":"Card )" + id +
                    R"(","mana":)" + std::to_string(r % 10) + R"(,"strength":)" + std::to_string(r % 7) +
                    R"(,"health":)" + std::to_string(r % 9 + 1) +
                    R"(,"rarity":"COMMON","descriptionKey":"card_desc_)" + id +
                    R"(","abilities":[{"template":"DealDamage","value":"2","executionTime":"ON_PLAY"}]})";
        }
        text += "]";
        entries.push_back({"List" + std::to_string(l) + ".json", std::move(text)});
    }
    return entries;
}

std::size_t unpackedSize(const std::vector<qm::platform::ZipEntry>& entries) {
    std::size_t total = 0;
    for (const auto& e : entries) total += e.data.size();
    return total;
}

void unzip(benchmark::State& state, std::size_t lists, std::size_t records) {
    const auto entries = contentLists(lists, records);
    const std::string zip = qm::platform::buildZip(entries);
    for (auto _ : state) benchmark::DoNotOptimize(qm::JsonsServerLoader::unzipJsons(zip));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * unpackedSize(entries)));
    state.counters["unpacked_bytes"] = static_cast<double>(unpackedSize(entries));
    state.counters["zip_bytes"] = static_cast<double>(zip.size());
    state.counters["entries"] = static_cast<double>(entries.size());
}

void BM_UnzipJsons_Large(benchmark::State& state) { unzip(state, 38, 640); }   // about 5 MB
void BM_UnzipJsons_Small(benchmark::State& state) { unzip(state, 4, 20); }     // about 20 KB
BENCHMARK(BM_UnzipJsons_Large)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnzipJsons_Small)->Unit(benchmark::kMicrosecond);

// The UTF-8 check alone, on valid text (the usual case: the text is kept as it is).
void BM_DecodeUtf8_5MB(benchmark::State& state) {
    std::string text;
    for (const auto& e : contentLists(38, 640)) text += e.data;
    for (auto _ : state) benchmark::DoNotOptimize(qm::JsonsServerLoader::decodeUtf8(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecodeUtf8_5MB)->Unit(benchmark::kMillisecond);

}  // namespace
