#include "engine/log_console.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "engine/log_console_filter.h"
#include "engine/test_support.h"

namespace qm::engine {
namespace {

struct Heard {
    std::string condition;
    std::string stackTrace;
    LogType type;
};

// Listens while it lives.
class Listening {
  public:
    Listening() {
        token_ = addLogListener([this](std::string_view c, std::string_view s, LogType t) {
            heard.push_back({std::string(c), std::string(s), t});
        });
    }
    ~Listening() { removeLogListener(token_); }
    std::vector<Heard> heard;

  private:
    LogListenerToken token_;
};

TEST(LogListeners, HearEveryEntryWithItsTypeAndExceptionsAsExceptions) {
    LogCapture console;
    Listening listener;
    writeLog(LogSeverity::Log, "plain");
    writeLog(LogSeverity::Warning, "careful");
    writeLog(LogSeverity::Error, "bad");
    writeException("thrown", "at frame 3");
    ASSERT_EQ(listener.heard.size(), 4u);
    struct Case {
        const char* condition;
        const char* stackTrace;
        LogType type;
    };
    const Case expected[] = {
        {.condition = "plain", .stackTrace = "", .type = LogType::Log},
        {.condition = "careful", .stackTrace = "", .type = LogType::Warning},
        {.condition = "bad", .stackTrace = "", .type = LogType::Error},
        {.condition = "thrown", .stackTrace = "at frame 3", .type = LogType::Exception},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].condition);
        EXPECT_EQ(listener.heard[i].condition, expected[i].condition);
        EXPECT_EQ(listener.heard[i].stackTrace, expected[i].stackTrace);
        EXPECT_EQ(listener.heard[i].type, expected[i].type);
    }
    // The console itself keeps its three severities: an exception is an error line.
    ASSERT_EQ(console.entries().size(), 4u);
    EXPECT_EQ(console.entries()[3].severity, LogSeverity::Error);
}

TEST(LogSinkFilter, LinesBelowTheSinksLowestSeverityReachOnlyListeners) {
    struct Case {
        LogSeverity lowest;
        std::vector<std::string> read;
    };
    const Case cases[] = {
        {.lowest = LogSeverity::Log, .read = {"plain", "careful", "bad"}},
        {.lowest = LogSeverity::Warning, .read = {"careful", "bad"}},
        {.lowest = LogSeverity::Error, .read = {"bad"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.lowest));
        std::vector<std::string> read;
        LogSink previous = setLogSink(
            [&read](LogSeverity, std::string_view line) { read.emplace_back(line); }, c.lowest);
        EXPECT_EQ(logWanted(LogSeverity::Log), c.lowest == LogSeverity::Log);
        EXPECT_EQ(logWanted(LogSeverity::Warning), c.lowest != LogSeverity::Error);
        EXPECT_TRUE(logWanted(LogSeverity::Error));
        {
            Listening listener;
            EXPECT_TRUE(logWanted(LogSeverity::Log));
            writeLog(LogSeverity::Log, "plain");
            writeLog(LogSeverity::Warning, "careful");
            writeLog(LogSeverity::Error, "bad");
            EXPECT_EQ(listener.heard.size(), 3u);
        }
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(logWanted(LogSeverity::Log), c.lowest == LogSeverity::Log);
        // The default sink (standard error) reads everything; so does a sink set without one.
        setLogSink({}, LogSeverity::Error);
        EXPECT_TRUE(logWanted(LogSeverity::Log));
        setLogSink(std::move(previous));
        EXPECT_TRUE(logWanted(LogSeverity::Log));
    }
}

struct Thrower : Component {
    void update() override { throw std::runtime_error("boom"); }
};

TEST(LogListeners, AComponentsFaultArrivesAsAnExceptionAndAFaultyListenerStopsNothing) {
    LogCapture console;
    testing::TestWorld w;
    const auto faulty = addLogListener(
        [](std::string_view, std::string_view, LogType) { throw std::logic_error("listener"); });
    Listening listener;
    w.engine.createObject("Bad")->addComponent<Thrower>();
    w.engine.step(0.0);
    removeLogListener(faulty);
    bool sawException = false;
    for (const auto& h : listener.heard)
        if (h.type == LogType::Exception &&
            h.condition == "Exception in Thrower.update on 'Bad': boom")
            sawException = true;
    EXPECT_TRUE(sawException);
    EXPECT_TRUE(console.contains("A log listener failed"));
    // Removed listeners hear nothing more.
    const auto before = listener.heard.size();
    { Listening other; }
    writeLog(LogSeverity::Log, "after");
    EXPECT_EQ(listener.heard.size(), before + 1);
}

}  // namespace
}  // namespace qm::engine
