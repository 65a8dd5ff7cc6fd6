// The log recorder: what it keeps while active, the file it writes and the limit it keeps to.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <regex>

#include "core/services/data_store.h"
#include "core/user/user.h"
#include "devtools/diagnostics/log_saver_and_sender.h"
#include "devtools/overlays/memory_stats.h"
#include "engine/game_object.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"
#include "platform/data_folder.h"
#include "platform/test_data_folder.h"

namespace qm {
namespace {

// Puts a recorder on a session object, logs through the engine and parses the JSON file that
// results. The session's DataStore and MemoryStats::source are static state shared with other
// tests, so they are set before each test and cleared after it. The fixed memory figures make the
// saved numbers predictable, and the recorder listens from SetUp() on, so each line a test logs
// counts.
class LogSaverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DataStore::session().clear();
        MemoryStats::source = [] {
            // The 7 extra bytes show that the saved figure is cut to whole units of 1048576 bytes:
            // 5242887 becomes 5.
            return MemoryFigures{.allocatedBytes = 5 * 1048576 + 7, .systemMemoryMB = 4096};
        };
        saver = world.engine.createObject("Session")->addComponent<LogSaverAndSender>();
    }
    void TearDown() override {
        MemoryStats::source = nullptr;
        DataStore::session().clear();
    }
    // A missing file gives a null value and unreadable text a discarded one, without an exception,
    // so is_object() fails in the test instead.
    nlohmann::json saved(const std::string& name) const {
        const auto text = platform::DataFolder::readFile("data/" + name + ".txt");
        return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    }

    engine::testing::TestWorld world;
    platform::TestDataFolder folder;
    engine::LogCapture log;
    LogSaverAndSender* saver = nullptr;
};

TEST_F(LogSaverTest, TheSavedFileHoldsTheDeviceAndEveryLineWhileActive) {
    auto user = std::make_shared<User>();
    // The id does not fit in 32 bits, so a narrowing on the way to the saved text would show.
    user->id = 1234567890123;
    DataStore::session().UpdateOrAddData(user);
    engine::writeLog(engine::LogSeverity::Warning, "first");
    // Going inactive removes the listener but keeps the list: "first" survives, and the line
    // logged in between is missing from the file.
    saver->gameObject().setActive(false);
    engine::writeLog(engine::LogSeverity::Log, "while inactive");
    saver->gameObject().setActive(true);
    engine::writeException("boom", "at frame 3");
    EXPECT_TRUE(saver == LogSaverAndSender::instance.get());
    saver->saveLog("session-log");

    const nlohmann::json file = saved("session-log");
    ASSERT_TRUE(file.is_object()) << "indented JSON in data/session-log.txt";
    EXPECT_EQ(file["userId"], "1234567890123");
    EXPECT_EQ(file["totalAllocatedMemoryLong"], 5);
    EXPECT_EQ(file["systemMemorySize"], "4096");
    for (const char* key : {"deviceName", "deviceModel", "deviceType"})
        EXPECT_TRUE(file[key].is_string()) << key;
    const nlohmann::json& list = file["logInfoList"];
    ASSERT_EQ(list.size(), 3u) << "the two lines and the save's own";
    EXPECT_EQ(list[0]["condition"], "first");
    EXPECT_EQ(list[0]["type"], "Warning");
    EXPECT_EQ(list[1]["condition"], "boom");
    EXPECT_EQ(list[1]["stackTrace"], "at frame 3");
    EXPECT_EQ(list[1]["type"], "Exception");
    const std::regex format(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)");
    EXPECT_TRUE(std::regex_match(list[0]["dateTime"].get<std::string>(), format))
        << list[0]["dateTime"];
    EXPECT_EQ(list[2]["condition"], "save log");
    EXPECT_TRUE(log.contains("Saved Data to: "));
}

TEST_F(LogSaverTest, OnlyTheLastEntriesAreKeptAndTheDroppedOnesCounted) {
    for (std::size_t i = 0; i < LogSaverAndSender::kMaxEntries + 3; ++i)
        engine::writeLog(engine::LogSeverity::Log, "line " + std::to_string(i));
    EXPECT_EQ(saver->dropped(), 3u);
    const auto info = saver->logs();
    ASSERT_EQ(info.logInfoList.size(), LogSaverAndSender::kMaxEntries + 1);
    EXPECT_EQ(info.logInfoList[0].condition, "3 earlier log entries dropped");
    EXPECT_EQ(info.logInfoList[1].condition, "line 3");
    EXPECT_EQ(info.logInfoList.back().condition,
              "line " + std::to_string(LogSaverAndSender::kMaxEntries + 2));
}

TEST_F(LogSaverTest, ANameThatIsAPathIsRefusedAndNothingIsWrittenOutside) {
    for (const char* name : {"../escape", "a/b", ".."}) {
        SCOPED_TRACE(name);
        saver->saveLog(name);
        // Joined unchecked to the data folder, "../escape" would land here, one level up, and
        // "a/b" would need the folder looked for next.
        EXPECT_FALSE(std::filesystem::exists(folder.root() / "escape.txt"));
        EXPECT_FALSE(std::filesystem::exists(folder.root() / "data" / "a"));
    }
}

TEST_F(LogSaverTest, TheNameGivenForQuitIsSavedAtQuit) {
    saver->saveAtQuitName = "at-quit";
    engine::writeLog(engine::LogSeverity::Log, "last words");
    saver->onApplicationQuit();
    const nlohmann::json list = saved("at-quit")["logInfoList"];
    ASSERT_GE(list.size(), 2u);
    // The last entry is the save's own "save log" line, so the test's line is the one before it.
    EXPECT_EQ(list[list.size() - 2]["condition"], "last words");
    const auto before = list.size();
    engine::Object::destroy(&saver->gameObject());
    world.engine.frame();
    // A second save would add another "save log" entry and make the list longer, so an equal size
    // shows that destroying the object wrote nothing.
    EXPECT_EQ(saved("at-quit")["logInfoList"].size(), before) << "saved once only";
}

}  // namespace
}  // namespace qm
