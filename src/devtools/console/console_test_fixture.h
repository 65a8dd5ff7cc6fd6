#pragma once
// The console on a fresh engine: the sample content's battle configurations and a training
// record behind the content reader, an in-memory preference store, and the console's services
// recorded in `calls` ("open MARKET_PACK", "main transitioning", "close", ...). The log is
// captured; QM_LOG_DEBUG is set for the debug answers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/content/json_table_source.h"
#include "core/content/json_tools.h"
#include "core/services/data_store.h"
#include "core/services/user_prefs.h"
#include "devtools/console/command_line.h"
#include "devtools/console/console_services.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"
#include "platform/preference_store.h"
#include "shell/view_type.h"

namespace qm::consoletest {

inline std::string sampleContent(const std::string& list) {
    // Appended one by one: g++ 12 warns wrongly about the chained form once it is inlined.
    std::string path(QM_SOURCE_DIR);
    path.append("/content/").append(list).append(".json");
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("QM_LOG_DEBUG", "1", 1);
        prefs = new platform::MemoryPreferenceStore;
        previousStore = platform::PreferenceStore::setInstance(
            std::unique_ptr<platform::PreferenceStore>(prefs));
        UserPrefs::init("");
        DataStore::session().clear();
        JsonTools::resetForTests();
        content = std::make_shared<JsonTableSource>();
        content->texts["BattleConfig"] = sampleContent("BattleConfig");
        content->texts["Train"] = R"([{"trainId": 5}])";
        JsonTools::setEntrySource(content);
        CommandLine::resetForTests();
        ConsoleServices::restoreDefaults();
        ConsoleServices& s = ConsoleServices::current();
        s.goToDialog = [this](ViewType v) { note("open " + std::string(viewTypeName(v))); };
        s.goToMainAndRemoveAll = [this](bool t) {
            note(t ? "main transitioning" : "main");
        };
        s.hasMenuManager = [this] { return menuManager; };
        s.closeWindow = [this] { note("close"); };
        s.resetGame = [this] { note("reset"); };
    }
    void TearDown() override {
        ConsoleServices::restoreDefaults();
        CommandLine::resetForTests();
        JsonTools::resetForTests();
        DataStore::session().clear();
        platform::PreferenceStore::setInstance(std::move(previousStore));
        ::unsetenv("QM_LOG_DEBUG");
    }

    void note(std::string line) { calls.push_back(std::move(line)); }
    // The log lines after the echo of the last line run.
    std::vector<std::string> answer() const {
        const auto lines = log.lines();
        std::vector<std::string> out;
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            if (it->rfind("execute command: ", 0) == 0)
                break;
            out.insert(out.begin(), *it);
        }
        return out;
    }
    // Runs the line; true when the window stayed open.
    bool run(const std::string& line) {
        calls.clear();
        CommandLine::executeCommand(line);
        for (const auto& call : calls)
            if (call == "close")
                return false;
        return true;
    }

    engine::testing::TestWorld world;
    engine::LogCapture log;
    platform::MemoryPreferenceStore* prefs = nullptr;
    std::unique_ptr<platform::PreferenceStore> previousStore;
    std::shared_ptr<JsonTableSource> content;
    std::vector<std::string> calls;
    bool menuManager = true;
};

}  // namespace qm::consoletest
