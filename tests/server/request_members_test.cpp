/*
 * Checks that a badly typed request member is refused with the right error and costs the client
 * nothing else. The first test reads a parsed object directly and compares the BadMember thrown.
 * The others send hostile frames over a loopback socket to a server with its handlers installed,
 * then send a ping on the same connection to prove that it still reads. The fixture ticks the
 * battle peer on a second thread and collects the server's log under a mutex, because the test
 * body reads that log while the server is running.
 */
#include "server/request_members.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

#include "server/battle_peer.h"
#include "server/loopback_client.h"
#include "server/market_records.h"
#include "server/mode_records.h"
#include "server/pack_openings.h"
#include "server/progression_records.h"
#include "server/test_game_server.h"
#include "server/tutorial_records.h"
#include "sim_setup.h"

namespace qm::testing {
namespace {
using json = nlohmann::json;
using namespace std::chrono_literals;

constexpr std::string_view kSeparator = "#BODY_SEPARATOR#";

// Parses the JSON in front of the separator; without a separator, find() gives npos and the whole
// frame is parsed. With exceptions turned off, bad JSON comes back as a discarded value, for which
// is_object() is false, so callers test that before reading members.
json head(const std::string& frame) {
    return json::parse(frame.substr(0, frame.find(kSeparator)), nullptr, false);
}

TEST(RequestMembersTest, AMemberOfAnotherTypeIsRefusedAndAnAbsentOneFallsBack) {
    // The parser stores 7 and 5 as unsigned numbers and -3 as a signed one, so this one object
    // takes integer() through both of its branches. 18446744073709551615 is 2^64-1, the largest
    // value the unsigned form holds, and 1.5 is stored as a floating-point number.
    const json frame = json::parse(R"({"text":"a", "number":7, "none":null, "list":[1],
        "inner":{"id":5}, "huge":18446744073709551615, "half":1.5, "low":-3})");
    // The reader points into `frame`, so the frame has to be a named object that lives as long as
    // the reads below. The path "content" is what the expected error texts start with.
    const RequestMembers members(frame, "content");
    EXPECT_EQ(members.text("text"), "a");
    EXPECT_EQ(members.text("absent", "fallback"), "fallback");
    EXPECT_EQ(members.integer<int>("number"), 7);
    EXPECT_EQ(members.integer<int>("absent", 3), 3);
    EXPECT_EQ(members.object("inner").integer<std::int64_t>("id"), 5);
    // An absent object gives a reader without members, so a chained read lands on its own fallback
    // and needs no check in between.
    EXPECT_EQ(members.object("absent").text("id", "x"), "x");
    EXPECT_EQ(members.list("list").size(), 1u);
    EXPECT_TRUE(members.list("absent").empty());

    // One refused read per row: `read` has to throw, and the other members are what the exception
    // must carry.
    struct Case {
        const char* name;
        std::function<void()> read;
        const char* result;
        int code;
        const char* what;
    };
    // The lambdas capture `members` by reference and run only in the loop below. The two range
    // rows fail at opposite ends: 2^64-1 is above the int64_t maximum of 2^63-1, and -3 is below
    // the uint32_t minimum of 0. The nested row shows the path growing by one step for each
    // object(), to "content.inner.id".
    const Case cases[] = {
        {"a number for a text", [&] { members.text("number"); }, "TypeMismatch", 2,
         "content.number: not a text"},
        {"null for a text", [&] { members.text("none"); }, "TypeMismatch", 2,
         "content.none: not a text"},
        {"a text for a number", [&] { members.integer<int>("text"); }, "TypeMismatch", 2,
         "content.text: not a whole number"},
        {"a fraction for a whole number", [&] { members.integer<int>("half"); }, "TypeMismatch",
         2, "content.half: not a whole number"},
        {"2^64-1 for a 64-bit number", [&] { members.integer<std::int64_t>("huge"); },
         "InvalidField", 5, "content.huge: out of range"},
        {"a negative number for an unsigned one", [&] { members.integer<std::uint32_t>("low"); },
         "InvalidField", 5, "content.low: out of range"},
        {"a list for an object", [&] { members.object("list"); }, "TypeMismatch", 2,
         "content.list: not an object"},
        {"a member of a nested object", [&] { members.object("inner").text("id"); },
         "TypeMismatch", 2, "content.inner.id: not a text"},
        {"an object for a list", [&] { members.list("inner"); }, "TypeMismatch", 2,
         "content.inner: not a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.read();
            // Reached only when the read returned normally; without it, a read that wrongly
            // succeeds would pass unnoticed.
            ADD_FAILURE() << "read without BadMember";
        } catch (const BadMember& e) {
            EXPECT_EQ(e.result(), c.result);
            EXPECT_EQ(e.code(), c.code);
            EXPECT_STREQ(e.what(), c.what);
        }
    }
}

// The server as the program runs it: the market, progression, modes, packs and tutorial
// handlers, the battle peer ticked on a thread of its own, one signed-in client over the socket.
class HostileFramesTest : public ::testing::Test {
  protected:
    // The content is installed once for the suite and shared by its tests, while the server and
    // its records are members and so are new for each test.
    static void SetUpTestSuite() { sim::installContent(QM_TEST_SERVER_CONTENT); }
    static void TearDownTestSuite() { sim::uninstallContent(); }

    // The handlers and the log sink are put in place before start(), so the first frame already
    // meets the complete server. The client signs in last, and both frames that follow its login
    // are read here, which leaves the stream empty for the test body.
    void SetUp() override {
        progression.install(server);
        market.install(server);
        modes.install(server);
        openings.install(server);
        tutorial.install(server);
        server.setLog([this](const std::string& line) {
            std::lock_guard lock(logMutex);
            log.push_back(line);
        });
        ASSERT_TRUE(server.start());
        // Ticks the peer about once a millisecond until `stop` is set. The flag is atomic because
        // TearDown() writes it from the test's thread.
        ticking = std::thread([this] {
            while (!stop) {
                peer.tick();
                std::this_thread::sleep_for(1ms);
            }
        });
        client = std::make_unique<LoopbackClient>(server.port());
        client->send(R"({"message":"login","id":1,"guestProvider":"android","uid":"hostile-1"})");
        ASSERT_TRUE(client->readWithin(5s));
        ASSERT_TRUE(client->readWithin(5s));  // the full status
    }
    // The ticking thread uses `peer`, which was built on `server`, so it is joined before the
    // server stops. Setting `stop` has to come before join(), or the join would wait forever.
    void TearDown() override {
        client.reset();
        stop = true;
        ticking.join();
        server.stop();
    }
    // The answer to request `id`, status pushes before it passed over; null when none comes.
    json answerTo(int id) {
        // Two bounds keep a silent or chatty server from hanging the test: at most 20 frames are
        // looked at, with up to 10 seconds of waiting for each.
        for (int i = 0; i < 20; ++i) {
            const auto frame = client->readWithin(10s);
            if (!frame)
                return nullptr;
            const json h = head(*frame);
            if (h.is_object() && h.value("id", -1) == id)
                return h;
        }
        return nullptr;
    }

    // Members are built in this order and destroyed in reverse. The server comes before the peer
    // that refers to it, and `progression` and `market` come before the records constructed from
    // them.
    TestGameServer server;
    ProgressionRecords progression;
    MarketRecords market{progression, json::array(), json::array()};
    ModeRecords modes{ModeRecordOptions{}};
    PackOpenings openings{market, json::array(), {json::array(), json::array()},
                          [](const std::string&) {}};
    TutorialRecords tutorial{json{{"checkpoint", 1}}};
    std::ostringstream lines;
    BattlePeer peer{server, BattlePeerOptions{}, lines};
    std::atomic<bool> stop = false;
    std::thread ticking;
    std::unique_ptr<LoopbackClient> client;
    std::mutex logMutex;
    std::vector<std::string> log;
};

// Wraps `content` in the envelope that carries backend requests. A brace list made up of pairs
// that start with a string becomes a JSON object, which is why the rows below can be written as
// nested braces.
json backend(int id, json content) {
    return {{"message", "backendMessage"}, {"id", id}, {"content", std::move(content)}};
}

TEST_F(HostileFramesTest, AMemberOfTheWrongTypeGetsTheErrorReplyAndTheConnectionGoesOn) {
    struct Case {
        const char* name;
        json frame;  // "id" is set per row
        const char* result;
        int code;
    };
    // Parsed from text so that it is stored as an unsigned 64-bit number, which passes the
    // whole-number check and fails the range check. The 1e300 used for a difficulty is floating
    // point, so it fails earlier, as a type mismatch.
    const json huge = json::parse("18446744073709551615");
    // The rows mix wrong types with explicit nulls, because null counts as a present member and
    // must be refused, not replaced by a fallback. The last rows are sent without the backend
    // envelope, so their members sit at the top of the frame.
    const Case cases[] = {
        {"content.message a number", backend(0, {{"message", 5}}), "TypeMismatch", 2},
        {"content.message null", backend(0, {{"message", nullptr}}), "TypeMismatch", 2},
        {"EndGame gameId a number",
         backend(0, {{"message", "EndGame"}, {"gameId", 7}, {"winner", 1}}), "TypeMismatch", 2},
        {"EndGame gameId null", backend(0, {{"message", "EndGame"}, {"gameId", nullptr}}),
         "TypeMismatch", 2},
        {"PlayGameCampaign deckId a number",
         backend(0, {{"message", "PlayGameCampaign"}, {"deckId", 3}, {"missionId", 1}}),
         "TypeMismatch", 2},
        {"PlayGameCampaign deckId null",
         backend(0, {{"message", "PlayGameCampaign"}, {"deckId", nullptr}}), "TypeMismatch", 2},
        {"PlayGameCampaign missionId a text",
         backend(0, {{"message", "PlayGameCampaign"}, {"deckId", "d"}, {"missionId", "1"}}),
         "TypeMismatch", 2},
        {"PlayGameCampaign missionId 2^64-1",
         backend(0, {{"message", "PlayGameCampaign"}, {"deckId", "d"}, {"missionId", huge}}),
         "InvalidField", 5},
        {"PlayGameCampaign difficulty 1e300",
         backend(0, {{"message", "PlayGameCampaign"},
                     {"deckId", "d"},
                     {"campaignId", "5d9f4bf50be82060a6117d53"},
                     {"missionId", 1001},
                     {"difficulty", 1e300}}),
         "TypeMismatch", 2},
        {"PlayGameCampaignReversed deckId null",
         backend(0, {{"message", "PlayGameCampaignReversed"}, {"deckId", nullptr}}),
         "TypeMismatch", 2},
        {"PlayGameCampaignReversed missionId null",
         backend(0, {{"message", "PlayGameCampaignReversed"}, {"deckId", "d"},
                     {"missionId", nullptr}}),
         "TypeMismatch", 2},
        {"RerollQuest questId a number", backend(0, {{"message", "RerollQuest"}, {"questId", 4}}),
         "TypeMismatch", 2},
        {"RerollQuest questId null", backend(0, {{"message", "RerollQuest"}, {"questId", nullptr}}),
         "TypeMismatch", 2},
        {"SetCosmeticGlobalFavorite cosmeticId a list",
         backend(0, {{"message", "SetCosmeticGlobalFavorite"}, {"cosmeticId", json::array()}}),
         "TypeMismatch", 2},
        {"SetCosmeticGlobalFavorite cosmeticId null",
         backend(0, {{"message", "SetCosmeticGlobalFavorite"}, {"cosmeticId", nullptr}}),
         "TypeMismatch", 2},
        {"setFavoriteBadge badgeId an object",
         backend(0, {{"message", "setFavoriteBadge"}, {"badgeId", json::object()}}),
         "TypeMismatch", 2},
        {"setFavoriteBadge badgeId null",
         backend(0, {{"message", "setFavoriteBadge"}, {"badgeId", nullptr}}), "TypeMismatch", 2},
        {"buy purchase a text", backend(0, {{"message", "buy"}, {"purchase", "pack"}}),
         "TypeMismatch", 2},
        {"buy purchase.id a number",
         backend(0, {{"message", "buy"}, {"purchase", {{"type", "COSMETIC"}, {"id", 9}}}}),
         "TypeMismatch", 2},
        {"useItem itemId a number", backend(0, {{"message", "useItem"}, {"itemId", 1}}),
         "TypeMismatch", 2},
        {"OpenPack packId null", backend(0, {{"message", "OpenPack"}, {"packId", nullptr}}),
         "TypeMismatch", 2},
        {"claim claim a list", backend(0, {{"message", "claim"}, {"claim", json::array()}}),
         "TypeMismatch", 2},
        {"claim rewardId a number",
         backend(0, {{"message", "claim"}, {"claim", {{"rewardId", 1}}}}), "TypeMismatch", 2},
        {"pollGameMessages lastSequenceNumber a text",
         {{"message", "pollGameMessages"}, {"lastSequenceNumber", "3"}}, "TypeMismatch", 2},
        {"startGameWithBots playerInfo a number",
         {{"message", "startGameWithBots"}, {"playerInfo", 1}}, "TypeMismatch", 2},
        {"startGameWithBots playerInfo.deckId a number",
         {{"message", "startGameWithBots"}, {"playerInfo", {{"deckId", 2}}}}, "TypeMismatch", 2},
    };
    // Each row uses two fresh ids, one for the bad frame and one for the ping: the first row takes
    // 11 and 12, the second 13 and 14. A late answer to one row therefore can't be taken for the
    // answer to another.
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json frame = c.frame;
        frame["id"] = ++id;
        client->send(frame.dump());
        const json reply = answerTo(id);
        // Fatal, unlike the checks on result and code: once the server stops answering, each later
        // row would only wait for its timeout.
        ASSERT_TRUE(reply.is_object()) << "no answer: the server is gone";
        EXPECT_EQ(reply.value("result", ""), c.result) << reply.dump();
        EXPECT_EQ(reply.value("resultCode", -1), c.code) << reply.dump();
        // The same connection answers the next request.
        client->send(json{{"message", "ping"}, {"id", ++id}}.dump());
        const json next = answerTo(id);
        ASSERT_TRUE(next.is_object()) << "the connection ended";
        EXPECT_EQ(next.value("message", ""), "pingResult");
    }
    // The server is still running here, so its sink may be adding a line at the same moment.
    std::lock_guard lock(logMutex);
    EXPECT_FALSE(log.empty()) << "each refusal is logged";
}

// A frame that is not JSON, or not an object, has no id to answer: nothing comes back, and the
// connection reads on.
TEST_F(HostileFramesTest, AFrameThatIsNoObjectIsLeftUnansweredAndTheConnectionGoesOn) {
    // These cover a list, a bare text, JSON cut short, a bare null, and an object that has no "id"
    // and carries a list where its message name belongs.
    const char* const frames[] = {"[1,2,3]", "\"text\"", "{\"message\":", "null",
                                  "{\"message\":\"backendMessage\",\"content\":{\"message\":[]}}"};
    int id = 100;
    for (const char* frame : frames) {
        SCOPED_TRACE(frame);
        client->send(frame);
        client->send(json{{"message", "ping"}, {"id", ++id}}.dump());
        const json next = answerTo(id);
        ASSERT_TRUE(next.is_object()) << "the connection ended";
        EXPECT_EQ(next.value("message", ""), "pingResult");
    }
}

// Nested past the limit, a frame is not parsed (no walk of it can run out of stack): its id gets
// no answer, and the connection reads on.
TEST_F(HostileFramesTest, AFrameNestedTooDeepIsLeftUnansweredAndTheConnectionGoesOn) {
    // The object plus 100 nested lists make 101 levels, past the 64 named in the log line below.
    // The rest of the frame is a valid ping, so its depth is what sets it apart from the next one.
    const std::string deep = R"({"message":"ping","id":7,"x":)" + std::string(100, '[') +
                             std::string(100, ']') + "}";
    client->send(deep);
    client->send(R"({"message":"ping","id":8})");
    // Reads a single frame without answerTo(), which would skip an answer to id 7. The first frame
    // to arrive must already be the one for id 8.
    const auto first = client->readWithin(10s);
    ASSERT_TRUE(first) << "the connection ended";
    EXPECT_EQ(head(*first).value("id", -1), 8) << *first;
    std::lock_guard lock(logMutex);
    ASSERT_FALSE(log.empty());
    // Compares the newest line, so this also relies on the ping that followed adding no line of
    // its own.
    EXPECT_EQ(log.back(), "frame: nested too deep (over 64 levels)");
}

}  // namespace
}  // namespace qm::testing
