#pragma once
// The programs' option parsing, on CLI11. Every program answers --help (-h) with its usage on
// standard output and exit code 0, and an unknown option, a missing argument or a bad value with
// the reason and its usage on standard error and exit code 2. A program builds its CLI::App
// (options, positionals, subcommands), then:
//
//   if (const auto done = platform::parseCommandLine(app, argc, argv))
//       return platform::finish(*done);      // printed what it must; the program ends
//   ... the options are set ...
//
// Every number an option takes is checked before it is converted, whatever its own checks: a
// floating-point value must be finite (CLI::Range lets NaN through, and "1e999" reads as
// infinity), an integer must fit its 64 bits (strtoull saturates) and a count must not be
// negative ("-1" would read as 2^64 - 1). A failed check is a usage error, exit code 2.
//
// Include this header only in programs: it pulls in all of CLI11.
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace qm::platform {

inline constexpr int EXIT_USAGE = 2;

// How a program ends without running: what it prints and its exit code.
struct CommandLineExit {
    int code = 0;
    std::string out;
    std::string err;
};

// Parses `args` (the program name left out) into `app`; nullopt when the program goes on.
std::optional<CommandLineExit> parseCommandLine(CLI::App& app, std::vector<std::string> args);
std::optional<CommandLineExit> parseCommandLine(CLI::App& app, int argc, const char* const* argv);
// The usage of `app`, or of its chosen subcommand, followed by `reason`; exit code 2. For checks
// the program makes itself after parsing.
CommandLineExit usageError(const CLI::App& app, const std::string& reason);
// Writes the texts to standard output and standard error; returns the exit code.
int finish(const CommandLineExit& done);

}  // namespace qm::platform
