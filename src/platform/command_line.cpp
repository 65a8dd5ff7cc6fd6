#include "platform/command_line.h"

#include <algorithm>
#include <iostream>

namespace qm::platform {

std::optional<CommandLineExit> parseCommandLine(CLI::App& app, std::vector<std::string> args) {
    // CLI11 takes a vector last argument first.
    std::reverse(args.begin(), args.end());
    try {
        app.parse(args);
        return std::nullopt;
    } catch (const CLI::CallForHelp&) {
        return CommandLineExit{.code = 0, .out = app.help(), .err = {}};
    } catch (const CLI::CallForAllHelp&) {
        return CommandLineExit{.code = 0, .out = app.help("", CLI::AppFormatMode::All), .err = {}};
    } catch (const CLI::ParseError& e) {
        return usageError(app, e.what());
    }
}

std::optional<CommandLineExit> parseCommandLine(CLI::App& app, int argc, const char* const* argv) {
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
