// The device console: its log view, its input line and its window, opened by the session's
// Left Control + K hook and closed by the console's words.
#include <gtest/gtest.h>

#include "devtools/console/command_line.h"
#include "devtools/console/console_services.h"
#include "devtools/console/device_console.h"
#include "engine/game_object.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace qm {
namespace {

// Each test drives a live console in a test world: it opens the window, acts through submit(), the
// log or the input field, and reads back the window's state and text. ConsoleServices is reset
// before and after each test, since its settings outlive a single console. The console object is
// destroyed in TearDown() if a test created one, so the next test starts without it.
class DeviceConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override { ConsoleServices::restoreDefaults(); }
    void TearDown() override {
        if (DeviceConsole* console = DeviceConsole::instance())
            engine::Object::destroy(&console->gameObject());
        world.engine.frame();
        ConsoleServices::restoreDefaults();
    }
    std::string shownLog() const {
        const auto* text = DeviceConsole::instance()->gameObject().find("Window/Log")
                               ->getComponent<engine::Text>();
        return text->text();
    }

    engine::testing::TestWorld world;
    engine::LogCapture log;
};

TEST_F(DeviceConsoleTest, AWordClosesTheWindowUnlessItKeepsItOpen) {
    EXPECT_FALSE(DeviceConsole::isShown());
    DeviceConsole::open();
    ASSERT_TRUE(DeviceConsole::isShown());
    DeviceConsole& console = DeviceConsole::obtain();
    console.submit("help");
    EXPECT_TRUE(DeviceConsole::isShown()) << "help keeps it open";
    // An unknown word leaves the window open too, so the user can correct it; of the three words
    // tried here only "aistats" closes it.
    console.submit("nosuchword");
    EXPECT_TRUE(DeviceConsole::isShown());
    console.submit("aistats");
    EXPECT_FALSE(DeviceConsole::isShown());
    EXPECT_EQ(console.input()->text(), "");
}

TEST_F(DeviceConsoleTest, TheWindowShowsTheLastLinesMasked) {
    DeviceConsole::open();
    for (int i = 0; i < 40; ++i)
        engine::writeLog(engine::LogSeverity::Log, "line " + std::to_string(i));
    engine::writeLog(engine::LogSeverity::Log, R"(frame {"password":"hunter2"})");
    world.engine.step(0.02);
    const std::string shown = shownLog();
    EXPECT_EQ(shown.find("line 12\n"), std::string::npos) << "older lines scrolled away";
    EXPECT_NE(shown.find("line 13\n"), std::string::npos);
    EXPECT_EQ(shown.find("hunter2"), std::string::npos);
    EXPECT_NE(shown.find(R"("password":"***")"), std::string::npos) << shown;
    const auto lines = DeviceConsole::instance()->lines();
    // lines() returns what is kept, not what is shown: 41 is under the limit of 500, so nothing
    // has been dropped.
    EXPECT_EQ(lines.size(), 41u);
}

TEST_F(DeviceConsoleTest, TheInputLineRunsWhatIsTypedOnReturn) {
    DeviceConsole::open();
    engine::InputField* input = DeviceConsole::instance()->input();
    ASSERT_TRUE(input->isFocused());
    input->setText("Config");
    // The submit event is raised directly instead of through a key press. The log line also shows
    // that "Config" is run in lower case.
    input->onSubmit.invoke(input->text());
    EXPECT_TRUE(log.contains("execute command: config"));
    EXPECT_TRUE(DeviceConsole::isShown()) << "config alone keeps it open";
}

}  // namespace
}  // namespace qm
