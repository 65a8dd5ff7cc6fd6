/*
 * Exercises saving, loading and deleting records through real files under a test folder, reading
 * the captured log to see which message each outcome gives. Each test saves through one entry
 * point and then checks the loaded record, the bytes on disk or the log lines. A capture has to be
 * alive before the call whose messages it checks.
 */
#include "core/services/data_saver.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/log_capture.h"
#include "platform/test_data_folder.h"

namespace qm {
namespace {

// The defaulted comparison lets a test match a whole loaded record, inside its optional, against
// the one saved.
struct LogRecord {
    std::string userId;
    std::string deviceName;
    std::int64_t totalAllocatedMemoryLong = 0;
    std::vector<std::string> logInfoList;
    bool operator==(const LogRecord&) const = default;
    // Pairs each JSON key with its member.
    template <class V>
    void fields(V& v) {
        v("userId", userId);
        v("deviceName", deviceName);
        v("totalAllocatedMemoryLong", totalAllocatedMemoryLong);
        v("logInfoList", logInfoList);
    }
};

class DataSaverTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture object for each test, so this member is constructed anew
    // every time.
    platform::TestDataFolder folder;
};

TEST_F(DataSaverTest, SavesAndLoadsBackEqual) {
    // The quotes in the second line must survive JSON escaping both ways.
    const LogRecord record{"42", "bench", 512, {"line one", "line \"two\""}};
    engine::LogCapture log;
    DataSaver::saveData(record, "device_log");
    const auto file = folder.root() / "data" / "device_log.txt";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(log.contains("Saved Data to: "));
    // Expected with backslashes, while the file itself is looked up through std::filesystem.
    EXPECT_TRUE(log.contains("\\data\\device_log.txt"));
    EXPECT_EQ(DataSaver::loadData<LogRecord>("device_log"), record);
    EXPECT_TRUE(log.contains("Loaded Data from: "));

    // Saving under a name in use must replace the old contents.
    DataSaver::saveData(LogRecord{"43", "", 0, {}}, "device_log");
    EXPECT_EQ(DataSaver::loadData<LogRecord>("device_log")->userId, "43");
    EXPECT_TRUE(DataSaver::deleteData("device_log"));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(DataSaverTest, NamesNeverSavedOrFoldersMissing) {
    engine::LogCapture log;
    EXPECT_EQ(DataSaver::loadData<LogRecord>("nothing"), std::nullopt);
    EXPECT_TRUE(log.contains("Directory does not exist"));
    EXPECT_FALSE(DataSaver::deleteData("nothing"));

    // Saving another record creates the folder, so the next lookups fail on the file instead of
    // the directory.
    DataSaver::saveData(LogRecord{}, "other");
    log.clear();
    EXPECT_EQ(DataSaver::loadData<LogRecord>("nothing"), std::nullopt);
    EXPECT_FALSE(DataSaver::deleteData("nothing"));
    // One line from the load and one from the delete.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log.lines()[0], "File does not exist");
    EXPECT_EQ(log.lines()[1], "File does not exist");
}

TEST_F(DataSaverTest, StoresAsciiOnly) {
    DataSaver::saveData(LogRecord{"Ünï", "Щит 🎲", 0, {}}, "ascii");
    std::ifstream in(folder.root() / "data" / "ascii.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    for (unsigned char c : text)
        EXPECT_LT(c, 0x80);
    // Replacement counts characters, not UTF-8 bytes: the two-byte "Ü" and the four-byte die each
    // become one "?".
    const auto loaded = DataSaver::loadData<LogRecord>("ascii");
    EXPECT_EQ(loaded->userId, "?n?");
    EXPECT_EQ(loaded->deviceName, "??? ?");
    EXPECT_NE(text.find("\n    \"deviceName\""), std::string::npos);  // indented
}

TEST_F(DataSaverTest, RefusesNamesThatArePaths) {
    // "x..y" is refused although it climbs nowhere, because ".." is barred anywhere in a name.
    for (const char* name : {"../escape", "a/b", "a\\b", "..", "", ".", "x..y", "line\nbreak"}) {
        engine::LogCapture log;
        DataSaver::saveData(LogRecord{"1", "", 0, {}}, name);
        EXPECT_EQ(DataSaver::loadData<LogRecord>(name), std::nullopt) << name;
        EXPECT_FALSE(DataSaver::deleteData(name)) << name;
        // Save, load and delete each log one line.
        ASSERT_EQ(log.entries().size(), 3u) << name;
        for (const auto& e : log.entries())
            EXPECT_EQ(e.severity, engine::LogSeverity::Error) << e.line;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.root().parent_path() / "escape.txt"));
    // Refusal must come before any folder is created.
    EXPECT_FALSE(std::filesystem::exists(folder.root() / "data"));
}

TEST_F(DataSaverTest, UnreadableFileGivesNoneWithWarnings) {
    for (const char* text : {"{ not json", R"({"totalAllocatedMemoryLong": "many"})", "[1, 2]"}) {
        // Writes raw text past the record mapping, and before the capture starts.
        DataSaver::saveText(text, "broken");
        engine::LogCapture log;
        EXPECT_EQ(DataSaver::loadData<LogRecord>("broken"), std::nullopt) << text;
        EXPECT_TRUE(log.contains("Failed To Load Data from: ")) << text;
        EXPECT_TRUE(log.contains("Error: ")) << text;
    }
}

}  // namespace
}  // namespace qm
