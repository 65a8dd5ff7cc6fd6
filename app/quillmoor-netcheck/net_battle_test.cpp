/*
 * Plays battles over a socket against a server started for the test and checks that client and
 * server tell the same story. A run follows one path: the server's first line gives the address,
 * the options take it, runNetBattle writes its lines into a string stream, and stopping the server
 * yields its own lines for comparison by index. Some tests also have the server log the frames it
 * receives and read that log once the server has stopped. Runs share no server or data folder, so
 * what repeats between them comes from the seed. The last two tests only parse arguments and need
 * no server.
 */
#include "net_battle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/test_data_folder.h"
#include "server_process.h"

namespace qm {
namespace {

// A client line as the server prints it: without its poll count and failure count.
std::string asServerPrints(const std::string& line) {
    // The failure count is removed only when it is zero: "total: games=20 wins_a=12 wins_b=8
    // failed=0 signature=HEX" loses " failed=0", while " failed=1" stays in the line and makes the
    // comparison with the server's line fail.
    return std::regex_replace(std::regex_replace(line, std::regex(" polls=\\d+"), ""),
                              std::regex(" failed=0"), "");
}

// Gives 0 for a line without a poll count. The total line has none, so adding this up over all
// client lines counts each battle's polls once.
int pollsOf(const std::string& line) {
    std::smatch m;
    return std::regex_search(line, m, std::regex("polls=(\\d+)")) ? std::stoi(m[1]) : 0;
}

// A code of -1 with both lists empty means the server gave no address and no battle was played;
// tests tell such a run from a good one by the code.
struct BattleRun {
    int code = -1;
    std::vector<std::string> client, server;
};

// A dropResult of 0 leaves the flag out, so the server withholds nothing. The bot and the local
// player are always of the same kind, both computer or both random.
BattleRun playOverTheSocket(int games, bool ai, int dropResult, const std::string& view = "") {
    std::vector<std::string> args{"--seed", "1", "--bot", ai ? "ai" : "random"};
    if (dropResult)
        args.insert(args.end(), {"--drop-result", std::to_string(dropResult)});
    ServerProcess server(args);
    BattleRun run;
    // Takes the address line off the server's output. The lines from stop() then begin with the
    // first battle, which is what lets the tests pair them with the client's by index.
    const auto url = server.line();
    if (!url)
        return run;
    platform::TestDataFolder folder;
    NetBattleOptions options;
    options.session.url = *url;
    options.session.dataDir = folder.root().string();
    options.games = games;
    options.aiPlayer = ai;
    options.content = QM_NETCHECK_CONTENT;
    options.view = view;
    std::ostringstream out, err;
    run.code = runNetBattle(options, out, err);
    run.client = linesOf(out.str());
    // Stop only after runNetBattle has returned, since the battles need the running server. The
    // lines returned here end with the server's total, the partner of the client's last line.
    run.server = server.stop();
    return run;
}

// Under the sanitizers a battle costs some ten times as much; fewer still cover both players.
#ifdef QM_BATTLES_OVER_SOCKET
constexpr int kGames = QM_BATTLES_OVER_SOCKET;
#else
constexpr int kGames = 20;
#endif

// Every case starts its own server with seed 1, so the first and third cases play the same battles
// and differ only in the withheld results.
TEST(NetBattle, EachClientLineIsTheServersButForItsPolls) {
    struct Case {
        const char* name;
        bool ai;
        int dropResult;
        bool polls;
    };
    const Case cases[] = {
        {.name = "random players", .ai = false, .dropResult = 0, .polls = false},
        {.name = "computer players", .ai = true, .dropResult = 0, .polls = false},
        {.name = "every fifth live result withheld", .ai = false, .dropResult = 5, .polls = true},
    };
    // Filled by the first case and compared in the third; the plain random case must stay ahead of
    // the one with withheld results.
    std::vector<std::string> randomServer;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BattleRun run = playOverTheSocket(kGames, c.ai, c.dropResult);
        EXPECT_EQ(run.code, 0);
        // One line per battle and the total, so 20 battles give 21 lines. Both sizes are asserted,
        // not just expected, because the loop below indexes the two lists together.
        ASSERT_EQ(run.client.size(), static_cast<std::size_t>(kGames) + 1);
        ASSERT_EQ(run.server.size(), run.client.size());
        int polls = 0;
        for (std::size_t i = 0; i < run.client.size(); ++i) {
            SCOPED_TRACE(run.client[i]);
            EXPECT_EQ(asServerPrints(run.client[i]), run.server[i]);
            polls += pollsOf(run.client[i]);
        }
        // Checked in both directions: withheld results must cause at least one poll in the run,
        // and a run without them must cause none at all.
        EXPECT_EQ(polls > 0, c.polls);
        // Withheld results change the exchange, never the battles.
        if (!c.ai && !c.dropResult) {
            randomServer = run.server;
        } else if (!c.ai) {
            EXPECT_EQ(run.server, randomServer);
        }
    }
}

// The client lines are compared whole, poll counts and signatures included. The exit code is
// checked as well, because two runs that never started would have equal, empty lists.
TEST(NetBattle, ASecondRunPrintsTheSame) {
    const BattleRun first = playOverTheSocket(2, false, 0);
    const BattleRun second = playOverTheSocket(2, false, 0);
    EXPECT_EQ(first.code, 0);
    EXPECT_EQ(first.client, second.client);
    EXPECT_EQ(first.server, second.server);
}

TEST(NetBattle, ThroughTheBattleScreenTheLinesAreTheSame) {
    const BattleRun headless = playOverTheSocket(2, false, 0);
    const BattleRun shown = playOverTheSocket(2, false, 0, "battle");
    EXPECT_EQ(shown.code, 0);
    // Two battles and the total. Without this check two empty runs would pass as equal below.
    ASSERT_EQ(shown.client.size(), 3u);
    EXPECT_EQ(shown.client, headless.client);
    EXPECT_EQ(shown.server, headless.server);
}

TEST(NetBattle, ListedEventsArePrintedAndTheServerLogsEveryFrame) {
    platform::TestDataFolder folder;
    // Beside the data folder's root rather than in it, which keeps the server's log out of the
    // client's data.
    const auto frames = folder.root().parent_path() / "frames.txt";
    ServerProcess server({"--seed", "4", "--frames", frames.string()});
    const auto url = server.line();
    ASSERT_TRUE(url);
    NetBattleOptions options;
    options.session.url = *url;
    options.session.dataDir = folder.root().string();
    options.content = QM_NETCHECK_CONTENT;
    options.events = {"REMOTE_BATTLE_STARTED_EVENT", "NO_SUCH_EVENT"};
    std::ostringstream out, err;
    ASSERT_EQ(runNetBattle(options, out, err), 0);
    const auto lines = linesOf(out.str());
    // The event, the single default battle and the total. The unknown event name adds no line and
    // does not make the run fail.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "event: REMOTE_BATTLE_STARTED_EVENT");
    // rfind with position 0 can match only at the start, so this asks whether the line begins with
    // the text. Seed 4 shows up both as the battle's number and in its game id.
    EXPECT_EQ(lines[1].rfind("battle=4 game=g-4 ", 0), 0u);
    server.stop();
    std::ifstream in(frames);
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        // Only the part before the separator is JSON; if there is no separator, find gives npos
        // and the whole line is parsed. With exceptions off, bad text yields a discarded value,
        // which the object check below turns into a failure that shows the line.
        const auto frame =
            nlohmann::json::parse(line.substr(0, line.find("#BODY_SEPARATOR#")), nullptr, false);
        ASSERT_TRUE(frame.is_object()) << line;
        names.push_back(frame.value("message", ""));
    }
    for (const char* name :
         {"login", "startGameWithBots", "gameServerMessage", "gameMessage", "backendMessage"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

// The frames the server received, parsed, in order.
std::vector<nlohmann::json> framesIn(const std::filesystem::path& file) {
    // A line that does not parse stays in the list as a discarded value, so positions match the
    // log's lines; named() passes over such entries. A log that cannot be opened gives an empty
    // list.
    std::ifstream in(file);
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);)
        out.push_back(
            nlohmann::json::parse(line.substr(0, line.find("#BODY_SEPARATOR#")), nullptr, false));
    return out;
}

// Finds messages sent on their own as well as those wrapped in a "backendMessage". For a wrapped
// one the content is returned, not the wrapper: asking for "EndGame" with
// {"message":"backendMessage","content":{"message":"EndGame","gameId":"g-1"}} gives the inner
// object, so callers read gameId directly in either case.
std::vector<nlohmann::json> named(const std::vector<nlohmann::json>& frames,
                                  const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const auto& frame : frames) {
        // The object tests must come first: value() throws on JSON that is not an object, and
        // discarded lines do reach this point.
        const bool inner = frame.is_object() && frame.value("message", "") == "backendMessage" &&
                           frame.contains("content") && frame["content"].is_object();
        if (frame.is_object() &&
            (frame.value("message", "") == name ||
             (inner && frame["content"].value("message", "") == name)))
            out.push_back(inner ? frame["content"] : frame);
    }
    return out;
}

// One run of the check against a fresh server that logs every frame.
struct LoggedRun {
    int code = -1;
    std::vector<std::string> client, server;
    std::vector<nlohmann::json> frames;
};

// Both parameters are copies, because the log path, address, data folder and content are filled in
// here; whatever a caller sets in those is replaced. Callers choose the games, mode and players.
LoggedRun playLogged(std::vector<std::string> serverArgs, NetBattleOptions options) {
    platform::TestDataFolder folder;
    const auto frames = folder.root().parent_path() / "frames.txt";
    serverArgs.insert(serverArgs.end(), {"--frames", frames.string()});
    ServerProcess server(serverArgs);
    LoggedRun run;
    const auto url = server.line();
    if (!url)
        return run;
    options.session.url = *url;
    options.session.dataDir = folder.root().string();
    options.content = QM_NETCHECK_CONTENT;
    std::ostringstream out, err;
    run.code = runNetBattle(options, out, err);
    run.client = linesOf(out.str());
    run.server = server.stop();
    // Read after stop(), when the server no longer writes to the log, and before the folder goes
    // out of scope.
    run.frames = framesIn(frames);
    return run;
}

// A missing count gives -1, which the halving in the idle test turns into 0 own turns, and that
// fails its check for more than 0.
int turnsOf(const std::string& line) {
    std::smatch m;
    return std::regex_search(line, m, std::regex(" turns=(\\d+)")) ? std::stoi(m[1]) : -1;
}

// Real time: each of the idle side's turns lasts 3 s and a second of grace; the computer bot ends
// the battle in a few turns.
TEST(NetBattle, AnIdlePlayersTurnsEndByTheServersMoveAfterOnePollEach) {
#ifdef QM_BATTLES_OVER_SOCKET
    constexpr int games = 1;
#else
    // Seeds 1 and 2, so each side begins once and both branches of the turn count below are used.
    constexpr int games = 2;
#endif
    NetBattleOptions options;
    options.games = games;
    options.idlePlayer = true;
    const LoggedRun run =
        playLogged({"--seed", "1", "--bot", "ai", "--turn-seconds", "3"}, options);
    EXPECT_EQ(run.code, 0);
    ASSERT_EQ(run.client.size(), static_cast<std::size_t>(games) + 1);
    ASSERT_EQ(run.server.size(), run.client.size());
    int polls = 0;
    for (int i = 0; i < games; ++i) {
        SCOPED_TRACE(run.client[i]);
        EXPECT_EQ(asServerPrints(run.client[i]), run.server[i]) << "equal signatures";
        EXPECT_NE(run.client[i].find(" winner=b "), std::string::npos);
        // Side a begins on even seeds; every turn of its own ran out: one poll each.
        const int seed = 1 + i;
        const int turns = turnsOf(run.client[i]);
        // Turns alternate, so the side that begins has the extra one when the count is odd. With 7
        // turns, side a has 7 / 2 = 3 on seed 1, where b begins, and (7 + 1) / 2 = 4 on seed 2.
        const int ownTurns = seed % 2 == 0 ? (turns + 1) / 2 : turns / 2;
        EXPECT_GT(ownTurns, 0);
        EXPECT_EQ(pollsOf(run.client[i]), ownTurns);
        polls += pollsOf(run.client[i]);
    }
    // The polls the client printed must equal the poll frames the server logged, so neither side's
    // count is taken on its word.
    EXPECT_EQ(named(run.frames, "pollGameMessages").size(), static_cast<std::size_t>(polls));
    EXPECT_TRUE(named(run.frames, "gameMessage").empty()) << "the idle player never moves";
}

TEST(NetBattle, ASoloBattleIsPlayedHereAndReportedToTheServer) {
    NetBattleOptions options;
    options.games = 2;
    options.mode = NetBattleOptions::Mode::SOLO;
    const LoggedRun run = playLogged({"--seed", "1"}, options);
    EXPECT_EQ(run.code, 0);
    ASSERT_EQ(run.client.size(), 3u);
    ASSERT_EQ(run.server.size(), 3u);
    const auto started = named(run.frames, "battleStarted");
    const auto ended = named(run.frames, "EndGame");
    ASSERT_EQ(started.size(), 2u);
    ASSERT_EQ(ended.size(), 2u);
    // No move reaches the server in a solo battle; it sees the request, the start and the end.
    EXPECT_TRUE(named(run.frames, "gameMessage").empty());
    EXPECT_EQ(named(run.frames, "PlayGameSolo").size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(run.client[i]);
        const int seed = 1 + i;
        const std::string game = "g-" + std::to_string(seed);
        // Compares the whole object: an extra or missing field fails, the order of fields does not
        // matter.
        EXPECT_EQ(started[i], (nlohmann::json{{"message", "battleStarted"},
                                              {"gameId", game},
                                              {"battleId", seed}}));
        const auto& end = ended[i];
        EXPECT_EQ(end["gameId"], game);
        const bool aWon = run.client[i].find(" winner=a ") != std::string::npos;
        // The reported winner is a signed number, above zero exactly when side a won.
        EXPECT_EQ(end["winner"].get<std::int64_t>() > 0, aWon) << end.dump();
        // Side a is the challenger. When it wins, challengedHp must be 0 or less and challengerHp
        // above 0; when it loses, the two swap.
        EXPECT_LE((aWon ? end["challengedHp"] : end["challengerHp"]).get<int>(), 0);
        EXPECT_GT((aWon ? end["challengerHp"] : end["challengedHp"]).get<int>(), 0);
        // Built from the frame the client sent, so this shows the server recorded the reported
        // values unchanged. dump() writes the numbers as they stand in the JSON.
        EXPECT_EQ(run.server[i], "local battle=" + std::to_string(seed) + " game=" + game +
                                     " winner=" + end["winner"].dump() +
                                     " turn=" + end["turn"].dump() +
                                     " challengerHp=" + end["challengerHp"].dump() +
                                     " challengedHp=" + end["challengedHp"].dump());
        EXPECT_EQ(run.client[i].rfind("battle=" + std::to_string(seed) + " game=" + game, 0), 0u);
    }
    const auto solo = named(run.frames, "PlayGameSolo").front();
    EXPECT_EQ(solo["pos"], 0);
    EXPECT_TRUE(solo["championId"].is_string() && !solo["championId"].get<std::string>().empty());
    EXPECT_FALSE(solo.contains("campaignId"));
}

TEST(NetBattle, AChallengeToAFriendLeadsIntoAServerBattle) {
    NetBattleOptions options;
    options.mode = NetBattleOptions::Mode::CHALLENGE;
    options.friendId = "2042";
    const LoggedRun run = playLogged({"--seed", "3"}, options);
    EXPECT_EQ(run.code, 0);
    ASSERT_EQ(run.client.size(), 2u);
    ASSERT_EQ(run.server.size(), 2u);
    // Unlike a solo battle, a started challenge is played by the server, so its line matches the
    // client's, just as in versus mode.
    EXPECT_EQ(asServerPrints(run.client[0]), run.server[0]);
    const auto created = named(run.frames, "createChallenge");
    const auto started = named(run.frames, "startChallenge");
    ASSERT_EQ(created.size(), 1u);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(created[0]["receiverId"], "2042");
    EXPECT_EQ(started[0]["challengeId"], "ch-1") << "the accepted challenge's id";
    EXPECT_TRUE(started[0]["deckId"].is_string());
    // The local player's moves travel as frames here, which confirms the battle was not played on
    // the client alone.
    EXPECT_FALSE(named(run.frames, "gameMessage").empty());
}

// For a refused case only the result is compared; its mode and idle values are never looked at.
TEST(NetBattle, ModesAndPlayersAreNamed) {
    struct Case {
        const char* name;
        std::vector<const char*> args;
        bool ok;
        NetBattleOptions::Mode mode;
        bool idle;
    };
    const Case cases[] = {
        {.name = "an idle player in a versus battle",
         .args = {"--player", "idle"},
         .ok = true,
         .mode = NetBattleOptions::Mode::VERSUS,
         .idle = true},
        {.name = "a challenge", .args = {"--mode", "challenge", "--friend", "7"}, .ok = true,
         .mode = NetBattleOptions::Mode::CHALLENGE, .idle = false},
        {.name = "a solo match", .args = {"--mode", "solo"}, .ok = true,
         .mode = NetBattleOptions::Mode::SOLO, .idle = false},
        {.name = "no one ends an idle player's solo turns",
         .args = {"--mode", "solo", "--player", "idle"}, .ok = false,
         .mode = NetBattleOptions::Mode::SOLO, .idle = true},
        {.name = "an unknown mode", .args = {"--mode", "arena"}, .ok = false,
         .mode = NetBattleOptions::Mode::VERSUS, .idle = false},
        {.name = "a screen the check has not", .args = {"--view", "menu"}, .ok = false,
         .mode = NetBattleOptions::Mode::VERSUS, .idle = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The arguments shared by all cases; each case's own follow them. The address is only
        // parsed, nothing connects to it.
        std::vector<const char*> argv{"quillmoor-netcheck", "battle", "--url", "ws://h:1/C/",
                                      "--data", "/tmp/d"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        NetBattleOptions options;
        std::string error;
        EXPECT_EQ(parseNetBattleArguments(static_cast<int>(argv.size()), argv.data(), options,
                                          error),
                  c.ok)
            << error;
        if (!c.ok)
            continue;
        EXPECT_EQ(options.mode, c.mode);
        EXPECT_EQ(options.idlePlayer, c.idle);
        // Only the challenge case passes a friend, and its 7 must replace the default of 1002.
        if (c.mode == NetBattleOptions::Mode::CHALLENGE) {
            EXPECT_EQ(options.friendId, "7");
        }
    }
}

TEST(NetBattle, ArgumentsNameTheRunAndItsEvents) {
    const char* argv[] = {"quillmoor-netcheck",
                          "battle",
                          "--url",
                          "ws://h:1/C/",
                          "--data",
                          "/tmp/d",
                          "--games",
                          "3",
                          "--player",
                          "ai",
                          "--events",
                          "A,B",
                          "--trace"};
    NetBattleOptions options;
    std::string error;
    // The count must equal the number of entries in argv, so change it along with the list.
    ASSERT_TRUE(parseNetBattleArguments(13, argv, options, error)) << error;
    EXPECT_EQ(options.games, 3);
    EXPECT_TRUE(options.aiPlayer);
    EXPECT_TRUE(options.trace);
    // The list is split at the comma and keeps its order.
    EXPECT_EQ(options.events, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(options.session.url, "ws://h:1/C/");
    const char* bad[] = {"quillmoor-netcheck", "battle", "--games", "0"};
    EXPECT_FALSE(parseNetBattleArguments(4, bad, options, error));
}

}  // namespace
}  // namespace qm
