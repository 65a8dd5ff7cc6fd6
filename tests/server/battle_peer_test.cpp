#include "server/battle_peer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <sstream>
#include <thread>

#include "server/loopback_client.h"
#include "server/tutorial_records.h"
#include "sim_setup.h"

namespace qm::testing {
namespace {
using json = nlohmann::json;

constexpr std::string_view kSeparator = "#BODY_SEPARATOR#";

json head(const std::string& frame) {
    return json::parse(frame.substr(0, frame.find(kSeparator)), nullptr, false);
}

json body(const std::string& frame) {
    const auto at = frame.find(kSeparator);
    return at == std::string::npos ? json()
                                   : json::parse(frame.substr(at + kSeparator.size()), nullptr, false);
}

// The local server's battles as the program runs them: the peer ticked on a thread of its own
// (the program's main loop), a new player's tutorial records, one client over the socket.
class TutorialBattleSocketTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { sim::installContent(QM_TEST_SERVER_CONTENT); }
    static void TearDownTestSuite() { sim::uninstallContent(); }

    void SetUp() override {
        tutorial.install(server);
        peer.setTutorialRecords(&tutorial);
        ASSERT_TRUE(server.start());
        ticking = std::thread([this] {
            while (!stop) {
                peer.tick();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        client = std::make_unique<LoopbackClient>(server.port());
        client->send(R"({"message":"login","id":1,"guestProvider":"android","uid":"tutorial-1"})");
        account = std::stoll(head(client->read()).value("playerId", "0"));
        client->read();  // the full status
    }
    void TearDown() override {
        client.reset();
        stop = true;
        ticking.join();
        server.stop();
    }
    // The frames up to and including the answer to request `id`.
    std::vector<std::string> untilAnswerTo(int id) {
        std::vector<std::string> frames;
        for (int i = 0; i < 20; ++i) {
            frames.push_back(client->read());
            if (head(frames.back()).value("id", -1) == id)
                break;
        }
        return frames;
    }
    json playTutorial(int id, std::uint64_t mission) {
        client->send(json{{"message", "backendMessage"},
                          {"id", id},
                          {"content", {{"message", "PlayGameTutorial"}, {"missionId", mission}}}}
                         .dump());
        const auto frames = untilAnswerTo(id);
        return body(frames.back());
    }
    std::vector<std::string> endGame(int id, std::int64_t winner) {
        client->send(json{{"message", "backendMessage"},
                          {"id", id},
                          {"content",
                           {{"message", "EndGame"}, {"battleId", 1}, {"gameId", "tutorial"},
                            {"winner", winner}, {"turn", 9}, {"challengerHp", 30},
                            {"challengedHp", 0}}}}
                         .dump());
        return untilAnswerTo(id);
    }

    TestGameServer server;
    TutorialRecords tutorial{json{{"checkpoint", 1}}};
    std::ostringstream lines;
    BattlePeer peer{server, BattlePeerOptions{}, lines};
    std::atomic<bool> stop = false;
    std::thread ticking;
    std::unique_ptr<LoopbackClient> client;
    std::int64_t account = 0;
};

TEST_F(TutorialBattleSocketTest, TheFirstBattleWonPushesTheNewCheckpointBeforeTheEndGameAnswer) {
    const json game = playTutorial(2, 1001);
    EXPECT_EQ(game.value("tutorial", false), true) << game.dump().substr(0, 300);
    EXPECT_EQ(game["challenger"]["user"]["id"], account) << "the player is the challenger";

    // A loss moves nothing: the answer alone.
    const auto lost = endGame(3, -2);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(head(lost[0])["id"], 3);
    EXPECT_EQ(tutorial.progressionOf(account)["checkpoint"], 1);

    playTutorial(4, 1001);
    const auto won = endGame(5, account);
    ASSERT_EQ(won.size(), 2u) << "one status, then the answer";
    EXPECT_EQ(head(won[0])["message"], "status");
    const json status = body(won[0]);
    EXPECT_EQ(status["tutorialProgression"]["checkpoint"], 2);
    EXPECT_EQ(status["campaignProgression"]["missions"], json({{"1001", 2}, {"1002", 1}}));
    EXPECT_EQ(head(won[1])["id"], 5);
    EXPECT_EQ(head(won[1])["message"], "backendMessageResult");
    EXPECT_NE(head(won[1]).value("content", "").find("EndGameResult"), std::string::npos);

    // Winning the same mission again moves nothing.
    playTutorial(6, 1001);
    EXPECT_EQ(endGame(7, account).size(), 1u);
}

// A battle the client made from a seed names that seed twice; only then is its side a known.
TEST_F(TutorialBattleSocketTest, OnlyASeedBattlesEndGameNamesItsChampion) {
    const std::string seedThree = sim::gameBody(3)["challenger"]["champion"].value("id", "");
    ASSERT_FALSE(seedThree.empty());
    EXPECT_EQ(seedBattleChampion(json{{"battleId", 3}, {"gameId", "sim-3"}}), seedThree);
    for (const json& other :
         {json{{"battleId", 3}, {"gameId", "g-3"}}, json{{"battleId", 4}, {"gameId", "sim-3"}},
          json{{"gameId", "sim-3"}}, json{{"battleId", -3}, {"gameId", "sim--3"}},
          json{{"battleId", 1}, {"gameId", "tutorial"}}, json::array()})
        EXPECT_EQ(seedBattleChampion(other), "") << other.dump();
}

// Battles of two accounts at once over two connections, the peer ticked as the program ticks it.
class BattleOwnershipTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { sim::installContent(QM_TEST_SERVER_CONTENT); }
    static void TearDownTestSuite() { sim::uninstallContent(); }

    void SetUp() override {
        ASSERT_TRUE(server.start());
        ticking = std::thread([this] {
            while (!stop) {
                peer.tick();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        for (const char* uid : {"owner-a", "owner-b"}) {
            clients.push_back(std::make_unique<LoopbackClient>(server.port()));
            clients.back()->send(json{{"message", "login"}, {"id", 1}, {"uid", uid}}.dump());
            accounts.push_back(std::stoll(head(*clients.back()->readWithin(kWait)).value("playerId", "0")));
            clients.back()->readWithin(kWait);  // the full status
        }
    }
    void TearDown() override {
        clients.clear();
        stop = true;
        ticking.join();
        server.stop();
    }
    // The first frame of client `c` whose head passes `wanted`, the others passed over; null
    // when none comes.
    json until(std::size_t c, const std::function<bool(const json&)>& wanted) {
        for (int i = 0; i < 200; ++i) {
            const auto frame = clients[c]->readWithin(kWait);
            if (!frame)
                return nullptr;
            if (const json h = head(*frame); wanted(h))
                return h;
        }
        return nullptr;
    }
    json untilMessage(std::size_t c, const std::string& message) {
        return until(c, [&](const json& h) { return h.value("message", "") == message; });
    }
    json untilAnswer(std::size_t c, int id) {
        return until(c, [&](const json& h) { return h.value("id", -1) == id; });
    }
    // The next frame of client `c` is the answer to a ping: nothing else was sent to it.
    void expectNothingElse(std::size_t c, int id) {
        clients[c]->send(json{{"message", "ping"}, {"id", id}}.dump());
        const auto frame = clients[c]->readWithin(kWait);
        ASSERT_TRUE(frame);
        EXPECT_EQ(head(*frame).value("message", ""), "pingResult") << frame->substr(0, 200);
    }
    void join(std::size_t c, int id) {
        clients[c]->send(json{{"message", "gameServerMessage"},
                              {"id", id},
                              {"content", {{"message", "gameJoined"}}}}
                             .dump());
    }

    static constexpr auto kWait = std::chrono::milliseconds(20000);
    TestGameServer server;
    std::ostringstream lines;
    BattlePeer peer{server, BattlePeerOptions{}, lines};
    std::atomic<bool> stop = false;
    std::thread ticking;
    std::vector<std::unique_ptr<LoopbackClient>> clients;
    std::vector<std::int64_t> accounts;
};

TEST_F(BattleOwnershipTest, ABattlesBodyAndFramesGoOnlyToItsOwnConnection) {
    clients[0]->send(R"({"message":"startGameWithBots","id":2})");
    const json started = untilMessage(0, "gameStarted");
    ASSERT_TRUE(started.is_object());
    expectNothingElse(1, 3);
    join(0, 4);
    const json battle = untilMessage(0, "battleStarted");
    ASSERT_TRUE(battle.is_object());
    EXPECT_EQ(battle["gameId"], started["gameId"]);
    expectNothingElse(1, 5);
    // Its poll answers the owner's battle; the other account has none.
    clients[1]->send(R"({"message":"pollGameMessages","id":6,"lastSequenceNumber":0})");
    const auto poll = clients[1]->readWithin(kWait);
    ASSERT_TRUE(poll);
    EXPECT_EQ(head(*poll).value("message", ""), "pollGameMessagesResult");
    EXPECT_EQ(head(*poll)["queuedMessages"], json::array());
}

TEST_F(BattleOwnershipTest, ASecondBattleOfTheSameAccountWhileOnePlaysIsRefused) {
    clients[0]->send(R"({"message":"startGameWithBots","id":2})");
    const json started = untilMessage(0, "gameStarted");
    join(0, 3);
    ASSERT_TRUE(untilMessage(0, "battleStarted").is_object());
    clients[0]->send(R"({"message":"startGameWithBots","id":4})");
    const json refused = untilAnswer(0, 4);
    ASSERT_TRUE(refused.is_object()) << "no answer";
    EXPECT_EQ(refused.value("result", ""), "AlreadyInAGame");
    EXPECT_EQ(refused.value("resultCode", 0), 19);
    // The battle playing is still the first.
    clients[0]->send(R"({"message":"gameServerMessage","id":5,"content":{"message":"getBattleState"}})");
    const json state = untilMessage(0, "clientsInGameMessage");
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["content"].value("battleStarted", false), true);
}

TEST_F(BattleOwnershipTest, TwoAccountsBattlesAreOpenAtOnceAndEachEndsOnItsOwnConnection) {
    clients[0]->send(R"({"message":"startGameWithBots","id":2})");
    const json first = untilMessage(0, "gameStarted");
    clients[1]->send(R"({"message":"startGameWithBots","id":2})");
    const json second = untilMessage(1, "gameStarted");
    ASSERT_TRUE(first.is_object());
    ASSERT_TRUE(second.is_object());
    EXPECT_NE(first["gameId"], second["gameId"]);
    join(0, 3);
    join(1, 3);
    ASSERT_TRUE(untilMessage(0, "battleStarted").is_object());
    // The first one resigns; its end goes to it alone, and the second battle then begins.
    clients[0]->send(R"({"message":"gameMessage","type":5})");
    const json over = untilMessage(0, "gameFinished");
    ASSERT_TRUE(over.is_object());
    EXPECT_EQ(over["gameId"], first["gameId"]);
    const json begun = untilMessage(1, "battleStarted");
    ASSERT_TRUE(begun.is_object()) << "the second battle never began";
    EXPECT_EQ(begun["gameId"], second["gameId"]);
    // Each result question answers the asker's own battle.
    clients[0]->send(json{{"message", "backendMessage"},
                          {"id", 9},
                          {"content", {{"message", "GetBattleResult"}}}}
                         .dump());
    const json result = untilAnswer(0, 9);
    ASSERT_TRUE(result.is_object());
    const json content = json::parse(result.value("content", "{}"));
    EXPECT_EQ(content["gameOverNotification"]["winner"]["id"], -2) << "the bot won the resigned one";
}

}  // namespace
}  // namespace qm::testing
