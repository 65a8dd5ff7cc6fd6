/*
 * Checks what the console hands to its sink and to its listeners, how a sink's lowest severity
 * filters lines, and how consoleText renders tags. Sink and listener list are global to the
 * process, so each test must leave them as it found them: LogCapture and Listening do so in their
 * destructors, and the filter test does it by hand. The rendering table calls consoleText
 * directly, since the default output would go to standard error.
 */
#include "engine/log_console.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "engine/log_console_filter.h"
#include "engine/log_console_text.h"
#include "engine/test_support.h"

namespace qm::engine {
namespace {

// The callback's views need not outlive the call, so the texts are kept as strings.
struct Heard {
    std::string condition;
    std::string stackTrace;
    LogType type;
};

// Listens while it lives.
class Listening {
  public:
    Listening() {
        // The callback holds this object's address, so the object must stay in place until its
        // destructor removes the token.
        token_ = addLogListener([this](std::string_view c, std::string_view s, LogType t) {
            heard.push_back({std::string(c), std::string(s), t});
        });
    }
    ~Listening() { removeLogListener(token_); }
    // Filled on the writing thread without a lock; the tests here write and read on the same
    // thread.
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
    // An ASSERT, because the loop below indexes `heard` up to 3 and must not run on a shorter
    // list.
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
        // The sink refers to the local `read`, so it has to be replaced before this round of the
        // loop ends.
        LogSink previous = setLogSink(
            [&read](LogSeverity, std::string_view line) { read.emplace_back(line); }, c.lowest);
        // With no listener yet, the sink's limit alone decides: for a lowest of Warning, Log is
        // unwanted while Warning and Error are wanted.
        EXPECT_EQ(logWanted(LogSeverity::Log), c.lowest == LogSeverity::Log);
        EXPECT_EQ(logWanted(LogSeverity::Warning), c.lowest != LogSeverity::Error);
        EXPECT_TRUE(logWanted(LogSeverity::Error));
        {
            Listening listener;
            // One listener is enough to make the lowest severity wanted, whatever the sink's
            // limit.
            EXPECT_TRUE(logWanted(LogSeverity::Log));
            writeLog(LogSeverity::Log, "plain");
            writeLog(LogSeverity::Warning, "careful");
            writeLog(LogSeverity::Error, "bad");
            // The listener hears all three lines even when the limit is Error and `read` gets only
            // "bad".
            EXPECT_EQ(listener.heard.size(), 3u);
        }
        EXPECT_EQ(read, c.read);
        // Listening has removed itself, which clears the listener flag, so the limit decides
        // again.
        EXPECT_EQ(logWanted(LogSeverity::Log), c.lowest == LogSeverity::Log);
        // The default sink (standard error) reads everything; so does a sink set without one.
        setLogSink({}, LogSeverity::Error);
        // Error was passed along with an empty sink, and setLogSink put Log in its place.
        EXPECT_TRUE(logWanted(LogSeverity::Log));
        // The form with one argument also sets the limit to Log, so no filter carries over into
        // the next case.
        setLogSink(std::move(previous));
        EXPECT_TRUE(logWanted(LogSeverity::Log));
    }
}

// Its exception leaves update and is caught by the engine, which turns it into an exception entry.
struct Thrower : Component {
    void update() override { throw std::runtime_error("boom"); }
};

TEST(LogListeners, AComponentsFaultArrivesAsAnExceptionAndAFaultyListenerStopsNothing) {
    LogCapture console;
    testing::TestWorld w;
    // Added before `listener`, so it is called first for each entry. That `listener` still hears
    // the exception shows that notify carries on after a throw.
    const auto faulty = addLogListener(
        [](std::string_view, std::string_view, LogType) { throw std::logic_error("listener"); });
    Listening listener;
    w.engine.createObject("Bad")->addComponent<Thrower>();
    w.engine.step(0.0);
    removeLogListener(faulty);
    bool sawException = false;
    // Searched and not indexed, so other entries logged during the step don't matter.
    for (const auto& h : listener.heard)
        if (h.type == LogType::Exception &&
            h.condition == "Exception in Thrower.update on 'Bad': boom")
            sawException = true;
    EXPECT_TRUE(sawException);
    // This report goes through writeLine alone, so it is looked for in the console and not in
    // `heard`.
    EXPECT_TRUE(console.contains("A log listener failed"));
    // Removed listeners hear nothing more.
    const auto before = listener.heard.size();
    { Listening other; }
    writeLog(LogSeverity::Log, "after");
    // `other` came and went without disturbing `listener`, which hears this entry exactly once.
    EXPECT_EQ(listener.heard.size(), before + 1);
}

struct ConsoleCase {
    const char* name;
    std::string line;
    std::string terminal;  // what a terminal is sent
    std::string plain;     // what a file or a pipe is sent
};

// A terminal gets a style code only where the style changes, counted from a reset state. In the
// bold and italic case x, y and z therefore each open with a full code that repeats the red, and a
// single reset ends the line. The size case sends no code, as sameStyle doesn't look at size. In
// #FF8000 the hex pairs become 255, 128 and 0.
TEST(ConsoleText, TurnsRichTagsIntoTerminalStylesOrTakesThemOut) {
    const std::string reset = "\x1b[0m";
    const std::vector<ConsoleCase> cases = {
        {.name = "a line without tags goes out as it is",
         .line = "12:00:00:000 INFO Net - open",
         .terminal = "12:00:00:000 INFO Net - open",
         .plain = "12:00:00:000 INFO Net - open"},
        {.name = "a named colour is the table's green, reset at its end",
         .line = "a <color=green> LOADING GAME 1</color> b",
         .terminal = "a \x1b[0;38;2;0;128;0m LOADING GAME 1" + reset + " b",
         .plain = "a  LOADING GAME 1 b"},
        {.name = "a colour left open is reset at the end of the line",
         .line = "<color=#FF8000>warm",
         .terminal = "\x1b[0;38;2;255;128;0mwarm" + reset,
         .plain = "warm"},
        {.name = "bold and italic inside a colour keep the colour",
         .line = "<color=red>x<b>y</b><i>z</i></color>",
         .terminal = "\x1b[0;38;2;255;0;0mx\x1b[0;1;38;2;255;0;0my\x1b[0;3;38;2;255;0;0mz" +
                     reset,
         .plain = "xyz"},
        {.name = "a size changes nothing a terminal can show",
         .line = "<size=40>big</size>",
         .terminal = "big",
         .plain = "big"},
        {.name = "what is not a tag stays as written",
         .line = "1 < 2 and <nonsense> and </b>",
         .terminal = "1 < 2 and <nonsense> and </b>",
         .plain = "1 < 2 and <nonsense> and </b>"},
        {.name = "a sprite is written as its name",
         .line = "got <sprite name=\"gold\"> 5",
         .terminal = "got [gold] 5",
         .plain = "got [gold] 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(consoleText(c.line, true), c.terminal);
        // Without a terminal no escape sequence may appear, not even the closing reset.
        EXPECT_EQ(consoleText(c.line, false), c.plain);
    }
}

TEST(ConsoleText, ListenersAndSinksGetTheLineAsLogged) {
    LogCapture console;
    Listening listener;
    writeLog(LogSeverity::Log, "<color=green>ok</color>");
    // The tags must survive on both paths: writeLine hands a sink the raw line, and consoleText
    // runs only when no sink is set.
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].condition, "<color=green>ok</color>");
    EXPECT_TRUE(console.contains("<color=green>ok</color>"));
}

}  // namespace
}  // namespace qm::engine
