/*
 * Wraps CLI11 so that parsing ends in either nullopt or a CommandLineExit, with number checks hung
 * on the options first. guardNumbers() finds each option's number kind from its type name and adds
 * a validator that runs numberProblem() during the parse. Help requests and parse errors arrive as
 * exceptions and are turned into texts and an exit code, which finish() prints.
 */
#include "platform/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace qm::platform {

namespace {

enum class NumberKind { None, Count, Integer, Real };

NumberKind kindOf(const CLI::Option& option) {
    // CLI11 names the type it converts to; pairs and vectors name each element's.
    const std::string type = option.get_type_name();
    if (type.find("FLOAT") != std::string::npos)
        return NumberKind::Real;
    // Must come before the INT test, because "UINT" contains "INT" and a count would pass as a
    // signed integer.
    if (type.find("UINT") != std::string::npos)
        return NumberKind::Count;
    if (type.find("INT") != std::string::npos)
        return NumberKind::Integer;
    return NumberKind::None;
}

// The reason `text` is no number of that kind CLI11 would read right, or empty.
std::string numberProblem(const std::string& text, NumberKind kind) {
    const char* begin = text.c_str();
    // Skips blanks as the strto functions do, so that the minus sign in " -1" is still seen.
    while (*begin == ' ' || *begin == '\t')
        ++begin;
    char* end = nullptr;
    // The strto functions set errno only on failure, so an old ERANGE would reject a good number.
    errno = 0;
    switch (kind) {
        case NumberKind::Real: {
            const double value = std::strtod(begin, &end);
            // When nothing was read, as for "x", no problem is reported here and CLI11's own
            // conversion rejects the text.
            if (end != begin && !std::isfinite(value))
                return "not a finite number: " + text;
            break;
        }
        case NumberKind::Count:
            if (*begin == '-')
                return "not a count: " + text;
            std::strtoull(begin, &end, 0);
            break;
        case NumberKind::Integer:
            std::strtoll(begin, &end, 0);
            break;
        case NumberKind::None:
            break;
    }
    // Reals are left out because strtod may also set ERANGE for a tiny value such as 1e-999, which
    // is still finite.
    if (errno == ERANGE && kind != NumberKind::Real)
        return "out of range: " + text;
    return {};
}

bool guarded(CLI::Option& option) {
    try {
        // CLI11 throws when no validator has this name, so the exception means "not yet guarded".
        return option.get_validator("qm-number") != nullptr;
    } catch (const CLI::OptionNotFound&) {
        return false;
    }
}

// Adds the number checks to every option of `app` and of its subcommands, once.
void guardNumbers(CLI::App& app) {
    for (CLI::Option* option : app.get_options()) {
        const NumberKind kind = kindOf(*option);
        if (kind == NumberKind::None || guarded(*option))
            continue;
        // The empty description keeps the check out of the help text; the name is what guarded()
        // looks for.
        option->check(CLI::Validator(
            [kind](std::string& text) { return numberProblem(text, kind); }, "", "qm-number"));
    }
    // The filter accepts every subcommand; without one CLI11 returns only those already parsed,
    // and there are none yet.
    for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; }))
        guardNumbers(*sub);
}

}  // namespace

std::optional<CommandLineExit> parseCommandLine(CLI::App& app, std::vector<std::string> args) {
    // CLI11 takes a vector last argument first.
    std::reverse(args.begin(), args.end());
    try {
        guardNumbers(app);
        app.parse(args);
        return std::nullopt;
    } catch (const CLI::CallForHelp&) {
        // The help exceptions derive from ParseError, so their handlers must come first or --help
        // would end as a usage error.
        return CommandLineExit{.code = 0, .out = app.help(), .err = {}};
    } catch (const CLI::CallForAllHelp&) {
        return CommandLineExit{.code = 0, .out = app.help("", CLI::AppFormatMode::All), .err = {}};
    } catch (const CLI::ParseError& e) {
        return usageError(app, e.what());
    }
}

std::optional<CommandLineExit> parseCommandLine(CLI::App& app, int argc, const char* const* argv) {
    // std::min skips the program name but keeps the range valid when argc is 0.
    return parseCommandLine(app, std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
}

CommandLineExit usageError(const CLI::App& app, const std::string& reason) {
    return {.code = EXIT_USAGE, .out = {}, .err = reason + "\n" + app.help()};
}

int finish(const CommandLineExit& done) {
    std::cout << done.out << std::flush;
    std::cerr << done.err << std::flush;
    return done.code;
}

}  // namespace qm::platform
