/*
 * Runs parseCommandLine() on small apps and checks the exit code, which of the two texts is filled
 * and what the reason says. The first test covers help, usage errors and ordinary parsing through
 * the parse() helper. The second builds an app with options of several number types and a
 * subcommand, to show that bad numbers are stopped wherever they are given.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace qm::platform {
namespace {

// The outcome together with the variables the options write to; count starts at 1, so a parsed 3
// can be told from the default.
struct Parsed {
    std::optional<CommandLineExit> done;
    int count = 1;
    std::string file;
};

Parsed parse(std::vector<std::string> args) {
    Parsed parsed;
    CLI::App app("A tool for the test.", "tool");
    // The footer is part of the help text, which gives the tests a fixed string to recognise the
    // usage by.
    app.footer("usage: tool [--count N] [FILE]");
    app.add_option("--count", parsed.count, "how many");
    app.add_option("FILE", parsed.file, "a file");
    // The options refer to fields of `parsed`, so it has to outlive the parse; the app itself is
    // gone once this function returns.
    parsed.done = parseCommandLine(app, std::move(args));
    return parsed;
}

TEST(CommandLine, HelpGoesOutAndEverythingUnusableGoesToErrorsWithTheUsage) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::optional<int> exitCode;  // none: the program goes on
        const char* err;              // a part of the reason on standard error
    } cases[] = {
        {.name = "options and a positional",
         .args = {"--count", "3", "f.json"},
         .exitCode = {},
         .err = ""},
        {.name = "the option's value after an equals sign",
         .args = {"--count=4"},
         .exitCode = {},
         .err = ""},
        {.name = "--help", .args = {"--help"}, .exitCode = 0, .err = ""},
        {.name = "-h", .args = {"-h"}, .exitCode = 0, .err = ""},
        {.name = "an unknown option", .args = {"--bogus"}, .exitCode = 2, .err = "--bogus"},
        {.name = "a value that is no number",
         .args = {"--count", "x"},
         .exitCode = 2,
         .err = "--count"},
        {.name = "a missing value", .args = {"--count"}, .exitCode = 2, .err = "--count"},
        {.name = "one positional too many", .args = {"a", "b"}, .exitCode = 2, .err = "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = parse(c.args);
        // An assertion rather than an expectation, since the lines below read the optional.
        ASSERT_EQ(parsed.done.has_value(), c.exitCode.has_value());
        if (!parsed.done)
            continue;
        EXPECT_EQ(parsed.done->code, *c.exitCode);
        // Help and errors exclude each other: help fills only `out`, an error only `err`, and both
        // contain the usage.
        if (*c.exitCode == 0) {
            EXPECT_NE(parsed.done->out.find("usage: tool [--count N] [FILE]"), std::string::npos);
            EXPECT_TRUE(parsed.done->err.empty());
        } else {
            EXPECT_TRUE(parsed.done->out.empty());
            EXPECT_NE(parsed.done->err.find(c.err), std::string::npos) << parsed.done->err;
            EXPECT_NE(parsed.done->err.find("usage: tool [--count N] [FILE]"), std::string::npos);
        }
    }
    // The table looks only at how parsing ended, so the values themselves are checked here, one
    // from an option and one from the positional.
    const auto parsed = parse({"--count", "3", "f.json"});
    EXPECT_EQ(parsed.count, 3);
    EXPECT_EQ(parsed.file, "f.json");
}

// The accepted count 18446744073709551615 is 2^64 - 1, the largest that fits, and the rejected
// ones lie below zero or past it. The list case has its bad value second, so checking only the
// first element would not be enough. The last case shows that a text option may hold "nan",
// because its type is no number.
TEST(CommandLine, EveryNumberIsCheckedBeforeItIsReadInTheAppAndItsSubcommands) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* err;  // empty: accepted
    } cases[] = {
        {.name = "a real number", .args = {"--seconds", "0.5"}, .err = ""},
        {.name = "nan", .args = {"--seconds", "nan"}, .err = "not a finite number: nan"},
        {.name = "infinity", .args = {"--seconds", "-inf"}, .err = "not a finite number: -inf"},
        {.name = "a real too big for a double",
         .args = {"--seconds", "1e999"},
         .err = "not a finite number: 1e999"},
        {.name = "NaN in a list", .args = {"--at", "1", "NaN"}, .err = "not a finite number"},
        {.name = "a count", .args = {"--games", "18446744073709551615"}, .err = ""},
        {.name = "a negative count", .args = {"--games", "-1"}, .err = "not a count: -1"},
        {.name = "a count past 64 bits",
         .args = {"--games", "99999999999999999999999"},
         .err = "out of range: 99999999999999999999999"},
        {.name = "a signed integer past 64 bits",
         .args = {"--offset", "-99999999999999999999"},
         .err = "out of range"},
        {.name = "a negative integer", .args = {"--offset", "-3"}, .err = ""},
        {.name = "a subcommand's real", .args = {"replay", "--speed", "nan"}, .err = "not a finite"},
        {.name = "a subcommand's count", .args = {"replay", "--games", "-3"}, .err = "not a count"},
        {.name = "a text that looks like a number", .args = {"--name", "nan"}, .err = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so neither parsed values nor validators carry over from the
        // one before.
        CLI::App app("A tool for the test.", "tool");
        double seconds = 1;
        std::vector<double> at;
        std::uint64_t games = 1;
        std::int64_t offset = 0;
        std::string name;
        app.add_option("--seconds", seconds);
        app.add_option("--at", at);
        app.add_option("--games", games);
        app.add_option("--offset", offset);
        app.add_option("--name", name);
        auto* replay = app.add_subcommand("replay");
        // Shares its variable with --seconds but is an option of its own, so it is guarded only if
        // the checks reach into subcommands.
        replay->add_option("--speed", seconds);
        replay->add_option("--games", games);
        const auto done = parseCommandLine(app, c.args);
        // An empty expected reason means the arguments must be accepted; the message prints the
        // unexpected error if they are not.
        if (!*c.err) {
            EXPECT_FALSE(done) << done->err;
            continue;
        }
        // Stops here when nothing was rejected, because the next lines dereference `done`.
        ASSERT_TRUE(done);
        EXPECT_EQ(done->code, EXIT_USAGE);
        EXPECT_NE(done->err.find(c.err), std::string::npos) << done->err;
    }
}

}  // namespace
}  // namespace qm::platform
