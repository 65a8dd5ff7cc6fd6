#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace qm::platform {
namespace {

struct Parsed {
    std::optional<CommandLineExit> done;
    int count = 1;
    std::string file;
};

Parsed parse(std::vector<std::string> args) {
    Parsed parsed;
    CLI::App app("A tool for the test.", "tool");
    app.footer("usage: tool [--count N] [FILE]");
    app.add_option("--count", parsed.count, "how many");
    app.add_option("FILE", parsed.file, "a file");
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
        ASSERT_EQ(parsed.done.has_value(), c.exitCode.has_value());
        if (!parsed.done)
            continue;
        EXPECT_EQ(parsed.done->code, *c.exitCode);
        if (*c.exitCode == 0) {
            EXPECT_NE(parsed.done->out.find("usage: tool [--count N] [FILE]"), std::string::npos);
            EXPECT_TRUE(parsed.done->err.empty());
        } else {
            EXPECT_TRUE(parsed.done->out.empty());
            EXPECT_NE(parsed.done->err.find(c.err), std::string::npos) << parsed.done->err;
            EXPECT_NE(parsed.done->err.find("usage: tool [--count N] [FILE]"), std::string::npos);
        }
    }
    const auto parsed = parse({"--count", "3", "f.json"});
    EXPECT_EQ(parsed.count, 3);
    EXPECT_EQ(parsed.file, "f.json");
}

}  // namespace
}  // namespace qm::platform
