#include "net_battle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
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
    return std::regex_replace(std::regex_replace(line, std::regex(" polls=\\d+"), ""),
                              std::regex(" failed=0"), "");
}

int pollsOf(const std::string& line) {
    std::smatch m;
    return std::regex_search(line, m, std::regex("polls=(\\d+)")) ? std::stoi(m[1]) : 0;
}

struct BattleRun {
    int code = -1;
    std::vector<std::string> client, server;
};

BattleRun playOverTheSocket(int games, bool ai, int dropResult) {
    std::vector<std::string> args{"--seed", "1", "--bot", ai ? "ai" : "random"};
    if (dropResult)
        args.insert(args.end(), {"--drop-result", std::to_string(dropResult)});
    ServerProcess server(args);
    BattleRun run;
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
    std::ostringstream out, err;
    run.code = runNetBattle(options, out, err);
    run.client = linesOf(out.str());
    run.server = server.stop();
    return run;
}

// Under the sanitizers a battle costs some ten times as much; fewer still cover both players.
#ifdef QM_BATTLES_OVER_SOCKET
constexpr int kGames = QM_BATTLES_OVER_SOCKET;
#else
constexpr int kGames = 20;
#endif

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
    std::vector<std::string> randomServer;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BattleRun run = playOverTheSocket(kGames, c.ai, c.dropResult);
        EXPECT_EQ(run.code, 0);
        ASSERT_EQ(run.client.size(), static_cast<std::size_t>(kGames) + 1);
        ASSERT_EQ(run.server.size(), run.client.size());
        int polls = 0;
        for (std::size_t i = 0; i < run.client.size(); ++i) {
            SCOPED_TRACE(run.client[i]);
            EXPECT_EQ(asServerPrints(run.client[i]), run.server[i]);
            polls += pollsOf(run.client[i]);
        }
        EXPECT_EQ(polls > 0, c.polls);
        // Withheld results change the exchange, never the battles.
        if (!c.ai && !c.dropResult) {
            randomServer = run.server;
        } else if (!c.ai) {
            EXPECT_EQ(run.server, randomServer);
        }
    }
}

TEST(NetBattle, ASecondRunPrintsTheSame) {
    const BattleRun first = playOverTheSocket(2, false, 0);
    const BattleRun second = playOverTheSocket(2, false, 0);
    EXPECT_EQ(first.code, 0);
    EXPECT_EQ(first.client, second.client);
    EXPECT_EQ(first.server, second.server);
}

TEST(NetBattle, ListedEventsArePrintedAndTheServerLogsEveryFrame) {
    platform::TestDataFolder folder;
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
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "event: REMOTE_BATTLE_STARTED_EVENT");
    EXPECT_EQ(lines[1].rfind("battle=4 game=g-4 ", 0), 0u);
    server.stop();
    std::ifstream in(frames);
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        const auto frame =
            nlohmann::json::parse(line.substr(0, line.find("#BODY_SEPARATOR#")), nullptr, false);
        ASSERT_TRUE(frame.is_object()) << line;
        names.push_back(frame.value("message", ""));
    }
    for (const char* name :
         {"login", "startGameWithBots", "gameServerMessage", "gameMessage", "backendMessage"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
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
    ASSERT_TRUE(parseNetBattleArguments(13, argv, options, error)) << error;
    EXPECT_EQ(options.games, 3);
    EXPECT_TRUE(options.aiPlayer);
    EXPECT_TRUE(options.trace);
    EXPECT_EQ(options.events, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(options.session.url, "ws://h:1/C/");
    const char* bad[] = {"quillmoor-netcheck", "battle", "--games", "0"};
    EXPECT_FALSE(parseNetBattleArguments(4, bad, options, error));
}

}  // namespace
}  // namespace qm
