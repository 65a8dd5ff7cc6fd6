/*
 * Checks how log calls become lines and who receives them: the engine sink, the opponent's hooks
 * and listeners. Tests that write lines collect them with a LogCapture or a sink of their own and
 * compare them in call order, cutting off the time field because it changes from run to run. Hooks
 * and sinks are process-wide state, so a test that installs one puts it back at its end.
 */
#include "core/services/logger.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log_capture.h"
#include "engine/log_console_filter.h"

namespace qm {
namespace {

// The virtual destructor makes the class polymorphic, so typeid on a dereferenced SomeScreen*
// yields the run-time class; without it the base pointer in the prefix test would print as
// SomeScreen.
struct SomeScreen {
    virtual ~SomeScreen() = default;
};
struct DerivedScreen : SomeScreen {};

// Everything after the time field.
std::string body(const std::string& line) {
    // Twelve characters of "HH:mm:ss:fff" plus one space make 13; substr throws on a shorter line.
    return line.substr(13);
}

TEST(Logger, LineFormatAndTimeField) {
    EXPECT_EQ(Logger::formatMessage("WARN", "AI", "hello", {}, {2024, 1, 1, 9, 5, 3, 7}),
              "09:05:03:007 WARN AI - hello");
    EXPECT_EQ(Logger::getTimeStamp({2024, 1, 1, 0, 0, 0, 0}), "00:00:00:000");
    EXPECT_EQ(Logger::getTimeStamp({2024, 1, 1, 23, 59, 59, 999}), "23:59:59:999");
}

TEST(Logger, LevelsSeveritiesAndHooks) {
    engine::LogCapture log;
    std::vector<std::string> warnings, errors;
    OpponentLogHooks::debuglogwarning = [&](const std::string& s, bool console) {
        EXPECT_FALSE(console);
        warnings.push_back(s);
    };
    OpponentLogHooks::debuglogerror = [&](const std::string& s, bool) { errors.push_back(s); };

    // debug has an empty body, so these six calls leave five entries and entries[0] belongs to
    // info.
    Logger::debug("X", "never {0}", 1);
    Logger::info("X", "{0} cards", 3);
    Logger::warn("X", "plain {braces}");
    // The colour selects the overload that drops it, so it neither becomes a format argument nor
    // changes the line.
    Logger::warn("X", "tinted", LogColor::RED);
    Logger::error("X", "bad");
    Logger::fatal("X", "worse");

    auto entries = log.entries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(body(entries[0].line), "INFO X - 3 cards");
    EXPECT_EQ(entries[0].severity, engine::LogSeverity::Log);
    EXPECT_EQ(body(entries[1].line), "WARN X - plain {braces}");
    EXPECT_EQ(body(entries[2].line), "WARN X - tinted");
    EXPECT_EQ(entries[2].severity, engine::LogSeverity::Warning);
    EXPECT_EQ(body(entries[3].line), "ERROR X - bad");
    EXPECT_EQ(entries[4].severity, engine::LogSeverity::Error);
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_FALSE(Logger::isDebugEnabled());
    EXPECT_TRUE(Logger::isInfoEnabled() && Logger::isWarnEnabled() && Logger::isErrorEnabled() &&
                Logger::isFatalEnabled());
    // The hooks are static while the lambdas refer to local vectors; left installed, they would
    // write to dead objects at the next warning or error.
    OpponentLogHooks::debuglogwarning = nullptr;
    OpponentLogHooks::debuglogerror = nullptr;
}

// A sink that reads only errors skips the other lines, unless a hook or a listener wants them.
TEST(Logger, LinesNoOneReadsAreSkippedAndHookedOnesStillArrive) {
    std::vector<std::string> read, warnings, heard;
    engine::LogSink previous = engine::setLogSink(
        [&read](engine::LogSeverity, std::string_view line) { read.push_back(body(std::string(line))); },
        engine::LogSeverity::Error);
    // The sink starts at Error and no hook or listener is installed yet, so this line and the next
    // reach nobody.
    Logger::info("X", "{0} cards", 3);
    Logger::warn("X", "careful");
    Logger::error("X", "bad {0}", 1);
    EXPECT_EQ(read, std::vector<std::string>{"ERROR X - bad 1"});

    OpponentLogHooks::debuglogwarning = [&](const std::string& s, bool) {
        warnings.push_back(body(s));
    };
    Logger::warn("X", "hooked {0}", 2);
    OpponentLogHooks::debuglogwarning = nullptr;
    EXPECT_EQ(warnings, std::vector<std::string>{"WARN X - hooked 2"});

    const auto token = engine::addLogListener(
        [&heard](std::string_view c, std::string_view, engine::LogType) {
            heard.push_back(body(std::string(c)));
        });
    Logger::info("X", "heard {0}", 4);
    engine::removeLogListener(token);
    EXPECT_EQ(heard, std::vector<std::string>{"INFO X - heard 4"});
    // The hooked warning and the heard info went to their own readers; the sink's threshold still
    // kept both out.
    EXPECT_EQ(read.size(), 1u);
    engine::setLogSink(std::move(previous));
}

TEST(Logger, ExceptionWritesLinePlainThenTextAsError) {
    engine::LogCapture log;
    std::vector<std::string> errors;
    OpponentLogHooks::debuglogerror = [&](const std::string& s, bool) { errors.push_back(s); };
    // The exception precedes the arguments and selects its own overload, so {0} is Ally and not
    // the exception.
    Logger::error("Loader", "failed {0}", std::runtime_error("boom"), "Ally");
    auto entries = log.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(body(entries[0].line), "ERROR Loader - failed Ally");
    EXPECT_EQ(entries[0].severity, engine::LogSeverity::Log);
    EXPECT_EQ(entries[1].severity, engine::LogSeverity::Error);
    EXPECT_NE(entries[1].line.find("boom"), std::string::npos);
    EXPECT_EQ(errors.size(), 2u);
    OpponentLogHooks::debuglogerror = nullptr;
}

TEST(Logger, NoLineReachesASinkWithASecretValue) {
    engine::LogCapture log;
    std::vector<std::string> hooked;
    OpponentLogHooks::debuglogerror = [&](const std::string& s, bool) { hooked.push_back(s); };
    Logger::info("Status", "body {0}", std::string(R"({"mobileToken":"MT-1","id":3})"));
    Logger::warn("Status", R"(plain {"facebookId": 9001})");
    // The quoted value has no closing quote, as in text cut off midway, and must be masked all the
    // same.
    Logger::error("Status", "failed", std::runtime_error(R"(last read: '"secret":"S-2)"));
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 4u);
    // A quoted value keeps its quotes around the mask, a bare number is replaced whole, and the
    // neighbouring id stays readable.
    EXPECT_EQ(body(lines[0]), R"(INFO Status - body {"mobileToken":"***","id":3})");
    EXPECT_EQ(body(lines[1]), R"(WARN Status - plain {"facebookId": ***})");
    for (const auto& line : lines)
        for (const char* secret : {"MT-1", "9001", "S-2"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    ASSERT_EQ(hooked.size(), 2u);
    EXPECT_EQ(hooked[1].find("S-2"), std::string::npos) << hooked[1];
    OpponentLogHooks::debuglogerror = nullptr;
}

TEST(Logger, PrefixesAreTextsOrSimpleClassNames) {
    DerivedScreen screen;
    SomeScreen* asBase = &screen;
    EXPECT_EQ(formatPrefix(std::string("")), "");
    EXPECT_EQ(formatPrefix("AI"), "AI");
    EXPECT_EQ(formatPrefix(screen), "DerivedScreen");
    EXPECT_EQ(formatPrefix(asBase), "DerivedScreen");
}

TEST(Logger, MalformedFormatNeverThrows) {
    engine::LogCapture log;
    // Index 1 is out of range with one argument and the last brace is never closed, so the text
    // stays as written and 5 is appended after a space.
    EXPECT_NO_THROW(Logger::info("X", "{1} and {", 5));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(body(log.lines()[0]), "INFO X - {1} and { 5");
}

TEST(Assertions, FailedAssertionIsOneErrorLine) {
    engine::LogCapture log;
    Assertions::Assert(true, "", 1, "ok");
    Assertions::Assert(false, "", 273, "selectFromRevealedCards");
    // A null caller prints as a question mark. The passing assertion writes nothing, hence two
    // lines for three calls.
    Assertions::Assert(false, "", 273, nullptr);
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(body(lines[0]),
              "ERROR Assertions - Assertion failed!  [273:selectFromRevealedCards]");
    EXPECT_EQ(body(lines[1]), "ERROR Assertions - Assertion failed!  [273:?]");
}

}  // namespace
}  // namespace qm
