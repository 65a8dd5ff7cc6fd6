#include "server/battle_peer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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

}  // namespace
}  // namespace qm::testing
