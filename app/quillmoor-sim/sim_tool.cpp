/*
 * Runs the simulator from its arguments and gathers what it prints, its errors and its exit code
 * in one SimToolResult. parse() fills Options or ends the run early; otherwise Pacing swaps in the
 * run's own settings, content is installed where the command needs it here, and one run function
 * plays the battles, replays, view checks, scenario or script. They print through Output, which
 * also passes lines to a listener. Global settings changed for a run are put back when it ends,
 * also after an exception, so several runs can follow each other in one process.
 */
#include "sim_tool.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "battle/flow/battle_settings.h"
#include "core/services/user_preferences.h"
#include "platform/command_line.h"
#include "platform/input_file.h"
#include "platform/json_reader.h"
#include "platform/preference_store.h"
#include "sim_battle.h"
#include "sim_runs.h"
#include "sim_view_check.h"
#include "ui/ui_hooks.h"
#include "sim_setup.h"
#include "sim_shots.h"
#include "sim_ui.h"

namespace qm::sim {
namespace {

// 1 stands for a run that failed, a thrown exception included; 2 for input that could not be used,
// such as bad arguments or a scenario file that is not JSON.
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;
// A million battles take hours; more is a typing slip, not a run.
constexpr std::uint64_t kMaxGames = 1'000'000;

const char* USAGE =
    "usage: quillmoor-sim --games N --seed S [--trace] [--content SOURCE] [--players "
    "random|ai|ai-vs-random] [--view battle]\n"
    "           [--tutorial N] [--frame-seconds F] [--speed 1|2|4] [--autotest] [--png DIR --shots "
    "start,turn:N,result [--screen WxH]]\n"
    "       quillmoor-sim replay --games N --seed S [--trace] [--content SOURCE]\n"
    "       quillmoor-sim view-check --games N --seed S [--trace] [--content SOURCE] [--players "
    "random|ai|ai-vs-random] [--no-effects]\n"
    "       quillmoor-sim scenario FILE [--trace]\n"
    "       quillmoor-sim ui SCRIPT [--png DIR] [--content SOURCE]\n"
    "SOURCE is a content folder or archive (default: the built sample archive)\n";

// parse() fills this and the run functions only read it. Not every field matters to each command:
// file belongs to scenario and ui, while shots, width and height count only for plain battles with
// a --png folder.
struct Options {
    std::string command;  // "", "replay", "view-check", "scenario" or "ui"
    std::string file;
    std::uint64_t games = 1;
    std::uint64_t seed = 1;
    bool trace = false;
    std::string content;
    Players players = Players::RANDOM;
    // "battle": the battles play through the battle screen.
    std::string view;
    int tutorial = 0;  // tutorial battle N instead of the seeds' battles
    double frameSeconds = FRAME_SECONDS;
    int speed = 0;  // the animation-speed preference; 0 leaves it as stored
    bool autotest = false;
    std::string png;  // the shots' folder
    std::vector<ShotMoment> shots;
    int width = 1920;
    int height = 1080;
    bool noEffects = false;
};

// The options, or how the tool ends at once (its usage asked for, or arguments it cannot use).
std::optional<platform::CommandLineExit> parse(const std::vector<std::string>& args,
                                               Options& options) {
    CLI::App app("Plays local battles headless through the real battle flow.", "quillmoor-sim");
    app.footer(USAGE);
    // Shared by the plain run, replay and view-check. Each registration binds the same fields of
    // options, so later code need not know whether --seed stood before or after the subcommand.
    const auto battleOptions = [&options](CLI::App& on) {
        on.add_option("--games", options.games, "battles to play (N)")
            ->check(CLI::Range(std::uint64_t{1}, kMaxGames));
        on.add_option("--seed", options.seed, "the first battle's seed (S)");
        on.add_option("--content", options.content, "a content folder or archive (SOURCE)");
        on.add_flag("--trace", options.trace, "every log line to standard error");
    };
    battleOptions(app);
    // CLI11 writes into this local while parsing, and it is translated to the enum only at the
    // end. It must therefore live until the parse is over, as must shots and screenSize below.
    std::string players = "random";
    app.add_option("--players", players, "who plays the two sides")
        ->check(CLI::IsMember({"random", "ai", "ai-vs-random"}));
    app.add_option("--view", options.view, "the screen the battles play through")
        ->check(CLI::IsMember({"battle"}));
    app.add_option("--tutorial", options.tutorial,
                   "tutorial battle N (1 to 4), the tutorial active, instead of the seeds' battles")
        ->check(CLI::Range(1, 4));
    app.add_option("--frame-seconds", options.frameSeconds, "game time per frame (F)")
        ->check(CLI::Range(0.001, 10.0));
    // The check covers values given on the command line, so the default 0, which means no speed
    // was asked for, does not have to be in the set.
    app.add_option("--speed", options.speed, "the animation-speed preference")
        ->check(CLI::IsMember({1, 2, 4}));
    app.add_flag("--autotest", options.autotest, "the battles run as automatic test play");
    std::string shots, screenSize;
    auto* png = app.add_option("--png", options.png, "the folder of the screen's shots (DIR)");
    auto* shotList = app.add_option("--shots", shots, "when to shoot: start, turn:N, result, ...");
    auto* screenOption = app.add_option("--screen", screenSize, "the shots' size (WxH)");
    // --png and --shots require each other, so either one alone is refused by the parser. --screen
    // needs --png and through it --shots.
    png->needs(shotList);
    shotList->needs(png);
    screenOption->needs(png);
    auto* replay = app.add_subcommand("replay", "the replay check of each battle");
    battleOptions(*replay);
    auto* viewCheckCommand =
        app.add_subcommand("view-check", "each battle headless, then through the battle screen");
    battleOptions(*viewCheckCommand);
    viewCheckCommand->add_option("--players", players, "who plays the two sides")
        ->check(CLI::IsMember({"random", "ai", "ai-vs-random"}));
    viewCheckCommand->add_flag("--no-effects", options.noEffects,
                               "the screen shows no effects (the test runner's switch)");
    auto* scenario = app.add_subcommand("scenario", "one scenario document");
    scenario->add_option("FILE", options.file, "the scenario")->required();
    scenario->add_flag("--trace", options.trace, "every log line to standard error");
    auto* ui = app.add_subcommand("ui", "one battle through the battle screen, played by a script");
    ui->add_option("SCRIPT", options.file, "the script")->required();
    // Writes to the same field as the main --png but has no tie to --shots, so a script's folder
    // is accepted without a list of moments.
    ui->add_option("--png", options.png, "the folder of the script's shots (DIR)");
    ui->add_option("--content", options.content, "a content folder or archive (SOURCE)");
    // None or one: without a subcommand, command stays empty, and that selects the plain battles.
    app.require_subcommand(0, 1);
    if (auto done = platform::parseCommandLine(app, args))
        return done;
    if (replay->parsed())
        options.command = "replay";
    else if (viewCheckCommand->parsed())
        options.command = "view-check";
    else if (scenario->parsed())
        options.command = "scenario";
    else if (ui->parsed())
        options.command = "ui";
    // ui is left out because its folder comes without a list. The order of the checks decides the
    // message: a bad moment is reported before a bad size, and both before a missing --view
    // battle.
    if (!options.png.empty() && options.command != "ui") {
        std::string error;
        const auto moments = parseShots(shots, error);
        if (!moments)
            return platform::CommandLineExit{EXIT_USAGE, "", error + "\n"};
        options.shots = *moments;
        if (!screenSize.empty() && !parseScreenSize(screenSize, options.width, options.height))
            return platform::CommandLineExit{EXIT_USAGE, "",
                                             "--screen takes WxH, each 1-8192\n"};
        // A --png given ahead of replay, view-check or scenario ends here too, since only the
        // plain run takes shots.
        if (options.view != "battle" || !options.command.empty())
            return platform::CommandLineExit{EXIT_USAGE, "",
                                             "--png and --shots need --view battle\n"};
    }
    options.players = players == "ai"             ? Players::AI
                      : players == "ai-vs-random" ? Players::AI_VS_RANDOM
                                                  : Players::RANDOM;
    return std::nullopt;
}

// Keeps the full text for the result and passes each line on at once, so a caller can show
// progress during a long run. Both members are references, so an Output must not outlive the
// runSimTool() call it belongs to.
class Output {
  public:
    Output(SimToolResult& result, const std::function<void(const std::string&)>& emit)
        : result_(result), emit_(emit) {}
    void line(const std::string& text) {
        // The stored text gets the newline; the listener gets the line without it.
        result_.out += text + "\n";
        if (emit_)
            emit_(text);
    }

  private:
    SimToolResult& result_;
    const std::function<void(const std::string&)>& emit_;
};

// The returned logger refers to result, which must outlive it. Error lines are kept in either
// mode, the others only with --trace.
LogLine logTo(SimToolResult& result, bool trace) {
    return LogLine(
        [&result, trace](bool error, const std::string& line) {
            if (trace || error)
                result.err += line + "\n";
        },
        !trace);
}

// The tests search this line for "seed=3 winner=" and read the next character, so the order and
// spelling of the fields matter. An unfinished battle gets its reason at the end, for example
// "moves=40 stalled: " and then the failure text.
std::string battleLine(const BattleReport& report) {
    std::string line = "seed=" + std::to_string(report.seed) + " winner=" + report.winner +
                       " turns=" + std::to_string(report.turns) +
                       " moves=" + std::to_string(report.moves);
    if (!report.finished)
        line += std::string(report.stalled ? " stalled: " : " crashed: ") + report.failure;
    return line;
}

// The run's pacing settings. Preferences stay in memory for the run, so that neither the
// player's stored ones nor this run's reach another program.
class Pacing {
  public:
    // The old store and hook are saved in the initialisers, before the body replaces anything. The
    // caches are reset once the memory store is in place, or a value read from the old store could
    // still be used. The speed is set last, so that it lands in the memory store.
    explicit Pacing(const Options& options)
        : previousStore_(platform::PreferenceStore::setInstance(
              std::make_unique<platform::MemoryPreferenceStore>())),
          autotesting_(BattleSettings::autotesting) {
        UserPreferences::resetCaches();
        if (options.speed)
            UserPreferences::SetAnimationSpeedPreference(options.speed);
        if (options.autotest)
            BattleSettings::autotesting = [] { return true; };
    }
    // The store goes back before the caches are reset, so that the next read fetches from the
    // restored one.
    ~Pacing() {
        platform::PreferenceStore::setInstance(std::move(previousStore_));
        UserPreferences::resetCaches();
        BattleSettings::autotesting = autotesting_;
    }
    // A copy would restore the same settings a second time, so there is one owner.
    Pacing(const Pacing&) = delete;
    Pacing& operator=(const Pacing&) = delete;

  private:
    std::unique_ptr<platform::PreferenceStore> previousStore_;
    std::function<bool()> autotesting_;
};

// Plays the seeds in order, so --seed 3 --games 2 means 3 and 4. A battle that stalls, crashes or
// misses a shot makes the exit code 1 but does not stop the ones after it.
void runBattles(const Options& options, SimToolResult& result, Output& out) {
    // One object serves the whole run, because it holds the global asset catalogue; screen()
    // readies it for each battle. It stays empty without a --png folder, and then nothing is drawn
    // to files.
    std::optional<ScreenShots> shots;
    if (!options.png.empty())
        shots.emplace(ShotPlan{.dir = options.png,
                               .moments = options.shots,
                               .width = options.width,
                               .height = options.height});
    const SimBattle::Screen plain = options.view == "battle" ? battleScreen() : SimBattle::Screen{};
    std::uint64_t winsA = 0, winsB = 0, stalled = 0, crashed = 0;
    RecordHash signature;
    const auto log = logTo(result, options.trace);
    const auto began = std::chrono::steady_clock::now();
    for (std::uint64_t i = 0; i < options.games; ++i) {
        const std::uint64_t seed = options.seed + i;
        // With more than one game the seed goes into the file names; otherwise each battle would
        // overwrite the pictures of the one before. Tutorial 2 is passed on as 1002, and 0 when no
        // tutorial was asked for.
        const auto report =
            playBattle(seed, options.players, log, Records::DROP,
                       shots ? shots->screen(seed, options.games > 1) : plain, options.frameSeconds,
                       options.tutorial > 0 ? static_cast<std::uint64_t>(1000 + options.tutorial)
                                            : 0);
        out.line(battleLine(report));
        if (shots) {
            // This call must come first: it adds the moments that were not reached, so that
            // takeProblems() hands over the complete list for this seed.
            shots->battleEnded(seed);
            for (const auto& problem : shots->takeProblems()) {
                result.err += problem + "\n";
                result.exitCode = EXIT_FAILED;
            }
        }
        // A battle whose winner is neither a nor b counts for neither side.
        winsA += report.winner == "a";
        winsB += report.winner == "b";
        if (!report.finished)
            ++(report.stalled ? stalled : crashed);
        // Hashing the battles' signatures in seed order gives one value for the whole run, so two
        // runs can be compared by it.
        signature.bytes(hex(report.signature));
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Three battles in two seconds print as 1.5, and a clock that has not moved gives 0.0 and no
    // division by zero. The rate changes from run to run, which is why the tests cut it out before
    // comparing.
    std::ostringstream rate;
    rate.precision(1);
    rate << std::fixed << (seconds > 0 ? static_cast<double>(options.games) / seconds : 0.0);
    out.line("total: games=" + std::to_string(options.games) + " wins_a=" + std::to_string(winsA) +
             " wins_b=" + std::to_string(winsB) + " stalled=" + std::to_string(stalled) +
             " battles_per_s=" + rate.str() + " signature=" + hex(signature.value()));
    if (stalled || crashed)
        result.exitCode = EXIT_FAILED;
}

// Stops at the first battle that differs, unlike runBattles(), so the closing line appears only
// when each battle replayed equal.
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

// Follows the pattern of runReplays(). The printed line describes the headless battle; the one
// through the screen shows only as equal or by its difference.
void runViewChecks(const Options& options, SimToolResult& result, Output& out) {
    const auto log = logTo(result, options.trace);
    for (std::uint64_t i = 0; i < options.games; ++i) {
        const auto report = viewCheck(options.seed + i, options.players, log);
        std::string line = battleLine(report.headless);
        line += report.equal ? " view=equal" : " view=differs: " + report.difference;
        out.line(line);
        if (!report.equal) {
            result.exitCode = EXIT_FAILED;
            return;
        }
    }
    out.line("view-check: games=" + std::to_string(options.games) + " equal");
}

// A file that cannot be read or parsed is an input error with code 2. A scenario that was played
// but did not settle, or had entries skipped, is a failed run with code 1.
void runScenarioFile(const Options& options, SimToolResult& result, Output& out) {
    std::string text;
    try {
        text = platform::readInputFile(options.file);
    } catch (const platform::InputFileError& e) {
        result.err += std::string(e.what()) + "\n";
        result.exitCode = EXIT_USAGE;
        return;
    }
    // Refused here when it nests too deep for the moves to be written back and compared.
    std::string why;
    const auto document = platform::readJsonOrDiscarded(text, &why);
    if (document.is_discarded()) {
        result.err += options.file + " is not JSON: " + why + "\n";
        result.exitCode = EXIT_USAGE;
        return;
    }
    const auto report = runScenario(document, std::filesystem::path(options.file).parent_path(),
                                    logTo(result, options.trace));
    for (const std::string& step : report.steps)
        out.line(step);
    // Printed before the outcome is judged, so the steps and the final state are there to look at
    // when the scenario failed. The indented JSON reaches the listener as one text with line
    // breaks inside.
    out.line(report.finalState.dump(2));
    if (!report.finished) {
        result.err += "the scenario did not settle: " + report.failure + "\n";
        result.exitCode = EXIT_FAILED;
    } else if (!report.skipped.empty()) {
        // Settling is not enough for success: a skipped entry means that the document was not
        // played as written.
        result.err += std::to_string(report.skipped.size()) + " of the scenario's " +
                      (document.contains("results") ? "results" : "moves") + " skipped\n";
        result.exitCode = EXIT_FAILED;
    }
}

}  // namespace

SimToolResult runSimTool(const std::vector<std::string>& args, const std::string& defaultContent,
                         const std::function<void(const std::string&)>& emit) {
    SimToolResult result;
    Options options;
    Output out(result, emit);
    if (const auto done = parse(args, options)) {
        // line() adds a newline of its own, so those at the end of the usage text are cut first.
        if (!done->out.empty())
            out.line(done->out.substr(0, done->out.find_last_not_of('\n') + 1));
        result.err = done->err;
        result.exitCode = done->code;
        return result;
    }
    try {
        // Lives until the end of the try block, so on success and on an exception alike the old
        // settings are back before uninstallContent() runs.
        const Pacing pacing(options);
        if (options.command == "scenario") {
            runScenarioFile(options, result, out);
        } else {
            installContent(options.content.empty() ? defaultContent : options.content);
            if (options.command == "ui") {
                // The script's output is collected in full and split afterwards, so a listener
                // gets these lines once the script has ended and not while it runs.
                std::ostringstream lines, errors;
                result.exitCode = runUiScript(options.file, options.png, lines, errors);
                std::istringstream each(lines.str());
                for (std::string line; std::getline(each, line);)
                    out.line(line);
                result.err += errors.str();
            } else if (options.command == "replay")
                runReplays(options, result, out);
            else if (options.command == "view-check") {
                // Switched back off when the check ends.
                struct Effects {
                    // Member initialisers run before the constructor body, so the old hook is
                    // saved by the time it is replaced.
                    std::function<bool()> before = UiHooks::current().autotestingWithoutVfx;
                    explicit Effects(bool off) {
                        if (off)
                            UiHooks::current().autotestingWithoutVfx = [] { return true; };
                    }
                    // Also runs when runViewChecks() throws. Without --no-effects it writes back
                    // the hook that was there.
                    ~Effects() { UiHooks::current().autotestingWithoutVfx = before; }
                } effects(options.noEffects);
                runViewChecks(options, result, out);
            }
            else
                runBattles(options, result, out);
        }
    } catch (const std::exception& e) {
        // Appended, so that log lines from before the exception stay, as do the battles already in
        // out.
        result.err += std::string(e.what()) + "\n";
        result.exitCode = EXIT_FAILED;
    }
    // Reached after success and failure alike, and also for scenario, which installs nothing
    // above. The return for refused arguments comes earlier, when there is nothing to undo.
    uninstallContent();
    return result;
}

}  // namespace qm::sim
