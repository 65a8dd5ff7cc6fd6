#pragma once
// Shared by the fuzz harnesses: an engine, the sample content served to the record lists, a quiet
// log, and the one way a harness reports a broken invariant (a message, then abort, which libFuzzer
// keeps as a crash with its input).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "core/content/json_table_source.h"
#include "core/content/json_tools.h"
#include "core/content/jsons_server_loader.h"
#include "engine/engine.h"
#include "engine/log_console.h"

namespace qm::fuzz {

// One engine on a manual clock for the whole run: readers that stamp times ask it.
inline void startEngine() {
    static engine::Engine* const engine = new engine::Engine();
    engine->useManualClock();
}

// What every harness starts with: the engine, and a log sink that drops every line (a harness
// reads what it needs through its own sink).
inline void setUp() {
    startEngine();
    engine::setLogSink([](engine::LogSeverity, std::string_view) {});
}

// Serves the sample content folder (QM_SOURCE_DIR/content) to the record lists, keyed and decoded
// as the archive's entries are.
inline void installSampleContent() {
    JsonTableSource::Table table;
    const std::filesystem::path folder = std::filesystem::path(QM_SOURCE_DIR) / "content";
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (!file.is_regular_file() || file.path().extension() != ".json")
            continue;
        std::ifstream in(file.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        table.insert_or_assign(JsonsServerLoader::entryKey(file.path().filename().string()),
                               JsonsServerLoader::decodeUtf8(text.str()));
    }
    JsonTools::setEntrySource(std::make_shared<JsonTableSource>(std::move(table)));
}

[[noreturn]] inline void fail(std::string_view what, std::string_view detail) {
    std::fprintf(stderr, "fuzz invariant broken: %.*s\n%.*s\n", static_cast<int>(what.size()),
                 what.data(), static_cast<int>(detail.size()), detail.data());
    std::abort();
}

}  // namespace qm::fuzz
