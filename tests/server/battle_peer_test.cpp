/*
 * Drives the in-process battle server over loopback sockets and checks the frames a client gets
 * back, their order, and the records left on the server. Each socket fixture runs the peer's
 * tick() on a thread of its own, while the test thread logs in, sends numbered requests and reads
 * frames until the wanted answer or push. A frame is a JSON head, sometimes followed by a
 * separator and a JSON body. Since frames are read in sequence and a read frame is gone, the
 * helpers' order of calls is part of what a test asserts. The reward fixtures build on the battle
 * one and compare balances and pushed statuses; the record test needs content alone and no server.
 */
#include "server/battle_peer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "server/loopback_client.h"
#include "server/tutorial_records.h"
#include "sim_setup.h"
#include "battle/flow/battle_controller.h"
#include "battle/flow/messages/game_message.h"
#include "core/content/campaign.h"
#include "core/content/record_json.h"
#include "core/user/reward.h"
#include "server/battle_results.h"
#include "server/market_records.h"
#include "server/mode_records.h"
#include "server/progression_records.h"
#include "sim_battle.h"

namespace qm::testing {
namespace {
using json = nlohmann::json;

constexpr std::string_view kSeparator = "#BODY_SEPARATOR#";

// Without a separator find() gives npos and substr takes the whole frame, so a frame with a head
// alone parses too. Text that is no JSON gives a discarded value instead of an exception; calling
// value() on that throws and fails the test there.
json head(const std::string& frame) {
    return json::parse(frame.substr(0, frame.find(kSeparator)), nullptr, false);
}

// A missing body comes back as null and a malformed one as a discarded value, so a caller can tell
// a frame with a head alone from a broken body.
json body(const std::string& frame) {
    const auto at = frame.find(kSeparator);
    return at == std::string::npos ? json()
                                   : json::parse(frame.substr(at + kSeparator.size()), nullptr, false);
}

// The local server's battles as the program runs them: the peer ticked on a thread of its own
// (the program's main loop), a new player's tutorial records, one client over the socket.
class TutorialBattleSocketTest : public ::testing::Test {
  protected:
    // Content has to be in place before the fixture object exists: `peer` is a member, built with
    // the fixture, and SetUp() would already be too late for it. The suite hook runs before the
    // first fixture is constructed, and once for all tests of the suite.
    static void SetUpTestSuite() { sim::installContent(QM_TEST_SERVER_CONTENT); }
    static void TearDownTestSuite() { sim::uninstallContent(); }

    void SetUp() override {
        // The records and the peer's pointer to them are set before the ticking thread exists, so
        // tick() never runs beside these calls.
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
        // The login takes request id 1, so the tests number theirs from 2. Its two frames, the
        // reply and the full status, are both read here; one left unread would turn up as the
        // first frame of the next request and spoil the tests that count frames.
        client->send(R"({"message":"login","id":1,"guestProvider":"android","uid":"tutorial-1"})");
        account = std::stoll(head(client->read()).value("playerId", "0"));
        client->read();  // the full status
    }
    void TearDown() override {
        // The ticking thread is joined before the members go, because it uses `peer` and `server`,
        // and because destroying a thread that is still joinable ends the process.
        client.reset();
        stop = true;
        ticking.join();
        server.stop();
    }
    // The frames up to and including the answer to request `id`.
    std::vector<std::string> untilAnswerTo(int id) {
        // Pushes without this id are kept in the order they came, with the answer last. The bound
        // of 20 frames stops a lost answer from looping for ever; in that case the last frame is
        // merely the twentieth one read.
        std::vector<std::string> frames;
        for (int i = 0; i < 20; ++i) {
            frames.push_back(client->read());
            if (head(frames.back()).value("id", -1) == id)
                break;
        }
        return frames;
    }
    // Returns only the body of the answer and drops whatever was pushed before it, so a following
    // endGame() counts nothing but its own frames.
    json playTutorial(int id, std::uint64_t mission) {
        client->send(json{{"message", "backendMessage"},
                          {"id", id},
                          {"content", {{"message", "PlayGameTutorial"}, {"missionId", mission}}}}
                         .dump());
        const auto frames = untilAnswerTo(id);
        return body(frames.back());
    }
    // Only `winner` varies: the account's id reports a win, -2 a win of the other side. The rest
    // of the report stays the same, even its hit points, so a difference between two answers comes
    // from the winner alone. All frames are returned because their number is what the caller
    // checks.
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

    // The order of these members matters: `peer` is given references to `server` and `lines`, so
    // both are declared before it and destroyed after it. `stop` is atomic because the test thread
    // sets it while the ticking thread reads it.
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
    // One frame means that no status came before the answer. The checkpoint is then also read from
    // the server's records, since a change that was stored but not pushed would not show in the
    // frames.
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(head(lost[0])["id"], 3);
    EXPECT_EQ(tutorial.progressionOf(account)["checkpoint"], 1);

    playTutorial(4, 1001);
    const auto won = endGame(5, account);
    ASSERT_EQ(won.size(), 2u) << "one status, then the answer";
    EXPECT_EQ(head(won[0])["message"], "status");
    const json status = body(won[0]);
    EXPECT_EQ(status["tutorialProgression"]["checkpoint"], 2);
    // The whole object is compared, so a further mission entry would fail as well as a wrong
    // number for these two.
    EXPECT_EQ(status["campaignProgression"]["missions"], json({{"1001", 2}, {"1002", 1}}));
    EXPECT_EQ(head(won[1])["id"], 5);
    EXPECT_EQ(head(won[1])["message"], "backendMessageResult");
    // The answer's content is JSON text held in a string of the head, not a nested object, so it
    // is searched as text.
    EXPECT_NE(head(won[1]).value("content", "").find("EndGameResult"), std::string::npos);

    // Winning the same mission again moves nothing.
    playTutorial(6, 1001);
    EXPECT_EQ(endGame(7, account).size(), 1u);
}

// A battle the client made from a seed names that seed twice; only then is its side a known.
TEST_F(TutorialBattleSocketTest, OnlyASeedBattlesEndGameNamesItsChampion) {
    // The expected champion is taken from the body that seed 3 makes rather than written out, so
    // the test holds when the content changes what that seed draws.
    const std::string seedThree = sim::gameBody(3)["challenger"]["champion"].value("id", "");
    ASSERT_FALSE(seedThree.empty());
    EXPECT_EQ(seedBattleChampion(json{{"battleId", 3}, {"gameId", "sim-3"}}), seedThree);
    // Each entry breaks one condition: a game of another prefix, a battle id that differs from the
    // seed in the name (4 against 3), no battle id, a negative id although the name repeats it, a
    // game with no seed, and content that is no object. The last one has to give an empty string
    // too, not an exception.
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
        // Two user ids on two connections make two accounts. The same index then means the same
        // client throughout, and request ids may repeat between the clients because each
        // connection's frames are read on their own.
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
        // A frame that does not match is lost for later calls, so waits have to be made in the
        // order the frames are sent. For example, waiting for "battleStarted" swallows the reply
        // to the join before it. The null result fails the callers' is_object() checks.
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
        // This rests on one connection delivering frames in the order they were sent: a frame sent
        // to this client before the ping's reply would be read in its place. It says nothing about
        // later frames, so it is called once the other client has received the push in question.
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

    // The limit for one frame, not for a whole wait: until() applies it again to each frame it
    // reads. It is long enough for a slow machine.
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
    // Reading the owner's announcement first proves that the server has sent it. Only then does
    // the silence on the other connection mean anything; asked earlier, the ping could overtake a
    // misdirected frame.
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
    // The asker gets a regular answer with an empty queue, neither an error nor the messages of
    // the battle that is playing for the other account.
    EXPECT_EQ(head(*poll)["queuedMessages"], json::array());
}

TEST_F(BattleOwnershipTest, ASecondBattleOfTheSameAccountWhileOnePlaysIsRefused) {
    clients[0]->send(R"({"message":"startGameWithBots","id":2})");
    const json started = untilMessage(0, "gameStarted");
    join(0, 3);
    // The second request has to wait for this frame, because the refusal is for an owner whose
    // battle already plays. Sent straight after the join, it could reach the server before that.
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
    // Both join before either battle ends. Only one can play at a time, so the second is left
    // waiting with its client already joined, and its start further down can come only from the
    // end of the first.
    join(0, 3);
    join(1, 3);
    ASSERT_TRUE(untilMessage(0, "battleStarted").is_object());
    // The first one resigns; its end goes to it alone, and the second battle then begins.
    clients[0]->send(R"({"message":"gameMessage","type":5})");
    const json over = untilMessage(0, "gameFinished");
    ASSERT_TRUE(over.is_object());
    EXPECT_EQ(over["gameId"], first["gameId"]);
    // The second client sends nothing after its join, so this start is the server's own doing. The
    // wait passes over the join's reply on the way.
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
    // The content is JSON text inside the head, so it is parsed a second time before its members
    // can be read.
    const json content = json::parse(result.value("content", "{}"));
    EXPECT_EQ(content["gameOverNotification"]["winner"]["id"], -2) << "the bot won the resigned one";
}

// Battles the local server plays itself, over the socket: one client, the peer ticked on a
// thread of its own as the program's main loop ticks it, solo runs beside it.
class ServerBattleSocketTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { sim::installContent(QM_TEST_SERVER_CONTENT); }
    static void TearDownTestSuite() { sim::uninstallContent(); }

    void SetUp() override {
        modes.install(server);
        peer.setModeRecords(&modes);
        ASSERT_TRUE(server.start());
        ticking = std::thread([this] {
            while (!stop) {
                peer.tick();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        client = std::make_unique<LoopbackClient>(server.port());
        client->send(R"({"message":"login","id":1,"guestProvider":"android","uid":"versus-1"})");
        account = std::stoll(head(client->read()).value("playerId", "0"));
        client->read();  // the full status
    }
    void TearDown() override {
        client.reset();
        stopTicking();
        server.stop();
    }
    // The peer's battle lives on the ticking thread; a battle of the test's own needs it stopped.
    void stopTicking() {
        stop = true;
        // A test may stop the ticking itself and TearDown() then calls this again. Joining a
        // thread that was already joined throws, hence the check.
        if (ticking.joinable())
            ticking.join();
    }
    // Frames read until one named `message` (the others kept in `before`); null after 60 frames.
    std::string until(const std::string& message, std::vector<std::string>* before = nullptr) {
        for (int i = 0; i < 60; ++i) {
            std::string frame = client->read();
            if (head(frame).value("message", "") == message)
                return frame;
            if (before)
                before->push_back(std::move(frame));
        }
        return {};
    }
    void gameServerMessage(int id, const char* inner) {
        client->send(json{{"message", "gameServerMessage"},
                          {"id", id},
                          {"content", {{"message", inner}}}}
                         .dump());
    }
    json play(int id, const json& inner) {
        client->send(json{{"message", "backendMessage"}, {"id", id}, {"content", inner}}.dump());
        // Returns the answer's body and drops the pushes read before it. Null comes back when 20
        // frames pass without this id, and also when the answer has no body.
        for (int i = 0; i < 20; ++i) {
            const std::string frame = client->read();
            if (head(frame).value("id", -1) == id)
                return body(frame);
        }
        return json();
    }

    TestGameServer server;
    ModeRecords modes{{.seekWaitSeconds = 90, .seekMatchSeconds = std::nullopt,
                       .champions = {"champion_corvin"}}};
    std::ostringstream lines;
    BattlePeer peer{server, BattlePeerOptions{}, lines};
    std::atomic<bool> stop = false;
    std::thread ticking;
    std::unique_ptr<LoopbackClient> client;
    std::int64_t account = 0;
};

// A bot game: side a plays the deck the request names, nothing starts before the client said it
// joined, and the start then comes with the random values it drew, which a battle played
// through the server replays to the last value without drawing one of its own.
TEST_F(ServerBattleSocketTest, ABotGamePlaysTheNamedDeckAndStartsOnceJoinedWithItsStartsValues) {
    client->send(
        R"({"message":"startGameWithBots","id":2,"playerInfo":{"deckId":"deck_oren"},"opponentInfo":{}})");
    const std::string announced = until("gameStarted");
    ASSERT_FALSE(announced.empty());
    const json game = body(announced);
    const json& a = game["challenger"];
    EXPECT_EQ(a["user"]["id"], account);
    EXPECT_EQ(a["champion"].value("id", ""), "champion_oren") << "the deck's champion";
    // The pile is the deck's cards, each as often as the deck holds it.
    std::multiset<std::string> pile, deck;
    // Multisets leave out the order, which the pile need not share with the deck, but keep the
    // number of copies: an entry with amount 3 puts its id in three times, and a pile with only
    // two of them fails. An entry without an amount counts as one card.
    for (const json& card : a["pileCards"])
        pile.insert(card.value("id", ""));
    const auto status = server.deckOf(account, "deck_oren");
    ASSERT_TRUE(status);
    for (const json& entry : (*status)["cards"])
        for (int i = 0; i < entry.value("amount", 1); ++i)
            deck.insert(entry.value("id", ""));
    EXPECT_EQ(pile, deck);

    // Before the join: the battle state says neither joined nor started, and nothing started.
    gameServerMessage(3, "getBattleState");
    std::vector<std::string> before;
    const json state = head(until("clientsInGameMessage", &before))["content"];
    // The defaults are the opposite of what is expected, so a state that lacks one of these
    // members fails instead of passing by its default.
    EXPECT_EQ(state.value("battleStarted", true), false);
    EXPECT_EQ(state.value("challengerJoined", true), false);
    for (const std::string& frame : before)
        EXPECT_NE(head(frame).value("message", ""), "battleStarted") << frame;

    gameServerMessage(4, "gameJoined");
    // Emptied so that its front is the first frame after the join and not one kept from the wait
    // above.
    before.clear();
    const json started = head(until("battleStarted", &before));
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(head(before.front()).value("id", -1), 4) << "the join's reply comes first";
    EXPECT_EQ(started.value("gameId", ""), game.value("id", ""));
    EXPECT_TRUE(started.contains("timerEnd"));
    // The values are read with the reader of the game's own messages. The list has to be present
    // and not empty, as the replay further down would prove little if the start had drawn nothing.
    const RngLists draws = GameMessageResult::readRandomValues(started);
    ASSERT_TRUE(draws.rngInt && !draws.rngInt->empty()) << "the start shuffles the piles";

    // Asked again once started, the battle state repeats the start's values.
    gameServerMessage(5, "getBattleState");
    const json again = head(until("clientsInGameMessage"))["content"];
    EXPECT_EQ(again.value("battleStarted", false), true);
    EXPECT_EQ(again.value("challengerJoined", false), true);
    EXPECT_EQ(again["rngInt"], started["rngInt"]);

    stopTicking();
    // The replay is built from the announced body and fed the values sent with the start, which is
    // all that a client has. The 300 frames give the start time to run through before the counters
    // are read.
    sim::SimBattle replay(game, account, false);
    replay.start(false, &draws);
    for (int i = 0; i < 300; ++i)
        replay.frame();
    // Two sums are checked. The first counts the values handed in and not yet used: more than zero
    // means the replay took fewer than the server drew. The second counts values the replay had to
    // make itself: more than zero means it took more. Both at zero show that the two starts drew
    // alike, for integers, doubles and ids together.
    const RNGGenerator& rng = *replay.controller().rng;
    EXPECT_EQ(rng.getIntsCount() + rng.getDoublesCount() + rng.getUUIDCount(), 0)
        << "every value the start drew on the server was taken";
    EXPECT_EQ(rng.getGeneratedIntsCount() + rng.getGeneratedDoublesCount() +
                  rng.getGeneratedUUIDCount(),
              0)
        << "and none was drawn here";
}

// A solo run's matches take seeds of their own: the first match is not the battle of the first
// seed that every other mode plays first.
TEST_F(ServerBattleSocketTest, ASoloRunsMatchesTakeSeedsOfTheirOwn) {
    // The options leave the seed at 1, so the common seeds run 1, 2, 3 and a run's matches
    // 1000001, 1000002. With no run started yet, this request takes 1 from the common ones.
    const json tool = play(2, {{"message", "PlayGameSolo"}, {"pos", 0}, {"deckId", "deck_vessa"}});
    EXPECT_EQ(tool.value("battleId", 0), 1) << "without a run: the common seeds";
    play(3, {{"message", "StartSolo"}});
    play(4, {{"message", "SelectSoloChampion"}, {"idChampion", "champion_vessa"}});
    // Asks for a match of the run at the given place and returns the battle id, which equals the
    // seed and so shows which of the two counters was used.
    const auto solo = [&](int id, int pos) {
        return play(id, {{"message", "PlayGameSolo"},
                         {"championId", "champion_vessa"},
                         {"pos", pos},
                         {"deckId", "deck_vessa"}})
            .value("battleId", 0);
    };
    EXPECT_EQ(solo(5, 0), 1'000'001);
    const json campaign = play(6, {{"message", "PlayGameCampaign"},
                                   {"campaignId", "campaign_none"},
                                   {"missionId", 1},
                                   {"deckId", "deck_vessa"}});
    EXPECT_EQ(campaign.value("battleId", 0), 2) << "the common seeds go on where they were";
    // The campaign battle in between has moved only the common counter, so the run goes from
    // 1000001 to 1000002 without a gap.
    EXPECT_EQ(solo(7, 1), 1'000'002);
    EXPECT_EQ(solo(8, 99), 3) << "no opponent at that place: not a run's match";
}

// The sample campaign's first mission: its first win gives 25 Gold and the Order Footman, a
// replay 5 Gold (content/Campaign.json).
constexpr const char* kFens = "5c87dcc4b6c9d86e993f17a1";
constexpr const char* kMissionOneCard = "ally_order_footman";

// The reward of a content record as the client reads what the server wrote of it.
Reward readBack(const Reward& reward) {
    return fromJson<Reward>(rewardRecord(reward));
}

std::vector<std::string> cardIds(const Reward& reward) {
    std::vector<std::string> ids;
    for (const auto& entry : reward.cardRewards)
        ids.push_back(entry && entry->card ? entry->card->id : "<none>");
    return ids;
}

// Only content is needed: the mission and its card are looked up in the installed catalogue, and
// nothing is sent.
class RewardRecordTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { sim::installContent(QM_TEST_SERVER_CONTENT); }
    static void TearDownTestSuite() { sim::uninstallContent(); }
};

TEST_F(RewardRecordTest, TheClientReadsBackEveryCardAndResourceOfAReward) {
    struct Case {
        const char* name;
        const char* reward;
        std::vector<std::string> cards;
        std::map<std::string, std::int64_t> resources;
    };
    const Case cases[] = {
        {.name = "a card and gold",
         .reward = R"({"resources": {"Gold": 25}, "cardRewards": [{"card": {"id": "ally_order_footman"}}]})",
         .cards = {"ally_order_footman"},
         .resources = {{"Gold", 25}}},
        {.name = "two cards, the same twice, in order",
         .reward = R"({"cardRewards": [{"card": {"id": "ally_void_mage"}}, {"card": {"id": "ally_bone_giant"}},
                                       {"card": {"id": "ally_void_mage"}}]})",
         .cards = {"ally_void_mage", "ally_bone_giant", "ally_void_mage"},
         .resources = {}},
        {.name = "resources only", .reward = R"({"resources": {"Gold": 5, "Glory": 3}})",
         .cards = {}, .resources = {{"Glory", 3}, {"Gold", 5}}},
        {.name = "a card reward without a card is left out",
         .reward = R"({"cardRewards": [{}, {"card": {"id": "ally_griffon"}}]})",
         .cards = {"ally_griffon"}, .resources = {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reward back = readBack(fromJsonText<Reward>(c.reward));
        EXPECT_EQ(cardIds(back), c.cards);
        EXPECT_EQ(back.resources, c.resources);
    }
}

TEST_F(RewardRecordTest, TheMissionsCardReachesTheClientAsACardOfTheCatalogue) {
    const auto campaign = Campaign::getById(kFens);
    ASSERT_TRUE(campaign);
    const auto mission = campaign->getMission(1);
    ASSERT_TRUE(mission);
    const auto definition = mission->getDifficultyDefinition(1);
    ASSERT_TRUE(definition && definition->reward);
    const Reward back = readBack(*definition->reward);
    // This has to stay a fatal check ahead of the next access: it proves that there is exactly one
    // entry and that neither it nor its card is null.
    ASSERT_EQ(cardIds(back), std::vector<std::string>{kMissionOneCard});
    const auto card = back.cardRewards[0]->card->card();
    ASSERT_TRUE(card) << "the id names a card of the catalogue";
    EXPECT_EQ(card->idString, kMissionOneCard);
    EXPECT_EQ(back.resources, (std::map<std::string, std::int64_t>{{"Gold", 25}}));
}

// A campaign mission won against the local server as the program wires it: the win's pay and
// the mission's reward in one "winnerReward", the resources and the collection pushed before
// the answer.
class CampaignRewardSocketTest : public ServerBattleSocketTest {
  protected:
    void SetUp() override {
        // Set before the base SetUp(), which starts the ticking thread. The balance can be read
        // only after it, since the account id comes from the login made there.
        peer.setBattleResults(&results);
        ServerBattleSocketTest::SetUp();
        before = progression.recordsOf(account)["userResources"]["resources"];
    }
    struct Answer {
        json winnerReward;
        json gameOver;
        std::vector<json> statuses;
    };
    // Plays mission 1 and reports it won; the statuses pushed before the answer, in order.
    Answer winMissionOne(int id) {
        // Uses two request ids, `id` for the start and `id` + 1 for the report, so calls have to
        // be at least two apart: 2 takes 2 and 3, the replay's 4 takes 4 and 5.
        play(id, {{"message", "PlayGameCampaign"}, {"campaignId", kFens}, {"missionId", 1},
                  {"difficulty", 1}, {"ignoreRewards", false}, {"deckId", "deck_vessa"}});
        return endGame(id + 1, account);
    }
    Answer endGame(int id, std::int64_t winner) {
        client->send(json{{"message", "backendMessage"},
                          {"id", id},
                          {"content",
                           {{"message", "EndGame"}, {"battleId", 1}, {"gameId", "g-1"},
                            {"winner", winner}, {"turn", 3}, {"challengerHp", 30},
                            {"challengedHp", 0}}}}
                         .dump());
        // Statuses are gathered until the answer arrives, so the list holds just those sent before
        // it. When the record has no "winnerReward", or no answer comes, that member stays null
        // and the callers' is_object() check fails.
        Answer answer;
        for (int i = 0; i < 20; ++i) {
            const std::string frame = client->read();
            const json h = head(frame);
            if (h.value("message", "") == "status")
                answer.statuses.push_back(body(frame));
            if (h.value("id", -1) != id)
                continue;
            const json content = json::parse(h.value("content", "{}"), nullptr, false);
            answer.gameOver = content.value("gameOverNotification", json::object());
            answer.winnerReward = answer.gameOver.value("winnerReward", json());
            break;
        }
        return answer;
    }
    static int copiesOf(const json& statuses, const std::string& cardId) {
        // -1 means that no pushed collection lists the card, which differs from a card listed with
        // 0 copies. When several statuses carry a collection the last one counts, as it is the
        // newest state.
        int copies = -1;
        for (const json& status : statuses)
            if (status.contains("collection"))
                for (const json& card : status["collection"]["cards"])
                    if (card.value("id", "") == cardId)
                        copies = card.value("amount", 0);
        return copies;
    }
    int gold() { return progression.recordsOf(account)["userResources"]["resources"].value("Gold", 0); }

    // `market` is built on `progression` and `results` on both, so they stay in this order. They
    // are destroyed before the base's `peer`, which was given a pointer to `results`; by then
    // TearDown() has joined the thread that ticks it.
    ProgressionRecords progression;
    MarketRecords market{progression, json::array(), json::array()};
    BattleResults results{market, progression};
    json before;
};

TEST_F(CampaignRewardSocketTest, TheFirstWinPaysTheMissionsCardAndGoldAndAReplayOnlyItsGold) {
    const int goldBefore = before.value("Gold", 0);
    const Answer first = winMissionOne(2);
    ASSERT_TRUE(first.winnerReward.is_object()) << "no game-over record";
    EXPECT_EQ(first.winnerReward["cardRewards"], json::parse(R"([{"card": {"id": "ally_order_footman"}}])"));
    // 25 for the win and 25 of the mission's own.
    EXPECT_EQ(first.winnerReward["resources"]["Gold"], BattleResults::kWinGold + 25);
    // The mission itself gives no Glory, so this is the win's amount alone.
    EXPECT_EQ(first.winnerReward["resources"]["Glory"], BattleResults::kWinGlory);
    EXPECT_EQ(gold(), goldBefore + BattleResults::kWinGold + 25);
    // Round brackets turn the vector into one JSON array of statuses. With braces the library may
    // take it as a list of one element and wrap the array in another.
    const json statuses(first.statuses);
    // One copy also shows that the account held none before and that the card was added once.
    EXPECT_EQ(copiesOf(statuses, kMissionOneCard), 1) << statuses.dump().substr(0, 400);
    const Reward read = fromJson<Reward>(first.winnerReward);
    EXPECT_EQ(cardIds(read), std::vector<std::string>{kMissionOneCard}) << "as the client reads it";

    const Answer replay = winMissionOne(4);
    ASSERT_TRUE(replay.winnerReward.is_object());
    EXPECT_EQ(replay.winnerReward["resources"]["Gold"], BattleResults::kWinGold + 5);
    // An absent list and an empty one both count as no card, so the check does not depend on how
    // the record writes an empty reward.
    EXPECT_FALSE(replay.winnerReward.contains("cardRewards") &&
                 !replay.winnerReward["cardRewards"].empty())
        << "a replay gives no card";
    EXPECT_EQ(copiesOf(json(replay.statuses), kMissionOneCard), -1) << "no collection pushed";
    // In numbers: the first win pays 25 and 25, the replay 25 and 5, so the account is 80 Gold up
    // after both.
    EXPECT_EQ(gold(), goldBefore + 2 * BattleResults::kWinGold + 25 + 5);
}

TEST_F(CampaignRewardSocketTest, ALostMissionPaysNothing) {
    const int goldBefore = before.value("Gold", 0);
    play(2, {{"message", "PlayGameCampaign"}, {"campaignId", kFens}, {"missionId", 1},
             {"difficulty", 1}, {"ignoreRewards", false}, {"deckId", "deck_vessa"}});
    // The report is sent by hand and not through endGame(), so that every frame up to the answer
    // can be checked for not being a status.
    client->send(json{{"message", "backendMessage"},
                      {"id", 3},
                      {"content",
                       {{"message", "EndGame"}, {"battleId", 1}, {"gameId", "g-1"}, {"winner", -2},
                        {"turn", 3}, {"challengerHp", 0}, {"challengedHp", 30}}}}
                     .dump());
    json answer;
    for (int i = 0; i < 20 && answer.is_null(); ++i) {
        const std::string frame = client->read();
        EXPECT_NE(head(frame).value("message", ""), "status") << "a loss changes nothing";
        if (head(frame).value("id", -1) == 3)
            answer = json::parse(head(frame).value("content", "{}"), nullptr, false);
    }
    EXPECT_FALSE(answer["gameOverNotification"].contains("winnerReward"));
    EXPECT_EQ(gold(), goldBefore);
}

// A solo run against the local server as the program wires it: the win over the boss pays the
// run's reward with the win's own, in the one "winnerReward" the client reads, credited to the
// account and its card pushed as the collection; the run record still carries it for the solo
// screen, and no other match pays it.
class SoloRewardSocketTest : public CampaignRewardSocketTest {
  protected:
    // Takes the four request ids from `id` to `id` + 3. It starts a run of its own each time, so a
    // run that already carries a reward is not played on by the next case.
    Answer playSolo(int id, int pos, bool won) {
        play(id, {{"message", "StartSolo"}});
        play(id + 1, {{"message", "SelectSoloChampion"}, {"idChampion", "champion_vessa"}});
        play(id + 2, {{"message", "PlayGameSolo"},
                      {"championId", "champion_vessa"},
                      {"pos", pos},
                      {"deckId", "deck_vessa"}});
        return endGame(id + 3, won ? account : -2);
    }
    int essence() {
        // An account that has not been paid this resource yet may have no entry for it, which
        // reads as 0.
        return progression.recordsOf(account)["userResources"]["resources"].value(
            ModeRecords::kRunRewardResource, 0);
    }
    // The pointer leads into the given vector and is valid only as long as that lives. Null means
    // that none of the statuses carried a run.
    static const json* runOf(const std::vector<json>& statuses) {
        for (const json& status : statuses)
            if (status.contains("userSoloProgression"))
                return &status["userSoloProgression"];
        return nullptr;
    }
};

TEST_F(SoloRewardSocketTest, OnlyTheBossWinPaysTheRunsRewardAsTheClientReadsIt) {
    struct Case {
        const char* name;
        int pos;
        bool won;
        bool runReward;
    };
    // Places count from 0, so the boss stands at kOpponents - 1. Together the cases separate the
    // two conditions: a win at another place and a loss at the boss's place must both leave the
    // run's reward unpaid.
    const Case cases[] = {
        {.name = "the boss beaten: the run's reward with the win's", .pos = ModeRecords::kOpponents - 1,
         .won = true, .runReward = true},
        {.name = "a first opponent beaten: the win's pay only", .pos = 0, .won = true,
         .runReward = false},
        {.name = "the boss lost: nothing", .pos = ModeRecords::kOpponents - 1, .won = false,
         .runReward = false},
    };
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one account, so the balances are taken anew for each; the first case's
        // pay would otherwise be counted in the second.
        const int goldBefore = gold();
        const int essenceBefore = essence();
        const Answer answer = playSolo(id, c.pos, c.won);
        id += 10;
        const json* run = runOf(answer.statuses);
        ASSERT_TRUE(run) << "the run is pushed before the answer";
        EXPECT_EQ(run->contains("reward"), c.runReward);
        EXPECT_FALSE(answer.gameOver.contains("reward")) << "a member the client never reads";
        // A loss has no winner's reward to read, so the case ends after checking that both
        // balances stayed the same.
        if (!c.won) {
            EXPECT_FALSE(answer.gameOver.contains("winnerReward")) << answer.gameOver.dump();
            EXPECT_EQ(gold(), goldBefore);
            EXPECT_EQ(essence(), essenceBefore);
            continue;
        }
        ASSERT_TRUE(answer.winnerReward.is_object()) << answer.gameOver.dump();
        const Reward read = fromJson<Reward>(answer.winnerReward);
        // The Gold is the win's in both won cases, because the run's reward adds another resource
        // and a card but no Gold.
        EXPECT_EQ(read.resources.at("Gold"), BattleResults::kWinGold);
        EXPECT_EQ(gold(), goldBefore + BattleResults::kWinGold);
        const int paid = c.runReward ? ModeRecords::kRunRewardAmount : 0;
        EXPECT_EQ(read.resources.contains(ModeRecords::kRunRewardResource), c.runReward);
        EXPECT_EQ(essence(), essenceBefore + paid) << "credited to the account";
        const std::vector<std::string> cards =
            c.runReward ? std::vector<std::string>{ModeRecords::kRunRewardCard}
                        : std::vector<std::string>{};
        EXPECT_EQ(cardIds(read), cards);
        // Without a pushed collection copiesOf() gives -1, which counts as no card here. Above 0
        // is enough, as the number of copies depends on what the account held before.
        EXPECT_EQ(copiesOf(json(answer.statuses), ModeRecords::kRunRewardCard) > 0, c.runReward)
            << "the card in the collection pushed before the answer";
        if (c.runReward) {
            // The run's copy holds the run's reward alone, without the win's Gold and Glory, so
            // the whole map is compared and a merged reward would fail.
            EXPECT_EQ(fromJson<Reward>((*run)["reward"]).resources,
                      (std::map<std::string, std::int64_t>{
                          {ModeRecords::kRunRewardResource, ModeRecords::kRunRewardAmount}}))
                << "the solo screen's copy";
        }
    }
}

}  // namespace
}  // namespace qm::testing
