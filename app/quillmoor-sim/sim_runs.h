#pragma once
// The simulator's three runs: random battles, the replay check and scenarios. Each returns what
// it found; printing is the tool's.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/rules/rng/rng_generator.h"

namespace qm::sim {

// Who plays the two sides: random players, the computer player on both, or the computer on side
// a against a random side b.
enum class Players { RANDOM, AI, AI_VS_RANDOM };

// Whether a battle's report keeps its move log and final state as JSON (for the replay and the
// tests) or only the summary and the signature.
enum class Records { KEEP, DROP };

struct BattleReport {
    std::uint64_t seed = 0;
    bool finished = false;
    std::string failure;  // why it stalled or crashed; empty when it finished
    bool stalled = false;
    std::string winner = "none";
    int turns = 0;
    int moves = 0;
    std::uint64_t signature = 0;
    // With Records::KEEP: the executed moves' results as the server frames them, the draws of the
    // battle's start and the final state through the record mapping.
    std::vector<nlohmann::json> moveLog;
    RngLists startDraws;
    nlohmann::json finalState;
};

// The seed of a side's own random source (0: side a, 1: side b; 2: the engine's, which the
// computer player draws from) for the battle of `seed`.
std::uint32_t sideSeed(std::uint64_t seed, std::uint32_t side);

// Log lines of a run go here: (is an error, line). With `errorsOnly` the other lines are not
// wanted, and so not even formatted.
struct LogLine {
    std::function<void(bool, const std::string&)> write;
    bool errorsOnly = false;

    LogLine() = default;
    LogLine(std::nullptr_t) {}
    template <class F>
    requires std::is_constructible_v<std::function<void(bool, const std::string&)>, F>
    LogLine(F f, bool onlyErrors = false) : write(std::move(f)), errorsOnly(onlyErrors) {}

    explicit operator bool() const { return static_cast<bool>(write); }
    void operator()(bool error, const std::string& line) const { write(error, line); }
};

// One battle of the installed content between two random sides seeded from `seed`.
BattleReport playRandomBattle(std::uint64_t seed, const LogLine& log,
                              Records records = Records::KEEP);
// The same with the given players; the engine's random source, which the computer player draws
// from, is seeded from `seed` too.
BattleReport playBattle(std::uint64_t seed, Players players, const LogLine& log,
                        Records records = Records::KEEP);

struct ReplayReport {
    BattleReport local;
    bool equal = false;
    std::string difference;  // the first one found
};

// The battle of `seed` played locally, then in server mode from its results alone.
ReplayReport replayBattle(std::uint64_t seed, const LogLine& log);
// The server-mode half: the battle of `local.seed` driven by `local`'s start draws and move log;
// its final state must equal `local`'s, and no random value may be left over or drawn locally.
ReplayReport replayFrom(BattleReport local, const LogLine& log);

struct ScenarioReport {
    nlohmann::json finalState;
    bool finished = false;  // the moves or results were used up and the queue went idle
    std::string failure;
    // The moves and results that could not be used, each "moves[2]: why" or "results[0]: why";
    // they are logged as errors and skipped, and the run goes on.
    std::vector<std::string> skipped;
    // With "tutorialMission": each tutorial step shown, "step: " + its text form, in order.
    std::vector<std::string> steps;
};

// A scenario document; `baseDir` resolves its content path. Raises std::runtime_error, naming
// the key path ("game.challenger.pileCards[2].id: ..."), on a document that is not a scenario
// or whose "game" body cannot start a battle. With "tutorialMission" (1001-1004) and no "game",
// the battle is that mission's as the local server makes it, the tutorial active (sim_tutorial.h). Log lines of errors (skipped and refused moves
// among them) come with true.
ScenarioReport runScenario(const nlohmann::json& scenario, const std::filesystem::path& baseDir,
                           const LogLine& log);

// The first difference between two battle states, as "/path: a != b"; empty when equal. Values
// each client keeps for itself (caches, its clock, whether it made the move) are not compared: the
// battle signature's list.
std::string firstDifference(const nlohmann::json& a, const nlohmann::json& b);

}  // namespace qm::sim
