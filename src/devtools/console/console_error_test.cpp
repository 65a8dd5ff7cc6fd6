// "errordemo" through the error manager's popups, and "clear prefs" on the real preference file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/services/user_prefs.h"
#include "devtools/console/command_line.h"
#include "devtools/console/console_services.h"
#include "net/error_test_support.h"
#include "platform/data_folder.h"
#include "platform/test_data_folder.h"

namespace qm {
namespace {

// The console's services are one process-wide table, so the fixture changes a single entry before
// each test and puts the whole table back afterwards.
class ConsoleErrorTest : public testing::ErrorTest {
  protected:
    void SetUp() override {
        ErrorTest::SetUp();
        // Closing is replaced by nothing, so a command that closes the window does not reach the
        // device console.
        ConsoleServices::current().closeWindow = [] {};
    }
    void TearDown() override {
        ConsoleServices::restoreDefaults();
        ErrorTest::TearDown();
    }
};

TEST_F(ConsoleErrorTest, ErrorDemoShowsTheErrorPopupOfItsCode) {
    CommandLine::executeCommand("errordemo");
    // Must hold before going on, because the buttons are read through this pointer below.
    ASSERT_TRUE(popups->error());
    EXPECT_NE(popups->details().find("Error Description bla Error Details bla bla bla"),
              std::string::npos)
        << popups->details();
    // The name is looked up from the number, so the test fixes code 10005 and not the spelling of
    // its name.
    EXPECT_NE(popups->details().find(errorCodeName(static_cast<ErrorCodes>(10005))),
              std::string::npos);
    std::vector<std::string> labels;
    for (const auto& b : popups->error()->buttons)
        labels.push_back(b.label.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"OK"})) << "its action is to continue";
}

TEST(ConsolePreferenceFile, ClearPrefsEmptiesTheStoredFile) {
    platform::TestDataFolder folder;
    auto previous = platform::PreferenceStore::setInstance(
        std::make_unique<platform::JsonPreferenceStore>());
    UserPrefs::init("");
    UserPrefs::SetInt("KEY_SAVE_EMAIL", 1);
    UserPrefs::SetString("CampaignSelected", "c1");
    UserPrefs::Save();
    const auto read = [] {
        // A missing file reads as null and malformed text as a discarded value, since exceptions
        // are turned off.
        const auto text = platform::DataFolder::readFile("preferences.json");
        return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    };
    // Two stored keys first, so that finding none later is the command's doing.
    ASSERT_EQ(read().size(), 2u);
    ConsoleServices::current().closeWindow = [] {};
    CommandLine::executeCommand("Clear Prefs");
    // Null also counts as empty(), so this check is what tells an emptied file from a missing one.
    EXPECT_TRUE(read().is_object());
    EXPECT_TRUE(read().empty()) << read().dump();
    ConsoleServices::restoreDefaults();
    platform::PreferenceStore::setInstance(std::move(previous));
}

}  // namespace
}  // namespace qm
