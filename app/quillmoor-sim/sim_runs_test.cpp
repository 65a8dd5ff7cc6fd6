/*
 * Plays whole battles of the installed content and checks that a seed fixes their outcome, that a
 * replay from the recorded results ends in the same state, and that scenarios and the command line
 * report errors in the agreed form. The SimRuns tests call the run functions directly or drive a
 * SimBattle step by step, with the content installed by the fixture. The SimTool tests go through
 * runSimTool with argument lists and read its exit code, output and error text. Battles are
 * compared through their signature, their move log or firstDifference. The current user id, the
 * installed content and the computer player factory are shared by the whole process, so a test
 * puts back what it changes.
 */
#include "sim_runs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>

#include <gtest/gtest.h>

#include "battle/flow/messages/game_message.h"
#include "battle/flow/opponent.h"
#include "core/user/user.h"
#include "engine/random.h"
#include "platform/json_reader.h"
#include "platform/test_data_folder.h"
#include "random_player.h"
#include "sim_battle.h"
#include "sim_setup.h"
#include "sim_tool.h"

namespace qm::sim {
namespace {

// Installs the content before each test and removes it afterwards. User::currentUserId is static
// and outlives a test, so it goes back to -1 and the next test does not start with a user left by
// this one.
class SimRuns : public ::testing::Test {
  protected:
    void SetUp() override { installContent(QM_SIM_CONTENT); }
    void TearDown() override {
        uninstallContent();
        User::currentUserId = -1;
    }
    // The smallest document that runScenario takes: content, the local user and the start state
    // for the seed. It has no "moves" or "results"; a test adds the list it wants to drive the
    // battle with, and two calls with one seed give the same starting point.
    static nlohmann::json scenario(std::uint64_t seed) {
        return {
            {"content", QM_SIM_CONTENT}, {"localUserId", SIDE_A_USER_ID}, {"game", gameBody(seed)}};
    }
};

// The second run of seed 11 must match in signature and in the full move log, so randomness that
// is not derived from the seed shows up here. Seed 12 then shows that the signature depends on the
// battle and is not a constant.
TEST_F(SimRuns, ASeedMakesOneBattleAndAnotherSeedAnother) {
    const auto first = playRandomBattle(11, nullptr);
    ASSERT_TRUE(first.finished) << first.failure;
    EXPECT_NE(first.winner, "none");
    const auto again = playRandomBattle(11, nullptr);
    EXPECT_EQ(again.signature, first.signature);
    EXPECT_EQ(again.moveLog, first.moveLog);
    EXPECT_NE(playRandomBattle(12, nullptr).signature, first.signature);
    // The results are numbered one after another from 1, as the server numbers them.
    ASSERT_EQ(first.moveLog.size(), static_cast<std::size_t>(first.moves));
    // Entry 0 must carry number 1, entry 1 number 2 and so on. A result without the key reads as
    // 0, which no entry expects, so a missing number fails as well.
    for (std::size_t i = 0; i < first.moveLog.size(); ++i)
        EXPECT_EQ(first.moveLog[i].value("sequenceNumber", 0), static_cast<int>(i + 1));
}

TEST_F(SimRuns, AReplayFromTheResultsEndsInTheLocalState) {
    for (std::uint64_t seed : {3u, 4u, 21u}) {
        SCOPED_TRACE(seed);
        const auto report = replayBattle(seed, nullptr);
        EXPECT_TRUE(report.equal) << report.difference;
        // Two battles without a move would also compare equal; this keeps the equality above from
        // holding for nothing.
        EXPECT_GT(report.local.moves, 0);
    }
}

// Breaks the record of a finished battle in one way per case and expects replayFrom to notice.
// This shows that the replay takes its random values from the record: missing, surplus and changed
// values each have to come out as a difference.
TEST_F(SimRuns, AReplayFindsResultsThatDoNotCarryWhatTheBattleDraws) {
    // The first battle with a move whose result carries random integers.
    BattleReport local;
    // Declared outside the search loop because the tampering lambdas capture it by reference.
    // After the loop it must still index the result with "rngInt" in the battle that was kept.
    std::size_t drawing = 0;
    // An empty move log means "nothing suitable yet" and keeps the search going, through seed 39
    // at the latest. The loop stops at the first battle whose log survives the check at its end.
    for (std::uint64_t seed = 1; seed < 40 && local.moveLog.empty(); ++seed) {
        local = playRandomBattle(seed, nullptr);
        ASSERT_TRUE(local.finished) << local.failure;
        for (drawing = 0; drawing < local.moveLog.size(); ++drawing)
            if (local.moveLog[drawing].contains("rngInt"))
                break;
        // The inner loop ran to the end without a break, so no result of this battle carries
        // integers. Clearing the log makes the outer condition try the next seed.
        if (drawing == local.moveLog.size())
            local.moveLog.clear();
    }
    // Without a drawing battle the lambdas below would index a result that does not exist, so the
    // test stops here.
    ASSERT_FALSE(local.moveLog.empty());
    struct Case {
        const char* name;
        std::function<void(BattleReport&)> tamper;
        const char* expected;
    };
    // The expected text is searched for inside the reported difference. The last case gives an
    // empty text, which is found in any string, so it checks just that the states differ and
    // leaves open where.
    const std::vector<Case> cases = {
        {"a value missing", [&](BattleReport& r) { r.moveLog[drawing]["rngInt"].erase(0); },
         "Didn't have enough ints values"},
        {"a value too many", [&](BattleReport& r) { r.moveLog[drawing]["rngInt"].push_back(0); },
         "random values left over: 1 ints"},
        {"the start's draws missing", [](BattleReport& r) { r.startDraws = {}; },
         "before result 1"},
        {"a value changed",
         [&](BattleReport& r) {
             // Picks a value that is sure to differ from the recorded one: 0 becomes 1, and
             // anything else, such as 7, becomes 0. The number of values stays the same, so
             // neither the missing nor the left-over check can catch this case.
             auto& value = r.moveLog[drawing]["rngInt"][0];
             value = value.get<int>() == 0 ? 1 : 0;
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that one case's damage does not carry over into the next.
        auto tampered = local;
        c.tamper(tampered);
        const auto report = replayFrom(tampered, nullptr);
        EXPECT_FALSE(report.equal);
        EXPECT_NE(report.difference.find(c.expected), std::string::npos) << report.difference;
    }
}

// Drives one start state in two ways, by the players' moves and by the results recorded for those
// moves, and expects the same final state. The moves run draws its own random values, while the
// results run takes them from the record.
TEST_F(SimRuns, AScenarioDrivenByResultsEndsWhereItsMovesEnd) {
    const auto local = playRandomBattle(6, nullptr);
    ASSERT_GE(local.moveLog.size(), 6u);
    auto byMoves = scenario(6);
    auto byResults = scenario(6);
    byMoves["moves"] = nlohmann::json::array();
    byResults["results"] = nlohmann::json::array();
    // Both lists are built from the same six log entries. A move is just the "gameMessage" inside
    // a result; the results list takes the whole entry, with its sequence number and draws.
    for (std::size_t i = 0; i < 6; ++i) {
        byMoves["moves"].push_back(local.moveLog[i]["gameMessage"]);
        byResults["results"].push_back(local.moveLog[i]);
    }
    // Results out of order are executed in sequence order.
    std::swap(byResults["results"][1], byResults["results"][2]);
    const auto moved = runScenario(byMoves, ".", nullptr);
    const auto replayed = runScenario(byResults, ".", nullptr);
    ASSERT_TRUE(moved.finished) << moved.failure;
    ASSERT_TRUE(replayed.finished) << replayed.failure;
    // The states are not compared with ==, because values such as whether a client made the move
    // itself may differ between the two runs. firstDifference leaves those out.
    EXPECT_EQ(firstDifference(moved.finalState, replayed.finalState), "");
    EXPECT_EQ(moved.finalState.at("challenger").at("user").at("id"), SIDE_A_USER_ID);
    // Makes sure that the six moves led past the first turn, so the comparison above is not one of
    // two opening states.
    EXPECT_GE(moved.finalState.at("actualTurn").get<int>(), 2);
}

#ifdef QM_DEVTOOLS
// Runs the same start state once without moves and once with cheats, then compares the blood of
// both champions. The flag chooses the side: "True" with 40 raises the challenger by 40, "no" with
// 7 raises the challenged side by 7. The third cheat is a plain string instead of a list, so it
// must be skipped and reported while the other two still take effect.
TEST_F(SimRuns, ACheatMoveRunsTheBattleCheatForSideA) {
    auto plain = scenario(6);
    plain["moves"] = nlohmann::json::array();
    auto cheated = plain;
    cheated["moves"].push_back({{"cheat", {"blood", "True", "40"}}});
    cheated["moves"].push_back({{"cheat", {"blood", "no", "7"}}});
    cheated["moves"].push_back({{"cheat", "blood"}});
    const auto before = runScenario(plain, ".", nullptr);
    const auto after = runScenario(cheated, ".", nullptr);
    ASSERT_TRUE(after.finished) << after.failure;
    // The champion is the only card of a side with blood.
    const std::function<int(const nlohmann::json&)> skill = [&](const nlohmann::json& j) {
        // A depth-first search for the first "skillCurrent" below a side, so the test need not
        // know where in the state the champion's card sits. It returns -1 when there is none; a
        // blood value of 0 still counts as found. The lambda is held in a std::function because it
        // calls itself by name.
        if (j.is_object() && j.contains("skillCurrent"))
            return j["skillCurrent"].get<int>();
        if (j.is_structured())
            for (const auto& child : j)
                if (const int found = skill(child); found >= 0)
                    return found;
        return -1;
    };
    const auto blood = [&](const ScenarioReport& r, const char* side) {
        return skill(r.finalState.at(side));
    };
    // A champion that was not found would give -1, and the sums below would then fail with a
    // misleading number.
    ASSERT_GE(blood(before, "challenger"), 0) << "the champion's blood is in the state";
    EXPECT_EQ(blood(after, "challenger"), blood(before, "challenger") + 40);
    EXPECT_EQ(blood(after, "challenged"), blood(before, "challenged") + 7);
    ASSERT_EQ(after.skipped.size(), 1u);
    // rfind with position 0 can match only at the very start, so this is a prefix test. The index
    // counts from 0: the third move is moves[2].
    EXPECT_EQ(after.skipped.front().rfind("moves[2]: not read", 0), 0u) << after.skipped.front();
}
#endif

// The simulator leaves the screen's call texts out; kept, they change nothing else of a battle:
// the same results, state and signature, as many calls of each kind, the same displays.
TEST_F(SimRuns, TheScreensCallTextsLeftOutChangeNothingElseOfABattle) {
    // A copy of what the battle and its screen hold at the end, since both are gone when the play
    // lambda returns. The texts stand apart because they are the one part expected to differ
    // between the two runs.
    struct Played {
        std::vector<nlohmann::json> moveLog;
        nlohmann::json finalState;
        std::uint64_t signature = 0;
        std::vector<std::vector<std::string>> texts;
        std::vector<std::string> effectsPlayed, toasts;
        std::vector<int> damageHits, shownValues;
        std::map<std::string, int> shownHealth, shownStrength, shownShield;
        std::map<std::string, std::vector<std::string>> statusEffects;
        std::vector<std::int64_t> bloodAbilityRefreshes, upkeepShown;
        std::vector<std::size_t> counts;
    };
    // Plays one seeded battle with two random players and returns the snapshot. Apart from
    // keepTexts, both calls for a seed set up the same things, so a difference in the results
    // comes from that switch.
    const auto play = [](std::uint64_t seed, bool keepTexts) {
        Played played;
        SimBattle battle(gameBody(seed), SIDE_A_USER_ID, true);
        HeadlessBattleScreen& screen = battle.screen();
        // Checks the simulator's default before it is overridden. The switch is set before the
        // start, so the calls made while the battle starts are covered too.
        EXPECT_FALSE(screen.keepsCallTexts);
        screen.keepsCallTexts = keepTexts;
        battle.refusedMoveFails = true;
        // Source 2 belongs to the engine, while 0 and 1 go to the two players below. The engine's
        // source is shared by the process and must be seeded anew for each battle, or the second
        // one would continue where the first stopped.
        engine::Random::seed(sideSeed(seed, 2));
        std::uint32_t sides = 0;
        // The counter gives the first player created the seed of side 0 and the next one that of
        // side 1. The lambda refers to locals of this call, so the factory must be cleared before
        // the call returns.
        Opponent::computerPlayerFactory = [&](BattleController& controller) -> OpponentPtr {
            return std::make_unique<RandomPlayer>(controller, sideSeed(seed, sides++));
        };
        battle.start(true);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to
        // return a Played.
        EXPECT_EQ(battle.run(), SimBattle::Status::FINISHED) << battle.failure();
        played.moveLog = battle.moveLog();
        played.finalState = battle.finalState();
        played.signature = battle.signature();
        played.texts = {screen.calls, screen.attackCalls, screen.effectCalls, screen.moveCalls};
        played.effectsPlayed = screen.effectsPlayed;
        played.toasts = screen.toasts;
        played.damageHits = screen.damageHits;
        // Adds two numbers per display and side, twelve in all: whether a value was ever shown,
        // and the value. A side that was never shown gives 0, 0, while one shown at zero gives 1,
        // 0. Reading by [] may insert a missing entry, so it is done on a copy and leaves the
        // screen as it was.
        for (const auto* values : {&screen.mana, &screen.blood, &screen.pileSize}) {
            for (bool side : {true, false}) {
                auto copy = *values;
                played.shownValues.push_back(static_cast<int>(values->count(side)));
                played.shownValues.push_back(copy[side]);
            }
        }
        played.shownHealth = screen.shownHealth;
        played.shownStrength = screen.shownStrength;
        played.shownShield = screen.shownShield;
        played.statusEffects = screen.statusEffects;
        played.bloodAbilityRefreshes = screen.bloodAbilityRefreshes;
        played.upkeepShown = screen.upkeepShown;
        // For these lists and counters the amounts alone are compared, not the contents.
        played.counts = {screen.logEntries.size(),
                         screen.executedMessages.size(),
                         screen.selectionMoves.size(),
                         screen.statusIcons.size(),
                         static_cast<std::size_t>(screen.hitsShown),
                         static_cast<std::size_t>(screen.availableActionsRefreshes),
                         static_cast<std::size_t>(screen.highlightStops)};
        Opponent::computerPlayerFactory = nullptr;
        return played;
    };
    for (std::uint64_t seed : {2u, 7u}) {
        SCOPED_TRACE(seed);
        const Played kept = play(seed, true);
        const Played left = play(seed, false);
        EXPECT_EQ(left.moveLog, kept.moveLog);
        EXPECT_EQ(left.finalState, kept.finalState);
        EXPECT_EQ(left.signature, kept.signature);
        ASSERT_EQ(left.texts.size(), kept.texts.size());
        // With the texts left out, each list must still have as many entries as before, each of
        // them empty. Code that counts calls by the size of a list therefore sees the same number
        // either way.
        for (std::size_t list = 0; list < kept.texts.size(); ++list) {
            SCOPED_TRACE(list);
            // An empty list would let the checks below pass without looking at a single text.
            EXPECT_FALSE(kept.texts[list].empty());
            EXPECT_EQ(left.texts[list].size(), kept.texts[list].size());
            for (const std::string& text : kept.texts[list])
                EXPECT_NE(text.find('('), std::string::npos) << text;
            for (const std::string& text : left.texts[list])
                EXPECT_EQ(text, "");
        }
        EXPECT_EQ(left.effectsPlayed, kept.effectsPlayed);
        EXPECT_EQ(left.toasts, kept.toasts);
        EXPECT_EQ(left.damageHits, kept.damageHits);
        EXPECT_EQ(left.shownValues, kept.shownValues);
        EXPECT_EQ(left.shownHealth, kept.shownHealth);
        EXPECT_EQ(left.shownStrength, kept.shownStrength);
        EXPECT_EQ(left.shownShield, kept.shownShield);
        EXPECT_EQ(left.statusEffects, kept.statusEffects);
        EXPECT_EQ(left.bloodAbilityRefreshes, kept.bloodAbilityRefreshes);
        EXPECT_EQ(left.upkeepShown, kept.upkeepShown);
        EXPECT_EQ(left.counts, kept.counts);
    }
}

// Plays the same moves twice and changes just refusedMoveFails. With it off, the refused move
// leaves the battle running; with it on, the battle ends as crashed and names the reason. Random
// and computer players choose their own moves, so a refusal there points to an error, while a
// written scenario may contain one on purpose.
TEST_F(SimRuns, ARefusedMoveFailsABattleOnlyWhenItsPlayersChooseTheirMoves) {
    // The example's moves include one its side cannot pay for.
    std::ifstream file(std::string(QM_SIM_EXAMPLES) + "/first_turns.json");
    const auto document = nlohmann::json::parse(file);
    for (const bool refusedMoveFails : {false, true}) {
        SCOPED_TRACE(refusedMoveFails);
        SimBattle battle(document.at("game"), SIDE_A_USER_ID, true);
        battle.refusedMoveFails = refusedMoveFails;
        // The sides get a plain Opponent here, as the moves come from the document through
        // battle.play.
        Opponent::computerPlayerFactory = [](BattleController& controller) -> OpponentPtr {
            return std::make_unique<Opponent>(controller);
        };
        battle.start(false);
        // Given to run as its stop condition. The battle has to settle after the start and after
        // each move before the next move is handed in.
        const auto settled = [&battle] { return battle.waitsForMove(); };
        battle.run(settled);
        for (const auto& json : document.at("moves")) {
            // A refused move may already have ended the battle, and later moves have nowhere to
            // go.
            if (battle.status() != SimBattle::Status::RUNNING)
                break;
            auto move = std::make_shared<GameMessage>(json);
            // The message is decoded against this battle's instance and must be so before play
            // takes it over; after the std::move the pointer is no longer usable here.
            move->Decode(battle.instance());
            battle.play(std::move(move));
            battle.run(settled);
        }
        if (refusedMoveFails) {
            EXPECT_EQ(battle.status(), SimBattle::Status::CRASHED);
            EXPECT_EQ(battle.failure(), "a move was refused: INSUFFICIENT_MANA");
        } else {
            EXPECT_EQ(battle.status(), SimBattle::Status::RUNNING) << battle.failure();
        }
    }
}

// Each document breaks one demand: it is not an object, has no "game", has no "content", or gives
// "moves" as a number instead of a list. All of them must throw and not come back as a report with
// a failure text.
TEST_F(SimRuns, AScenarioNeedsContentAndAGame) {
    for (const auto& document :
         {nlohmann::json::array(), nlohmann::json{{"content", "x"}},
          nlohmann::json{{"game", nlohmann::json::object()}},
          nlohmann::json{{"content", QM_SIM_CONTENT}, {"game", gameBody(1)}, {"moves", 3}}}) {
        // Cut to 60 characters because the last document contains a whole start state.
        SCOPED_TRACE(document.dump().substr(0, 60));
        EXPECT_THROW(runScenario(document, ".", nullptr), std::runtime_error);
    }
}

// Compares one small state with variants of it. The clock value "lastExecutionTime" is ignored
// when it differs and also when one side lacks it, as several of the variants do. Paths count list
// entries from 0, so the second side's hp is /sides/1/hp, and the value of the first argument is
// named first.
TEST(SimCompare, NamesTheFirstDifferenceAndSkipsWhatEachClientKeeps) {
    const auto state = nlohmann::json::parse(
        R"({"turn":"CHALLENGER","sides":[{"hp":30,"lastExecutionTime":5},{"hp":20}]})");
    struct Case {
        const char* name;
        const char* other;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"equal", R"({"turn":"CHALLENGER","sides":[{"hp":30,"lastExecutionTime":5},{"hp":20}]})",
         ""},
        {"a client's own clock",
         R"({"turn":"CHALLENGER","sides":[{"hp":30,"lastExecutionTime":9},{"hp":20,"executesFromUserAction":true}]})",
         ""},
        {"a value", R"({"turn":"CHALLENGER","sides":[{"hp":30},{"hp":19}]})",
         "/sides/1/hp: 20 != 19"},
        {"a key missing", R"({"sides":[{"hp":30},{"hp":20}]})", "/turn: only in the first"},
        {"a list shorter", R"({"turn":"CHALLENGER","sides":[{"hp":30}]})",
         "/sides: 2 entries != 1"},
        {"a type", R"({"turn":1,"sides":[{"hp":30},{"hp":20}]})", "/turn: \"CHALLENGER\" != 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firstDifference(state, nlohmann::json::parse(c.other)), c.expected);
    }
}

// A refused move is logged but does not count as a failure of the run, so the exit code stays 0.
// Slot 1 holds the card that was summoned, and slot 2 stays empty.
TEST(SimTool, TheExampleScenarioLogsTheRefusedMoveAndGoesOn) {
    const auto result =
        runSimTool({"scenario", std::string(QM_SIM_EXAMPLES) + "/first_turns.json"}, "");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("INSUFFICIENT_MANA"), std::string::npos) << result.err;
    const auto state = nlohmann::json::parse(result.out);
    EXPECT_EQ(state["challenger"]["slots"][1]["card"]["id"], "a1");
    EXPECT_TRUE(state["challenger"]["slots"][2]["card"].is_null());
    // The moves after the refused one were made: side b summoned after side a ended its turn.
    EXPECT_EQ(state["challenged"]["slots"][2]["card"]["id"], "b1");
    EXPECT_EQ(state["turn"], "CHALLENGER");
}

// The computer player draws from the engine's random source, so this also fails if that source is
// not seeded for each battle.
TEST_F(SimRuns, TheComputerPlayerFinishesItsBattlesTheSameWayForTheSameSeed) {
    for (const Players players : {Players::AI, Players::AI_VS_RANDOM}) {
        const auto first = playBattle(4, players, nullptr);
        ASSERT_TRUE(first.finished) << first.failure;
        EXPECT_NE(first.winner, "none");
        EXPECT_EQ(playBattle(4, players, nullptr).signature, first.signature);
    }
    // Side a's computer plays other moves than its random player would.
    EXPECT_NE(playBattle(4, Players::AI_VS_RANDOM, nullptr).signature,
              playBattle(4, Players::RANDOM, nullptr).signature);
}

// Fixes the exit codes: 2 for a command line or scenario file that cannot be used, 1 when the
// arguments are fine but the content cannot be found. The range cases include numbers too large
// for any integer type, negative ones, and nan and inf, which a plain number parser may accept.
TEST(SimTool, Options) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* err;
        bool usage = false;  // the usage follows the reason
    };
    const std::vector<Case> cases = {
        {{"--players", "wizard"}, 2, "--players: wizard not in"},
        {{"--games", "x"}, 2, "--games"},
        {{"--bogus"}, 2, "--bogus"},
        {{"replay", "--players", "ai"}, 2, "--players"},
        {{"scenario"}, 2, "FILE is required"},
        {{"scenario", "/nonexistent/s.json"}, 2, "cannot read"},
        {{"--games", "1", "--content", "/nonexistent"}, 1, "no content folder or archive"},
        // Counts and times that would run for ever are refused before any battle.
        {{"--games", "-1"}, 2, "--games: Value -1 not in range 1 to 1000000", true},
        {{"--games", "99999999999999999999999"}, 2, "--games: Value 99999999999999999999999 not in range", true},
        {{"--games", "0"}, 2, "--games: Value 0 not in range", true},
        {{"--games", "1000001"}, 2, "--games: Value 1000001 not in range", true},
        {{"--frame-seconds", "nan"}, 2, "not a finite number: nan", true},
        {{"--frame-seconds", "inf"}, 2, "--frame-seconds: Value inf not in range", true},
        {{"replay", "--games", "-3"}, 2, "--games: Value -3 not in range", true},
        {{"view-check", "--games", "1e30"}, 2, "--games", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
        const auto result = runSimTool(c.args, QM_SIM_CONTENT);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
        if (c.usage) {
            EXPECT_NE(result.err.find("usage: quillmoor-sim"), std::string::npos) << result.err;
        }
    }
}

// Runs the view check over the same two battles with effects on and off; both must report equality
// for both games.
TEST(SimTool, TheViewCheckHoldsWithEffectsOnAndOff) {
    for (const bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "effects on" : "effects off");
        std::vector<std::string> args{"view-check", "--games", "2", "--seed", "1"};
        if (!effects)
            args.push_back("--no-effects");
        const auto result = runSimTool(args, QM_SIM_CONTENT);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.out.find("view-check: games=2 equal"), std::string::npos) << result.out;
    }
}

// Help that was asked for is a success and leaves the error stream empty. The same usage text
// after an unknown option goes to the error stream with exit code 2, so a script reading the
// output does not take it for a result.
TEST(SimTool, HelpGoesToStandardOutputAndUnknownOptionsToErrors) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"replay", "--help"}, {"scenario", "-h"}}) {
        SCOPED_TRACE(args.front());
        const auto help = runSimTool(args, QM_SIM_CONTENT);
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_NE(help.out.find("quillmoor-sim scenario FILE [--trace]"), std::string::npos)
            << help.out;
        EXPECT_TRUE(help.err.empty()) << help.err;
    }
    const auto unknown = runSimTool({"scenario", "f.json", "--bogus"}, QM_SIM_CONTENT);
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.out.empty());
    EXPECT_NE(unknown.err.find("quillmoor-sim scenario FILE [--trace]"), std::string::npos);
}

// The example scenario, with its content path made absolute so that it runs from anywhere.
nlohmann::json exampleScenario() {
    std::ifstream in(std::string(QM_SIM_EXAMPLES) + "/first_turns.json");
    auto document = nlohmann::json::parse(in);
    document["content"] =
        std::string(QM_SIM_EXAMPLES) + "/" + document["content"].get<std::string>();
    return document;
}

// Runs a scenario document through the tool, as a file.
SimToolResult runScenarioDocument(const nlohmann::json& document, std::vector<std::string> flags) {
    // The process id keeps test processes running at the same time from sharing a file. Within one
    // process the name is reused, and each call writes the file anew.
    const auto file = std::filesystem::temp_directory_path() /
                      ("quillmoor-sim-scenario-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the tool opens it.
    std::ofstream(file) << document.dump();
    std::vector<std::string> args{"scenario", file.string()};
    args.insert(args.end(), flags.begin(), flags.end());
    auto result = runSimTool(args, "");
    std::filesystem::remove(file);
    return result;
}

// A scenario file that cannot be read ends at once with why: nesting past the JSON reader's
// limit is refused with its key path before any move is written back, and what is not a regular
// file is never waited on.
TEST(SimTool, AScenarioFileThatCannotBeReadIsRefusedAtOnce) {
    platform::TempFolder folder;
    // Nobody writes to this FIFO, so a tool that opened it for reading in the ordinary way would
    // block and the test would hang.
    const auto fifo = folder.path / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto dir = folder.path / "dir.json";
    std::filesystem::create_directory(dir);
    auto example = exampleScenario();
    // A placeholder string marks the spot, and the nesting is put in as text afterwards. Building
    // a JSON value 70,000 levels deep and dumping it would itself recurse that far. The replaced
    // length of 6 is DEEP with its two quotes.
    example["moves"] = nlohmann::json::array({"DEEP"});
    const std::string deepMove = std::string(70000, '[') + std::string(70000, ']');
    std::string deepText = example.dump();
    deepText.replace(deepText.find("\"DEEP\""), 6, deepMove);
    const auto deepFile = folder.path / "deep.json";
    std::ofstream(deepFile) << deepText;
    // "moves" and its element take the levels up to the last one the reader takes.
    std::string deepPath = "moves";
    // The document is level 1 and the "moves" list level 2. With a limit of 128 the loop adds 127
    // times "[0]", so the path ends at level 129, the first one that is refused.
    for (std::size_t level = 2; level <= platform::jsonDepthLimit; ++level)
        deepPath += "[0]";
    struct Case {
        const char* name;
        std::filesystem::path file;
        std::string error;  // the first line
    };
    const Case cases[] = {
        {"70,000 levels inside a move", deepFile,
         deepFile.string() + " is not JSON: " + deepPath + ": nested too deep (more than 128 levels)"},
        {"a FIFO", fifo, "cannot read " + fifo.string() + ": not a regular file"},
        {"a folder", dir, "cannot read " + dir.string() + ": a folder, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = runSimTool({"scenario", c.file.string()}, "");
        EXPECT_EQ(result.exitCode, 2);
        // Only the first line has to match exactly; anything after it is left open.
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.error);
        EXPECT_TRUE(result.out.empty());
    }
}

// Each case spoils one value of a fresh example's "game" body and expects the key path of just
// that value in the error. The two id cases are wrong only in comparison with the other side, and
// the path names the challenged side, where the repetition stands. The file itself could be read,
// so the exit code is 1 and not 2.
TEST(SimTool, AScenarioThatCannotStartFailsNamingTheKeyPath) {
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> change;
        const char* error;
    } cases[] = {
        {.name = "an unknown card",
         .change = [](nlohmann::json& g) { g["challenger"]["pileCards"][2]["id"] = "nope"; },
         .error = "game.challenger.pileCards[2].id: no card nope"},
        {.name = "a card of the wrong type",
         .change = [](nlohmann::json& g) { g["challenged"]["pileCards"][1] = 5; },
         .error = "game.challenged.pileCards[1]"},
        {.name = "an instance id on both sides",
         .change = [](nlohmann::json& g) { g["challenged"]["pileCards"][0]["instanceId"] = "a1"; },
         .error = "game.challenged.pileCards[0].instanceId: Card instance id a1 is used twice"},
        {.name = "one user on both sides",
         .change = [](nlohmann::json& g) { g["challenged"]["user"]["id"] = 1; },
         .error = "game.challenged.user.id: User id 1 plays both sides"},
        {.name = "an unknown configuration",
         .change = [](nlohmann::json& g) { g["config"]["id"] = "nope"; },
         .error = "game.config.id: no battle configuration nope"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = exampleScenario();
        c.change(document["game"]);
        const auto result = runScenarioDocument(document, {});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    }
}

// An entry that cannot be read differs from a refused move: the run also goes on to its end and
// prints the state, but the exit code is 1. The bad move is inserted at index 1, so the example's
// later moves shift by one and must still be made.
TEST(SimTool, ABadMoveAndABadResultAreBothLoggedWithTheirPathSkippedAndFailTheRun) {
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> change;
        const char* error;
    } cases[] = {
        {.name = "a move that is not an object",
         .change = [](nlohmann::json& d) { d["moves"].insert(d["moves"].begin() + 1, 7); },
         .error = "moves[1]: not read: "},
        {.name = "a result that is not an object",
         .change = [](nlohmann::json& d) { d["results"] = nlohmann::json::array({7}); },
         .error = "results[0]: not read: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = exampleScenario();
        c.change(document);
        const auto result = runScenarioDocument(document, {});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("1 of the scenario's"), std::string::npos) << result.err;
        // The run went on to the end: the final state is printed.
        EXPECT_TRUE(nlohmann::json::parse(result.out).contains("challenger"));
    }
    // The moves after the bad one were made as in the example.
    auto document = exampleScenario();
    document["moves"].insert(document["moves"].begin() + 1, 7);
    const auto state = nlohmann::json::parse(runScenarioDocument(document, {}).out);
    EXPECT_EQ(state["challenged"]["slots"][2]["card"]["id"], "b1");
}

// A log that takes only errors is handed no other line (they are not even formatted); one that
// takes every line is handed the battle's info lines. The battle is the same either way.
TEST_F(SimRuns, ALogOfErrorsOnlyIsHandedNoOtherLine) {
    // 0 stands for "no battle played yet"; the second round compares its signature with the one
    // stored by the first.
    std::uint64_t signature = 0;
    for (const bool errorsOnly : {true, false}) {
        SCOPED_TRACE(errorsOnly);
        int others = 0;
        const LogLine log(
            [&others](bool error, const std::string&) {
                if (!error)
                    ++others;
            },
            errorsOnly);
        // With DROP the report has no move log or final state, but the signature used below is
        // still there.
        const auto report = playBattle(5, Players::RANDOM, log, Records::DROP);
        ASSERT_TRUE(report.finished) << report.failure;
        // Covers both rounds in one line: with errorsOnly the count must be 0, and without it at
        // least one info line must have arrived.
        EXPECT_EQ(others == 0, errorsOnly) << others;
        if (signature) {
            EXPECT_EQ(report.signature, signature);
        }
        signature = report.signature;
    }
}

TEST(SimTool, AScenarioWritesEveryLogLineOnlyWithTrace) {
    const auto quiet = runScenarioDocument(exampleScenario(), {});
    const auto traced = runScenarioDocument(exampleScenario(), {"--trace"});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    ASSERT_EQ(traced.exitCode, 0) << traced.err;
    // Log lines go to the error stream, so the printed state must be the same to the byte with and
    // without tracing.
    EXPECT_EQ(quiet.out, traced.out);
    EXPECT_NE(quiet.err.find("moves[1]: refused: INSUFFICIENT_MANA"), std::string::npos)
        << quiet.err;
    EXPECT_EQ(quiet.err.find(" INFO "), std::string::npos) << quiet.err;
    EXPECT_NE(traced.err.find(" INFO "), std::string::npos);
    EXPECT_GT(traced.err.size(), quiet.err.size());
}

// Two games from seed 9 use seeds 9 and 10. The run is then repeated without --players and must
// give the same signature, which shows that random players are the default.
TEST(SimTool, PrintsALinePerBattleAndTheTotal) {
    const auto result =
        runSimTool({"--games", "2", "--seed", "9", "--players", "random"}, QM_SIM_CONTENT);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::regex battle(R"(seed=(9|10) winner=(a|b|none) turns=\d+ moves=\d+)");
    const std::regex total(
        R"(total: games=2 wins_a=(\d) wins_b=(\d) stalled=0 battles_per_s=[0-9.]+ signature=[0-9a-f]{16})");
    std::vector<std::string> lines;
    std::string line;
    // A line counts once its newline is read. Three lines therefore also mean that the total line
    // ends with one.
    for (char ch : result.out) {
        if (ch != '\n') {
            line += ch;
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    ASSERT_EQ(lines.size(), 3u) << result.out;
    EXPECT_TRUE(std::regex_match(lines[0], battle)) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], battle)) << lines[1];
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[2], m, total)) << lines[2];
    // The sum may be below 2, because a battle can end with "none" as its winner.
    EXPECT_LE(std::stoi(m[1]) + std::stoi(m[2]), 2);
    // Compared from "signature=" onwards, since battles_per_s before it depends on the speed of
    // the machine.
    const auto again = runSimTool({"--games", "2", "--seed", "9"}, QM_SIM_CONTENT);
    EXPECT_EQ(again.out.substr(again.out.find("signature=")),
              result.out.substr(result.out.find("signature=")));
}

}  // namespace
}  // namespace qm::sim
