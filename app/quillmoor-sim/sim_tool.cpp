#include "sim_tool.h"

#include <charconv>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "sim_battle.h"
#include "sim_runs.h"
#include "sim_setup.h"

namespace qm::sim {
namespace {

constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

const char* USAGE =
    "usage: quillmoor-sim --games N --seed S [--trace] [--content SOURCE] [--players "
    "random|ai|ai-vs-random]\n"
    "       quillmoor-sim replay --games N --seed S [--trace] [--content SOURCE]\n"
    "       quillmoor-sim scenario FILE [--trace]\n"
    "SOURCE is a content folder or archive (default: the built sample archive)\n";

struct Options {
    std::string command;  // "", "replay" or "scenario"
    std::string file;
    std::uint64_t games = 1;
    std::uint64_t seed = 1;
    bool trace = false;
    std::string content;
    Players players = Players::RANDOM;
};

std::optional<std::uint64_t> number(const std::string& text) {
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The options, or the reason they cannot be used.
std::string parse(const std::vector<std::string>& args, Options& options) {
    std::size_t i = 0;
    if (!args.empty() && (args[0] == "replay" || args[0] == "scenario"))
        options.command = args[i++];
    if (options.command == "scenario") {
        if (i >= args.size())
            return "scenario needs a FILE";
        options.file = args[i++];
    }
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--trace") {
            options.trace = true;
        } else if ((arg == "--games" || arg == "--seed") && options.command != "scenario") {
            const auto value = hasValue ? number(args[++i]) : std::nullopt;
            if (!value)
                return arg + " needs a non-negative number";
            (arg == "--games" ? options.games : options.seed) = *value;
        } else if (arg == "--content" && options.command != "scenario" && hasValue) {
            options.content = args[++i];
        } else if (arg == "--players" && options.command.empty() && hasValue) {
            const std::string& who = args[++i];
            if (who == "random")
                options.players = Players::RANDOM;
            else if (who == "ai")
                options.players = Players::AI;
            else if (who == "ai-vs-random")
                options.players = Players::AI_VS_RANDOM;
            else
                return "--players takes random, ai or ai-vs-random, not " + who;
        } else {
            return "unknown argument " + arg;
        }
    }
    return {};
}

class Output {
  public:
    Output(SimToolResult& result, const std::function<void(const std::string&)>& emit)
        : result_(result), emit_(emit) {}
    void line(const std::string& text) {
        result_.out += text + "\n";
        if (emit_)
            emit_(text);
    }

  private:
    SimToolResult& result_;
    const std::function<void(const std::string&)>& emit_;
};

LogLine logTo(SimToolResult& result, bool trace) {
    return [&result, trace](bool error, const std::string& line) {
        if (trace || error)
            result.err += line + "\n";
    };
}

std::string battleLine(const BattleReport& report) {
    std::string line = "seed=" + std::to_string(report.seed) + " winner=" + report.winner +
                       " turns=" + std::to_string(report.turns) +
                       " moves=" + std::to_string(report.moves);
    if (!report.finished)
        line += std::string(report.stalled ? " stalled: " : " crashed: ") + report.failure;
    return line;
}

void runBattles(const Options& options, SimToolResult& result, Output& out) {
    std::uint64_t winsA = 0, winsB = 0, stalled = 0, crashed = 0;
    RecordHash signature;
    const auto log = logTo(result, options.trace);
    const auto began = std::chrono::steady_clock::now();
    for (std::uint64_t i = 0; i < options.games; ++i) {
        const auto report = playBattle(options.seed + i, options.players, log, Records::DROP);
        out.line(battleLine(report));
        winsA += report.winner == "a";
        winsB += report.winner == "b";
        if (!report.finished)
            ++(report.stalled ? stalled : crashed);
        signature.bytes(hex(report.signature));
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::ostringstream rate;
    rate.precision(1);
    rate << std::fixed << (seconds > 0 ? static_cast<double>(options.games) / seconds : 0.0);
    out.line("total: games=" + std::to_string(options.games) + " wins_a=" + std::to_string(winsA) +
             " wins_b=" + std::to_string(winsB) + " stalled=" + std::to_string(stalled) +
             " battles_per_s=" + rate.str() + " signature=" + hex(signature.value()));
    if (stalled || crashed)
        result.exitCode = EXIT_FAILED;
}

void runReplays(const Options& options, SimToolResult& result, Output& out) {
    const auto log = logTo(result, options.trace);
    for (std::uint64_t i = 0; i < options.games; ++i) {
        const auto report = replayBattle(options.seed + i, log);
        std::string line = battleLine(report.local);
        line += report.equal ? " replay=equal" : " replay=differs: " + report.difference;
        out.line(line);
        if (!report.equal) {
            result.exitCode = EXIT_FAILED;
            return;
        }
    }
    out.line("replay: games=" + std::to_string(options.games) + " equal");
}

void runScenarioFile(const Options& options, SimToolResult& result, Output& out) {
    std::ifstream in(options.file, std::ios::binary);
    if (!in) {
        result.err += "cannot read " + options.file + "\n";
        result.exitCode = EXIT_USAGE;
        return;
    }
    const auto document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        result.err += options.file + " is not JSON\n";
        result.exitCode = EXIT_USAGE;
        return;
    }
    const auto report =
        runScenario(document, std::filesystem::path(options.file).parent_path(),
                    [&result](bool, const std::string& line) { result.err += line + "\n"; });
    out.line(report.finalState.dump(2));
    if (!report.finished) {
        result.err += "the scenario did not settle: " + report.failure + "\n";
        result.exitCode = EXIT_FAILED;
    }
}

}  // namespace

SimToolResult runSimTool(const std::vector<std::string>& args, const std::string& defaultContent,
                         const std::function<void(const std::string&)>& emit) {
    SimToolResult result;
    Options options;
    if (const auto problem = parse(args, options); !problem.empty()) {
        result.err = problem + "\n" + USAGE;
        result.exitCode = EXIT_USAGE;
        return result;
    }
    Output out(result, emit);
    try {
        if (options.command == "scenario") {
            runScenarioFile(options, result, out);
        } else {
            installContent(options.content.empty() ? defaultContent : options.content);
            if (options.command == "replay")
                runReplays(options, result, out);
            else
                runBattles(options, result, out);
        }
    } catch (const std::exception& e) {
        result.err += std::string(e.what()) + "\n";
        result.exitCode = EXIT_FAILED;
    }
    uninstallContent();
    return result;
}

}  // namespace qm::sim
