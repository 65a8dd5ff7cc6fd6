/*
 * Checks the challenge service's frames, stored records and callbacks by reading what was sent and
 * feeding replies and pushes back in as JSON. Fixture tests send a request, answer it with replyOk
 * or receive, then look at the callbacks and the session's Challenge. The service's state is
 * static, so it is reset around each test.
 */
#include "net/challenge_service.h"

#include <gtest/gtest.h>

#include <optional>

#include <nlohmann/json.hpp>

#include "core/services/data_store.h"
#include "net/net_game_fixture.h"

namespace qm {
namespace {

using nlohmann::json;

class ChallengeServiceTest : public testing::NetGameTest {
  protected:
    void SetUp() override {
        NetGameTest::SetUp();
        ChallengeService::reset();
    }
    // Test bodies install callbacks that capture their locals by reference. Dropping them here
    // keeps a later push from calling into a finished test.
    void TearDown() override {
        ChallengeService::reset();
        NetGameTest::TearDown();
    }
    // Answers the latest frame sent, so a request must come first. It echoes the id and the name
    // plus "Result": "createChallenge" is answered by "createChallengeResult". The success fields
    // are written last and win over the same keys in extra.
    void replyOk(json extra = json::object()) {
        const auto request = sent().back();
        extra["message"] = request["message"].get<std::string>() + "Result";
        extra["id"] = request.value("id", 0);
        extra["result"] = "OK";
        extra["resultCode"] = 0;
        receive(extra);
    }
    static json challenge(const std::string& id) {
        return {{"id", id}, {"sender", {{"id", 1001}}}, {"receiver", {{"id", 1002}}}};
    }
    std::shared_ptr<Challenge> stored() const { return DataStore::session().GetData<Challenge>(); }
};

TEST_F(ChallengeServiceTest, RequestsAreDirectFramesWithTheirFields) {
    // Null callbacks are allowed on all four requests, so the frames can be checked alone.
    ChallengeService::createChallenge("1002", nullptr, nullptr);
    ChallengeService::acceptChallenge("ch-1", nullptr, nullptr);
    ChallengeService::startChallenge("ch-1", "deck-4", nullptr, nullptr);
    ChallengeService::declineChallenge("ch-1", "busy \"now\"", nullptr, nullptr);
    const auto frames = sent();
    ASSERT_EQ(frames.size(), 4u);
    // The id is not under test, so it is removed before comparing. The frame is taken by value,
    // which leaves the recorded one whole.
    const auto without = [](json frame) {
        frame.erase("id");
        return frame;
    };
    // The parentheses around the json value keep the commas within its braces from splitting the
    // macro's arguments.
    EXPECT_EQ(without(frames[0]), (json{{"message", "createChallenge"}, {"receiverId", "1002"}}));
    EXPECT_EQ(without(frames[1]), (json{{"message", "acceptChallenge"}, {"challengeId", "ch-1"}}));
    EXPECT_EQ(without(frames[2]), (json{{"message", "startChallenge"},
                                        {"challengeId", "ch-1"},
                                        {"deckId", "deck-4"}}));
    EXPECT_EQ(without(frames[3]), (json{{"message", "declineChallenge"},
                                        {"challengeId", "ch-1"},
                                        {"reason", "busy \"now\""}}));
}

TEST_F(ChallengeServiceTest, RepliesStoreTheChallengeTheyMapTo) {
    struct Case {
        const char* name;
        json reply;
        bool stored;
    };
    // The second reply reads but holds no challenge; the last two have a challenge of the wrong
    // shape. All of them are OK replies, so only the storing differs.
    const Case cases[] = {
        {.name = "a challenge record", .reply = {{"challenge", challenge("ch-7")}}, .stored = true},
        {.name = "no challenge", .reply = json::object(), .stored = false},
        {.name = "a challenge that is text", .reply = {{"challenge", "ch-7"}}, .stored = false},
        {.name = "a sender that is a list", .reply = {{"challenge", {{"id", "x"}, {"sender", {1}}}}},
         .stored = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, "ch-7" from the first case would still be stored and the later cases would
        // seem to have stored it.
        DataStore::session().RemoveData<Challenge>();
        std::vector<std::optional<std::string>> texts;
        ChallengeService::createChallenge(
            "1002", [&texts](const std::optional<std::string>& t) { texts.push_back(t); },
            nullptr);
        replyOk(c.reply);
        ASSERT_EQ(texts.size(), 1u) << "the caller is told either way";
        EXPECT_EQ(stored() != nullptr, c.stored);
        if (c.stored) {
            EXPECT_EQ(stored()->id, "ch-7");
            ASSERT_TRUE(stored()->sender);
            EXPECT_EQ(stored()->sender->id, 1001);
        }
    }
    // Starting stores the reply's challenge in place of the earlier one.
    DataStore::session().UpdateOrAddData(std::make_shared<Challenge>());
    int started = 0;
    ChallengeService::startChallenge(
        "ch-8", "d", [&started](const std::optional<std::string>&) { ++started; }, nullptr);
    replyOk({{"challenge", challenge("ch-8")}});
    EXPECT_EQ(started, 1);
    // An empty Challenge was stored just before, so this id can only come from the start reply.
    EXPECT_EQ(stored()->id, "ch-8");
}

TEST_F(ChallengeServiceTest, AFailureGoesToTheCallersErrorCallback) {
    std::vector<int> codes;
    int successes = 0;
    ChallengeService::acceptChallenge(
        "ch-1", [&successes](const std::optional<std::string>&) { ++successes; },
        [&codes](const std::string&, int code) {
            codes.push_back(code);
            return false;
        });
    // Written out by hand because replyOk forces an OK result. The request's id is echoed, and
    // resultCode 11 is the code the error callback should receive.
    const auto request = sent().back();
    receive({{"message", "acceptChallengeResult"},
             {"id", request.value("id", 0)},
             {"result", "FAIL"},
             {"resultCode", 11}});
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(codes, std::vector<int>{11});
    EXPECT_TRUE(popups.empty()) << "the caller declined the global handling";
}

// The optional builds both connectors in its own storage, so they share one address. In the second
// round the flag and address still match the first connector, and only the missing handler makes
// init register again. The count goes from 0 to 1, then to 2.
TEST(ChallengeServiceRegistration, AConnectorMadeWhereAnotherLivedGetsThePushesToo) {
    ChallengeService::reset();
    int accepted = 0;
    std::optional<NodeConnector> place;
    for (const char* round : {"the first connector", "a new one at the same address"}) {
        SCOPED_TRACE(round);
        place.emplace();
        ChallengeService::init(*place);
        // Set after init on purpose or not, it still works, since the handler looks the callback
        // up when the push arrives.
        ChallengeService::onAcceptChallenge = [&accepted] { ++accepted; };
        const int before = accepted;
        place->onMessageReceived(R"({"message":"challengeAccepted", "result":"OK"})");
        EXPECT_EQ(accepted, before + 1);
        place.reset();
    }
    // The callback refers to the local counter, and this test has no fixture to drop it
    // afterwards.
    ChallengeService::reset();
}

TEST_F(ChallengeServiceTest, PushesReachTheScreensCallbacksOnceRegistered) {
    std::vector<std::string> calls;
    ChallengeService::onIncomingChallenge = [&calls] { calls.push_back("incoming"); };
    ChallengeService::onAcceptChallenge = [&calls] { calls.push_back("accepted"); };
    ChallengeService::onCanceledChallenge = [&calls](const std::optional<std::string>& reason) {
        calls.push_back("cancelled:" + reason.value_or("<none>"));
    };
    // No init has run on the fixture's connector, so the push finds no handler although the
    // callbacks are set.
    receive({{"message", "challengeAccepted"}});
    EXPECT_TRUE(calls.empty()) << "not registered yet";

    ChallengeService::init(connector);
    EXPECT_TRUE(ChallengeService::hasSetListeners);
    ChallengeService::init(connector);  // registers nothing more
    // Four pushes after two init calls must give exactly four entries in this order. The third has
    // no reason and shows the fallback text.
    receive({{"message", "incomingChallenge"}, {"challenge", challenge("ch-2")}});
    receive({{"message", "challengeCancelled"}, {"reason", "declined"}});
    receive({{"message", "challengeCancelled"}});
    receive({{"message", "challengeAccepted"}});
    EXPECT_EQ(calls, (std::vector<std::string>{"incoming", "cancelled:declined",
                                                "cancelled:<none>", "accepted"}));
    // Shows that the push stored its challenge as well as calling back.
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->id, "ch-2");

    // A later session's connector hears the pushes too.
    NodeConnector next;
    // Another address makes init register anew while the callbacks set above stay, so the push on
    // this connector reaches the same list.
    ChallengeService::init(next);
    calls.clear();
    next.onMessageReceived(json{{"message", "challengeAccepted"}}.dump());
    EXPECT_EQ(calls, std::vector<std::string>{"accepted"});
}

}  // namespace
}  // namespace qm
