// The content archive's road: unpacking from zip bytes to the entry table, and then the whole
// road on to every record list parsed and mapped.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/content/content_list_registry.h"
#include "core/content/json_table_source.h"
#include "core/content/jsons_server_loader.h"
#include "core/services/data_store.h"
#include "platform/zip_archive.h"

namespace {

// Record lists shaped like the content: arrays of objects with ids, names, numbers and texts.
std::vector<qm::platform::ZipEntry> contentLists(std::size_t lists, std::size_t recordsPerList) {
    // Everything is derived from the two indexes, so the same arguments always give the same
    // bytes. Record 15 of list 2 has the id "card_2_15", mana 5, strength 1 and health 7; health
    // is never below 1.
    std::vector<qm::platform::ZipEntry> entries;
    for (std::size_t l = 0; l < lists; ++l) {
        std::string text = "[";
        for (std::size_t r = 0; r < recordsPerList; ++r) {
            // The comma goes before each record but the first, which keeps the array valid JSON,
            // also when there are no records at all.
            if (r)
                text += ',';
            const std::string id = std::to_string(l) + "_" + std::to_string(r);
            text +=
                R"({"idString":"card_)" + id + R"(","name":"Card )" + id + R"(","mana":)" +
                std::to_string(r % 10) + R"(,"strength":)" + std::to_string(r % 7) +
                R"(,"health":)" + std::to_string(r % 9 + 1) +
                R"(,"rarity":"COMMON","descriptionKey":"card_desc_)" + id +
                R"(","abilities":[{"template":"DealDamage","value":"2","executionTime":"ON_PLAY"}]})";
        }
        text += "]";
        // The text can be moved out because each list begins a new string.
        entries.push_back({"List" + std::to_string(l) + ".json", std::move(text)});
    }
    return entries;
}

// Adds up the contents only; entry names and the archive's own overhead are not included.
std::size_t unpackedSize(const std::vector<qm::platform::ZipEntry>& entries) {
    std::size_t total = 0;
    for (const auto& e : entries)
        total += e.data.size();
    return total;
}

// The archive is built once before the loop, so compression is not timed, and each iteration
// unpacks the same bytes into a new table.
void unzip(benchmark::State& state, std::size_t lists, std::size_t records) {
    const auto entries = contentLists(lists, records);
    const std::string zip = qm::platform::buildZip(entries);
    for (auto _ : state)
        benchmark::DoNotOptimize(qm::JsonsServerLoader::unzipJsons(zip));
    // Throughput is given in unpacked bytes, so it does not shift just because the same content
    // compresses better or worse.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * unpackedSize(entries)));
    state.counters["unpacked_bytes"] = static_cast<double>(unpackedSize(entries));
    state.counters["zip_bytes"] = static_cast<double>(zip.size());
    state.counters["entries"] = static_cast<double>(entries.size());
}

void BM_UnzipJsons_Large(benchmark::State& state) {
    // 38 lists of 640 records make 24,320 records, a little over 200 bytes each.
    unzip(state, 38, 640);
}  // about 5 MB
void BM_UnzipJsons_Small(benchmark::State& state) {
    unzip(state, 4, 20);
}  // about 20 KB
BENCHMARK(BM_UnzipJsons_Large)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnzipJsons_Small)->Unit(benchmark::kMicrosecond);

// The UTF-8 check alone, on valid text (the usual case: the text is kept as it is).
void BM_DecodeUtf8_5MB(benchmark::State& state) {
    std::string text;
    // The lists are simply joined end to end, so the result is not one JSON document; that does no
    // harm, as only the decoder reads it. The generated text is pure ASCII, so the figure covers
    // single-byte characters only.
    for (const auto& e : contentLists(38, 640))
        text += e.data;
    for (auto _ : state)
        benchmark::DoNotOptimize(qm::JsonsServerLoader::decodeUtf8(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecodeUtf8_5MB)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Reads the whole content directory into memory, so the disk is not touched in the timed loop. The
// order of the entries is whatever the directory iteration gives, and a missing directory throws.
std::vector<qm::platform::ZipEntry> sampleContent() {
    std::vector<qm::platform::ZipEntry> entries;
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(QM_SOURCE_DIR) / "content")) {
        if (file.path().extension() != ".json")
            continue;
        std::ifstream in(file.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // The name keeps its extension, and grownContent compares against names in this form, such
        // as "Ally.json".
        entries.push_back({file.path().filename().string(), text.str()});
    }
    return entries;
}

// Sample allies repeated under new ids until the lists reach about `targetBytes`.
std::vector<qm::platform::ZipEntry> grownContent(std::size_t targetBytes) {
    // Only the ally and spell lists grow; the other entries pass through as they were read.
    auto entries = sampleContent();
    for (auto& entry : entries) {
        if (entry.name != "Ally.json" && entry.name != "Spell.json")
            continue;
        const auto records = qm::Json::parse(entry.data);
        qm::Json grown = qm::Json::array();
        // Each of the two lists grows to half the target, 2,621,440 bytes for 5 MB. The size is
        // checked only between full rounds of copies, so a list can overshoot by up to one round.
        for (int copy = 0; grown.dump().size() < targetBytes / 2; ++copy)
            for (auto record : records) {
                // The loop variable is a copy, so the suffix is always added to the original id:
                // "x" becomes "x_0", then "x_1", not "x_0_1". This keeps the ids of different
                // rounds apart.
                record["idString"] = record.value("idString", "") + "_" + std::to_string(copy);
                grown.push_back(std::move(record));
            }
        entry.data = grown.dump();
    }
    return entries;
}

// Unzip, then parse and map every list the client knows, as the first getList of each does.
void wholeRoad(benchmark::State& state, const std::vector<qm::platform::ZipEntry>& entries) {
    // Must come before the loop, which walks the registry to find the lists to map.
    qm::registerContentLists();
    const std::string zip = qm::platform::buildZip(entries);
    std::size_t records = 0;
    for (auto _ : state) {
        auto source = std::make_shared<qm::JsonTableSource>(qm::JsonsServerLoader::unzipJsons(zip));
        qm::JsonTools::setEntrySource(source);
        // The session store is emptied in each iteration, so no list kept there by the previous
        // one can spare this one its parsing and mapping.
        qm::DataStore::session().clear();
        // Reset in each iteration, so the counter reports the records of one pass and not the sum
        // over all of them.
        records = 0;
        // Registered types without an entry in the archive are skipped, and a count that comes
        // back empty adds zero.
        for (const auto* type : qm::ContentListRegistry::all())
            if (source->texts.contains(type->name))
                records += type->count().value_or(0);
    }
    // Both the entry source and the session store are global, so they are cleared to leave nothing
    // behind for the next benchmark.
    qm::JsonTools::setEntrySource(nullptr);
    qm::DataStore::session().clear();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * unpackedSize(entries)));
    state.counters["unpacked_bytes"] = static_cast<double>(unpackedSize(entries));
    state.counters["records"] = static_cast<double>(records);
}

void BM_WholeRoad_SampleContent(benchmark::State& state) {
    // The content is read before wholeRoad starts, so neither disk access nor the building of the
    // zip is timed.
    wholeRoad(state, sampleContent());
}
void BM_WholeRoad_Grown5MB(benchmark::State& state) {
    // The shift gives 5 x 1,048,576 = 5,242,880 bytes, shared equally by the two grown lists; the
    // other lists come on top of that.
    wholeRoad(state, grownContent(5u << 20));
}
BENCHMARK(BM_WholeRoad_SampleContent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRoad_Grown5MB)->Unit(benchmark::kMillisecond);

}  // namespace
