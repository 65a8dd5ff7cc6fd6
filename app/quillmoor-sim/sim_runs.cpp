/*
 * Plays whole battles on SimBattle in three ways: a seeded local battle between computer or random
 * players, a replay of such a battle in server mode, and a scripted scenario. playBattle fills a
 * report with the recorded results; replayFrom feeds those to a second battle, checks that it uses
 * exactly the recorded random values and compares the final states. runScenario checks the
 * document and the game body first, then plays its moves or its results. While a battle runs,
 * BattleLog redirects the engine's log. Exceptions in the first two end up in the report, while a
 * scenario that cannot start throws to the caller.
 */
#include "sim_runs.h"

#ifdef QM_DEVTOOLS
#include "devtools/cheat/cheat_command.h"
#endif

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string_view>

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_signature.h"
#include "battle/flow/messages/game_message.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/state/game_body_check.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_instance_data.h"
#include "core/content/content_lookup.h"
#include "core/content/json_cards_manager.h"
#include "core/content/record_json.h"
#include "core/user/user_services.h"
#include "engine/log_console_filter.h"
#include "engine/random.h"
#include "random_player.h"
#include "scenario_reader.h"
#include "sim_battle.h"
#include "sim_setup.h"
#include "sim_tutorial.h"
#include "sim_view_check.h"

namespace qm::sim {
namespace {

// The computer player logs a rarity its valuation has no factor for (the sample content's
// "UNCOMMON") as an error; that is a verdict on the content, not a fault of the battle.
bool expectedError(std::string_view line) {
    return line.find("AI: Unknown rarity") != std::string_view::npos;
}

// Log lines go to the run's log; with `errorsFail` an error line marks the battle as crashed.
class BattleLog {
  public:
    // The sink holds references to the battle and the log, so this object must be destroyed before
    // either. Callers declare it after the battle, which gives that order.
    BattleLog(SimBattle& battle, const LogLine& log, bool errorsFail)
        : previous_(engine::setLogSink(
              [&battle, &log, errorsFail](engine::LogSeverity severity, std::string_view line) {
                  const bool error = severity == engine::LogSeverity::Error;
                  // An expected error does not fail the battle, but it still reaches the log as an
                  // error.
                  if (error && errorsFail && !expectedError(line))
                      battle.noteError(std::string(line));
                  if (log)
                      log(error, std::string(line));
              },
              // Without a trace only errors are read: the rest is not even formatted.
              log && !log.errorsOnly ? engine::LogSeverity::Log : engine::LogSeverity::Error)) {}
    ~BattleLog() { engine::setLogSink(std::move(previous_)); }
    // A copy would put the previous sink back a second time, possibly over one installed since.
    BattleLog(const BattleLog&) = delete;
    BattleLog& operator=(const BattleLog&) = delete;

  private:
    engine::LogSink previous_;
};

void fillReport(BattleReport& report, const SimBattle& battle, Records records) {
    report.finished = battle.status() == SimBattle::Status::FINISHED;
    report.stalled = battle.status() == SimBattle::Status::STALLED;
    report.failure = battle.failure();
    report.winner = battle.winner();
    report.turns = battle.turns();
    report.moves = static_cast<int>(battle.results().size());
    report.signature = battle.signature();
    // The signature is computed in both modes, so battles can be compared without their records.
    // replayFrom needs the records: a report made with DROP has no move log to replay.
    if (records == Records::DROP)
        return;
    report.moveLog = battle.moveLog();
    report.startDraws = battle.startDraws();
    report.finalState = battle.finalState();
}

// Two ways to draw differently from the recorded battle are told apart: values that were supplied
// but not used, and values the generator had to make itself because none was supplied. The first
// kind is reported first; an empty text means the draws matched.
std::string leftover(const RNGGenerator& rng) {
    if (rng.getIntsCount() || rng.getDoublesCount() || rng.getUUIDCount())
        return "random values left over: " + std::to_string(rng.getIntsCount()) + " ints, " +
               std::to_string(rng.getDoublesCount()) + " doubles, " +
               std::to_string(rng.getUUIDCount()) + " uuids";
    if (rng.getGeneratedIntsCount() || rng.getGeneratedDoublesCount() ||
        rng.getGeneratedUUIDCount())
        return "random values drawn locally: " + std::to_string(rng.getGeneratedIntsCount()) +
               " ints, " + std::to_string(rng.getGeneratedDoublesCount()) + " doubles, " +
               std::to_string(rng.getGeneratedUUIDCount()) + " uuids";
    return {};
}

const char* statusText(SimBattle::Status status) {
    switch (status) {
        case SimBattle::Status::RUNNING:
            return "running";
        case SimBattle::Status::FINISHED:
            return "finished";
        case SimBattle::Status::STALLED:
            return "stalled";
        case SimBattle::Status::CRASHED:
            return "crashed";
    }
    // Reached only by a value outside the enumeration; the switch names the four statuses.
    return "?";
}

// Frames until the battle waits for a move, or is over.
SimBattle::Status settle(SimBattle& battle) {
    // battleFinished can hold while the status is still RUNNING, because frame() also waits for
    // the queue to empty. Callers that need FINISHED therefore call run() without a condition.
    return battle.run(
        [&battle] { return battle.waitsForMove() || battle.controller().battleFinished; });
}

}  // namespace

// Side numbers 0 and 1 seed the two players and 2 the engine's own random source, so one battle
// seed gives three separate streams. The 64-bit seed is split because seed_seq keeps 32 bits of an
// entry: passed whole, the seeds 1 and 4294967297 would give the same battle. The standard fixes
// seed_seq's output, so it is the same on other platforms.
std::uint32_t sideSeed(std::uint64_t seed, std::uint32_t side) {
    std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                      side};
    std::uint32_t out = 0;
    seq.generate(&out, &out + 1);
    return out;
}

BattleReport playRandomBattle(std::uint64_t seed, const LogLine& log, Records records) {
    return playBattle(seed, Players::RANDOM, log, records);
}

BattleReport playBattle(std::uint64_t seed, Players players, const LogLine& log, Records records) {
    return playBattle(seed, players, log, records, SimBattle::Screen{});
}

BattleReport playBattle(std::uint64_t seed, Players players, const LogLine& log, Records records,
                        const SimBattle::Screen& screen, double frameSeconds,
                        std::uint64_t tutorialMission) {
    BattleReport report;
    report.seed = seed;
    try {
        // A mission number of 0 means no tutorial; the body then comes from the seed.
        SimBattle battle(tutorialMission ? TutorialBattles::body(tutorialMission, SIDE_A_USER_ID)
                                         : gameBody(seed),
                         SIDE_A_USER_ID, true, true, screen);
        // Declared after the battle and so destroyed before it.
        std::unique_ptr<SimTutorial> tutorial;
        if (tutorialMission)
            tutorial = std::make_unique<SimTutorial>(tutorialMission, [&log](const std::string& line) {
                if (log)
                    log(false, line);
            });
        battle.refusedMoveFails = true;
        battle.frameSeconds = frameSeconds;
        BattleLog logging(battle, log, true);
        // The engine's random source is shared by the process; seeding it here keeps a battle from
        // depending on what was played before it.
        engine::Random::seed(sideSeed(seed, 2));
        // The computer player reads the champions' unlocked blood abilities from the levels.
        if (players != Players::RANDOM)
            UserServices::installCardServices();
        // The controller makes side a's player first.
        std::uint32_t sides = 0;
        Opponent::computerPlayerFactory = [&](BattleController& controller) -> OpponentPtr {
            // The count of calls tells the sides apart, so it relies on the order in which the
            // controller asks.
            const std::uint32_t side = sides++;
            // RANDOM gives two random players and AI two computer players; the remaining choice
            // puts the computer on side a against a random side b.
            const bool computer = side == 0 ? players != Players::RANDOM : players == Players::AI;
            if (computer)
                return std::make_unique<AIPlayer>(controller);
            return std::make_unique<RandomPlayer>(controller, sideSeed(seed, side));
        };
        // Autoplay is on because side a belongs to the signed-in user and would otherwise wait for
        // a move.
        battle.start(true);
        battle.run();
        fillReport(report, battle, records);
    } catch (const std::exception& e) {
        // fillReport may have set this to true before one of its later steps threw, so it is set
        // back.
        report.finished = false;
        report.failure = std::string("crashed: ") + e.what();
    }
    return report;
}

ReplayReport replayBattle(std::uint64_t seed, const LogLine& log) {
    return replayFrom(playRandomBattle(seed, log), log);
}

ReplayReport replayFrom(BattleReport local, const LogLine& log) {
    ReplayReport report;
    report.local = std::move(local);
    // A battle that broke off has no final state worth comparing, so its own failure is passed on.
    if (!report.local.finished) {
        report.difference = "the local battle did not finish: " + report.local.failure;
        return report;
    }
    try {
        // The body is built again from the seed alone. The report must therefore come from a
        // seeded battle, not from a tutorial mission.
        SimBattle server(gameBody(report.local.seed), SIDE_A_USER_ID, false);
        BattleLog logging(server, log, true);
        Opponent::computerPlayerFactory = nullptr;
        // The start consumes random values before the first result arrives, so they are supplied
        // here and not with a result.
        server.start(false, &report.local.startDraws);
        std::size_t index = 0;
        for (const auto& frame : report.local.moveLog) {
            ++index;
            // The battle must be waiting for a move before the next result goes in; by then the
            // previous one has been played out.
            const auto status = settle(server);
            const std::string where = "before result " + std::to_string(index) + ": ";
            if (status != SimBattle::Status::RUNNING) {
                report.difference =
                    where + "the battle " + statusText(status) + " " + server.failure();
                return report;
            }
            // Checking before the next result is delivered pins a mismatch to where it arose: text
            // beginning "before result 3" points at the draws of result 2, and "before result 1"
            // at those of the start.
            if (auto rest = leftover(*server.controller().rng); !rest.empty()) {
                report.difference = where + rest;
                return report;
            }
            server.receive(frame);
            const auto sequence = frame.value("sequenceNumber", 0);
            server.run([&server, sequence] {
                return server.controller().getCurrentMessageSequenceNumber() >= sequence;
            });
            // run() also returns when the battle ends, stalls or crashes, so the sequence number
            // is read again instead of taking the return as success.
            if (server.controller().getCurrentMessageSequenceNumber() < sequence) {
                report.difference =
                    "result " + std::to_string(index) + " was not executed: " + server.failure();
                return report;
            }
        }
        // After the last result the battle has to reach its end by itself, without a further move.
        const auto status = server.run();
        if (status != SimBattle::Status::FINISHED) {
            report.difference = std::string("after the last result the battle ") +
                                statusText(status) + " " + server.failure();
            return report;
        }
        if (auto rest = leftover(*server.controller().rng); !rest.empty()) {
            report.difference = "after the last result: " + rest;
            return report;
        }
        report.difference = firstDifference(report.local.finalState, server.finalState());
        report.equal = report.difference.empty();
    } catch (const std::exception& e) {
        report.difference = std::string("crashed: ") + e.what();
    }
    return report;
}

namespace {

// The difference below a node as "/path: what", built only once one is found.
bool differs(const nlohmann::json& a, const nlohmann::json& b, std::string& where) {
    // The type is part of the comparison: 1 and 1.0 count as different here although the JSON
    // library's == calls them equal.
    if (a.type() != b.type()) {
        where = ": " + a.dump() + " != " + b.dump();
        return true;
    }
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            // Values that belong to the single client are left out in both passes, as they may
            // differ between equal battles.
            if (BattleSignature::ownToEachClient(it.key()))
                continue;
            const auto other = b.find(it.key());
            if (other == b.end()) {
                where = "/" + it.key() + ": only in the first";
                return true;
            }
            // The path grows from the inside out as the calls return. For {"a":[1,2]} and
            // {"a":[1,3]} the innermost call gives ": 2 != 3", the list makes it "/1: 2 != 3" and
            // the object "/a/1: 2 != 3".
            if (differs(it.value(), *other, where)) {
                where = "/" + it.key() + where;
                return true;
            }
        }
        // The first pass walks the keys of `a` and cannot see a key that `b` alone has; this one
        // finds those.
        for (auto it = b.begin(); it != b.end(); ++it)
            if (!BattleSignature::ownToEachClient(it.key()) && !a.contains(it.key())) {
                where = "/" + it.key() + ": only in the second";
                return true;
            }
        return false;
    }
    if (a.is_array()) {
        // Shared entries are compared before the lengths, so [1,2] against [1,3,4] reports "/1: 2
        // != 3", while [1] against [1,2] reports ": 1 entries != 2".
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i)
            if (differs(a[i], b[i], where)) {
                where = "/" + std::to_string(i) + where;
                return true;
            }
        if (a.size() == b.size())
            return false;
        where = ": " + std::to_string(a.size()) + " entries != " + std::to_string(b.size());
        return true;
    }
    if (a == b)
        return false;
    where = ": " + a.dump() + " != " + b.dump();
    return true;
}

}  // namespace

std::string firstDifference(const nlohmann::json& a, const nlohmann::json& b) {
    std::string where;
    // A difference at the root still gives a text starting with ": ", so an empty result reliably
    // means that none was found.
    return differs(a, b, where) ? where : std::string();
}

namespace {

// The first reason the scenario's "game" body cannot start a battle, as "game.KEY.PATH: what";
// empty when it can. Building the battle refuses more (slots, champions), with logged errors.
std::string gameBodyProblem(const nlohmann::json& game) {
    // The body is read into a throwaway object just to find problems. The lookups of configuration
    // and cards need the content installed before this is called.
    GameInstanceData data;
    try {
        readJson(game, data);
    } catch (const JsonMappingError& e) {
        // An empty path means the body itself is at fault, and the message then starts with plain
        // "game".
        return (e.path().empty() ? "game" : "game." + e.path()) + ": " + e.problem();
    }
    if (const auto conflict = findGameBodyConflict(data))
        return "game." + conflict->path + ": " + conflict->message;
    if (!data.config || !tryGet<BattleConfig>(data.config->id, false))
        return "game.config.id: no battle configuration " +
               (data.config ? data.config->id : std::string("given"));
    for (const auto& [side, name] : {std::pair{data.challenger.get(), "challenger"},
                                     std::pair{data.challenged.get(), "challenged"}}) {
        if (!side)
            return std::string("game.") + name + ": missing";
        // The index goes into the message, as in "game.challenger.pileCards[2].id: no card ...",
        // so the entry can be found in the document.
        for (std::size_t i = 0; i < side->pileCards.size(); ++i)
            if (!JsonCardsManager::getCard(side->pileCards[i].id))
                return std::string("game.") + name + ".pileCards[" + std::to_string(i) +
                       "].id: no card " + side->pileCards[i].id;
    }
    return {};
}

}  // namespace

ScenarioReport runScenario(const nlohmann::json& scenario, const std::filesystem::path& baseDir,
                           const LogLine& log) {
    // The shape is checked before any content is loaded, so a malformed document throws without
    // touching what is installed.
    const Scenario read = readScenario(scenario);
    const std::optional<std::uint64_t> tutorialMission = read.tutorialMission;
    const nlohmann::json& moves = read.moves;
    const nlohmann::json& results = read.results;
    const bool serverMode = read.serverMode;
    const auto localUserId = read.localUserId.value_or(std::int64_t{SIDE_A_USER_ID});
    // Joining paths this way means an absolute content path replaces the base folder instead of
    // being appended to it.
    installContent(baseDir / read.content);
    // A body given in the document wins over the mission's own. readScenario has made sure that at
    // least one of the two exists.
    const nlohmann::json game =
        tutorialMission && read.game.is_null() ? TutorialBattles::body(*tutorialMission, localUserId)
                                               : read.game;
    if (const auto problem = gameBodyProblem(game); !problem.empty())
        throw std::runtime_error(problem);

    ScenarioReport report;
    // A move or result that cannot be used is an error of the scenario: logged, skipped, counted.
    const auto skip = [&log, &report](const std::string& line) {
        report.skipped.push_back(line);
        if (log)
            log(true, line);
    };
    SimBattle battle(game, localUserId, !serverMode);
    // On the battle's engine, and gone before it.
    std::unique_ptr<SimTutorial> tutorial;
    if (tutorialMission)
        tutorial = std::make_unique<SimTutorial>(*tutorialMission, [&](const std::string& line) {
            report.steps.push_back(line);
            if (log)
                log(false, line);
        });
    // Logged errors do not fail the battle here: the move controller logs a refused move, and a
    // scenario may contain one on purpose.
    BattleLog logging(battle, log, false);
    // The sides make no move of their own: the scenario's moves are the only ones.
    Opponent::computerPlayerFactory = [](BattleController& controller) -> OpponentPtr {
        return std::make_unique<Opponent>(controller);
    };
    battle.start(false);
    if (serverMode) {
        // Indices are sorted and not the results, so that messages still name an entry by its
        // place in the document.
        std::vector<std::size_t> order(results.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        const auto sequenceOf = [&results](std::size_t i) {
            const auto& r = results[i];
            // An entry without an integer number counts as 0 and goes before the positive ones; it
            // is delivered like the others, and a failure to read it is reported there. With the
            // numbers 3, none and 1 the order of delivery is entry 1, 2, 0.
            return r.is_object() && r.contains("sequenceNumber") &&
                           r["sequenceNumber"].is_number_integer()
                       ? r["sequenceNumber"].get<std::int64_t>()
                       : std::int64_t{0};
        };
        // The stable sort keeps entries with equal numbers in document order.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
            return sequenceOf(x) < sequenceOf(y);
        });
        for (const std::size_t i : order) {
            // Once the battle is over, the remaining results are left alone and are not listed as
            // skipped.
            if (settle(battle) != SimBattle::Status::RUNNING)
                break;
            const std::string where = "results[" + std::to_string(i) + "]: ";
            const auto& frame = results[i];
            // Execution is recognised by the sequence number moving on; a result that leaves it
            // unchanged in a running battle was accepted as a frame but had no effect.
            const auto before = battle.controller().getCurrentMessageSequenceNumber();
            try {
                battle.receive(frame);
            } catch (const std::exception& e) {
                skip(where + "not read: " + e.what());
                continue;
            }
            if (settle(battle) == SimBattle::Status::RUNNING &&
                battle.controller().getCurrentMessageSequenceNumber() == before)
                skip(where + "not executed: " + frame.dump());
        }
    } else {
        for (std::size_t i = 0; i < moves.size(); ++i) {
            // The move is decoded against the battle as it stands, so the effects of the previous
            // one must have played out first.
            if (settle(battle) != SimBattle::Status::RUNNING)
                break;
            const std::string where = "moves[" + std::to_string(i) + "]: ";
#ifdef QM_DEVTOOLS
            // {"cheat": [words]}: the developer cheat for side a (the rules make no command for
            // the cheat move, so the scenario runs it itself).
            if (moves[i].is_object() && moves[i].contains("cheat")) {
                if (!moves[i]["cheat"].is_array()) {
                    skip(where + "not read: \"cheat\" is a list of words");
                    continue;
                }
                GameParameters words;
                // Words that are not strings are written out as JSON, so the number 5 becomes "5".
                for (const auto& word : moves[i]["cheat"])
                    words.emplace_back(word.is_string() ? word.get<std::string>() : word.dump());
                GameUser* sideA = battle.instance().challenger.get();
                if (sideA && sideA->user)
                    CheatCommand().DoCommand(battle.controller(), sideA->user.get(),
                                             battle.instance(), &words);
                settle(battle);
                continue;
            }
#endif
            try {
                auto move = std::make_shared<GameMessage>(moves[i]);
                move->Decode(battle.instance());
                battle.play(std::move(move));
            } catch (const std::exception& e) {
                skip(where + "not read: " + e.what());
                continue;
            }
            // A refusal is noted while the move is handled, so the battle settles before it is
            // read. Taking it also clears it, with or without a log, which keeps it from being
            // reported for a later move.
            settle(battle);
            // A move the rules refuse is part of what a scenario may show; it is no fault of it.
            if (const auto refusal = battle.takeRefusal(); refusal && log)
                log(true, where + "refused: " + *refusal);
        }
    }
    const auto status = settle(battle);
    // A scenario may stop in mid-battle: still running here means waiting for a move, which counts
    // as finished. Stalled and crashed battles do not.
    report.finished = status == SimBattle::Status::RUNNING || status == SimBattle::Status::FINISHED;
    report.failure = battle.failure();
    report.finalState = battle.finalState();
    return report;
}

}  // namespace qm::sim
