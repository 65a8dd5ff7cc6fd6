/*
 * Drives the search for a versus opponent through a test socket: a test starts or refuses a
 * search, reads the frames written, feeds in server frames, and checks the search flag, the wait
 * estimate, the log and the two notifications that report a failed or cancelled search. The
 * fixture creates the manager through the session hook and records what the observers receive. A
 * reply must carry the id of its request, so a test flushes the outgoing frames first and then
 * answers with the id that leaves; pushes such as postSeekResult go in without one.
 */
#include "modes/versus/seek_manager.h"

#include <gtest/gtest.h>

#include <regex>

#include "core/content/record_json.h"
#include "core/services/notification_manager.h"
#include "core/text/text_manager.h"
#include "core/user/user_deck.h"
#include "modes/modes_test_fixture.h"
#include "net/login_manager.h"
#include "net/ws_controller.h"

namespace qm {
namespace {

// A deck of `cards` copies of one ally.
std::shared_ptr<UserDeck> deckOf(int cards, const std::string& id = "d1") {
    // The deck has one card entry whose amount is the whole count, so the size that the manager
    // checks comes from the amounts and not from the number of entries.
    return std::make_shared<UserDeck>(fromJsonText<UserDeck>(
        R"({"idString": ")" + id + R"(", "championId": "c1", "cards": [{"id": "a1", "amount": )" +
        std::to_string(cards) + "}]}"));
}

// Keeps the manager under test, the id of its last search and the notifications seen. Tests that
// set the manager up again must also read the pointer again.
class SeekManagerTest : public testing::ModesSocketTest {
  protected:
    void SetUp() override {
        ModesSocketTest::SetUp();
        loadTexts({{"service_error_code_5", "The field is not valid"}});
        // As the session does when its object is created.
        SessionHooks::current().setupSeekManager(connector);
        manager = SeekManager::Instance();
        ASSERT_NE(manager, nullptr);
        // The order of the names matters: TearDown removes callbacks[0] as the failure observer
        // and callbacks[1] as the cancel observer.
        for (const char* name : {"WS_SEEK_GAME_FAILED", "WS_SEEK_GAME_CANCELED"}) {
            // The name is copied into the lambda as a string, because the loop variable is gone by
            // the time a notification arrives.
            callbacks.emplace_back([this, name = std::string(name)](const std::any& argument) {
                events.push_back(name);
                lastArgument = argument;
            });
            NotificationManager::Instance()->addObserver(name, callbacks.back());
        }
    }
    void TearDown() override {
        // The observers capture this fixture, so they are removed before it goes away; otherwise a
        // later post would reach a dead object.
        NotificationManager::Instance()->removeObserver("WS_SEEK_GAME_FAILED", callbacks[0]);
        NotificationManager::Instance()->removeObserver("WS_SEEK_GAME_CANCELED", callbacks[1]);
        ModesSocketTest::TearDown();
    }
    // The frames written since the last call, their ids shown as N.
    std::vector<std::string> written() {
        std::vector<std::string> out;
        // Ids change with the number of requests sent, so "id":12 is turned into "id":N and frames
        // can be compared as whole strings. The pattern needs bare digits after the key, which
        // leaves "deckId":"d1" as it is.
        for (const auto& text : flush())
            out.push_back(std::regex_replace(text, std::regex(R"("id":\d+)"), R"("id":N)"));
        return out;
    }
    void seek() {
        ASSERT_TRUE(manager->seekGame(deckOf(24), "versus"));
        // The comma makes flush() run first; only then does lastId hold the id of the seekGame
        // frame just started.
        seekId = (flush(), lastId);
    }
    // The name and id are set after the copy, so they win over equal keys in the given fields.
    void reply(int id, const std::string& name, const nlohmann::json& fields) {
        nlohmann::json frame = fields;
        frame["message"] = name;
        frame["id"] = id;
        receive(frame);
    }

    SeekManager* manager = nullptr;
    int seekId = -1;
    std::vector<std::string> events;
    // The stored type depends on the event: a string for WS_SEEK_GAME_FAILED, the reply's JSON for
    // WS_SEEK_GAME_CANCELED. An any_cast to the other type throws.
    std::any lastArgument;
    std::vector<NotificationCallback> callbacks;
};

TEST_F(SeekManagerTest, TheSearchFrameNamesTheLeaderboardOnlyWhenGiven) {
    struct Case {
        const char* name;
        const char* leaderboard;
        std::optional<std::string> configId;
        const char* frame;
    };
    for (const Case& c :
         {Case{.name = "versus", .leaderboard = "versus", .configId = std::nullopt,
               .frame = R"({"message":"seekGame", "id":N, "leaderboardId":"versus", "seekData":{"deckId":"d1"}})"},
          Case{.name = "no leaderboard", .leaderboard = "", .configId = std::nullopt,
               .frame = R"({"message":"seekGame", "id":N, "seekData":{"deckId":"d1"}})"},
          Case{.name = "a console configuration", .leaderboard = "versus", .configId = "7",
               .frame = R"({"message":"seekGame", "id":N, "leaderboardId":"versus", "seekData":{"deckId":"d1", "configId":"7"}})"}}) {
        SCOPED_TRACE(c.name);
        // Each row sets up the session again, because the search left running by the row before
        // would make seekGame return false.
        SeekManager::setupForSession(connector);
        manager = SeekManager::Instance();
        // The hook is replaced after the manager is set up and still counts, so the configuration
        // is read when a search starts. The id is copied into the lambda, which therefore does not
        // depend on the row.
        SessionHooks::current().configId = [id = c.configId] { return id; };
        EXPECT_TRUE(manager->seekGame(deckOf(24), c.leaderboard));
        EXPECT_EQ(written(), std::vector<std::string>{c.frame});
        EXPECT_TRUE(manager->isSeekingGame());
    }
}

TEST_F(SeekManagerTest, RefusedSearchesSendNothing) {
    struct Case {
        const char* name;
        std::shared_ptr<UserDeck> deck;
        const char* error;  // nullptr: nothing logged
    };
    // The rows stand on both sides of the accepted size: 24 cards pass elsewhere in these tests,
    // 23 and 25 do not.
    for (const Case& c : {Case{.name = "no deck", .deck = nullptr, .error = "Received null deck"},
                          Case{.name = "23 cards", .deck = deckOf(23), .error = "The deck is not complete"},
                          Case{.name = "25 cards", .deck = deckOf(25), .error = "The deck is not complete"}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        EXPECT_FALSE(manager->seekGame(c.deck, "versus"));
        EXPECT_TRUE(written().empty());
        EXPECT_TRUE(logged(c.error));
        EXPECT_FALSE(manager->isSeekingGame());
    }
    // seek() flushes its own frame, so the empty list below speaks for the second attempt alone.
    // That attempt uses a full deck and must leave the log empty, unlike the refusals above.
    seek();
    log.clear();
    EXPECT_FALSE(manager->seekGame(deckOf(24, "d2"), "versus")) << "one runs already";
    EXPECT_TRUE(written().empty());
    EXPECT_EQ(log.size(), 0u);
}

TEST_F(SeekManagerTest, TheWaitEstimateFollowsThePushesAndOutlivesTheSearch) {
    // The estimate is read through a static call and outlives a search, so the manager is dropped
    // and created again to get back to the -1 of a fresh start. From there the values run -1, 0 at
    // the search, 90 by push, 90 after the cancel, and 30 by a push without a search.
    SeekManager::unload();
    SessionHooks::current().setupSeekManager(connector);
    manager = SeekManager::Instance();
    EXPECT_EQ(SeekManager::secondsWaitTime(), -1) << "before the first search";
    seek();
    EXPECT_EQ(SeekManager::secondsWaitTime(), 0);
    receive({{"message", "postSeekResult"}, {"secondsWait", 90}});
    EXPECT_EQ(SeekManager::secondsWaitTime(), 90);
    manager->cancelSeek();
    // Writes the cancel frame out so that lastId is the cancel's id and no longer the search's.
    flush();
    reply(lastId, "cancelSeekResult", {{"result", "OK"}, {"resultCode", 0}});
    EXPECT_FALSE(manager->isSeekingGame());
    EXPECT_EQ(SeekManager::secondsWaitTime(), 90) << "kept after the search";
    receive({{"message", "postSeekResult"}, {"secondsWait", 30}});
    EXPECT_EQ(SeekManager::secondsWaitTime(), 30) << "taken without a search too";
}

TEST_F(SeekManagerTest, AnUnreadableEstimateKeepsTheLastOne) {
    seek();
    // A value other than 0 comes first, so that keeping the last estimate can be told from
    // resetting it.
    receive({{"message", "postSeekResult"}, {"secondsWait", 12}});
    // The field is missing, a string, a fraction, and twice too large for a 32-bit int. The last
    // number is 2^64 - 5, which would turn into -5 if it were simply narrowed to a signed type.
    for (const nlohmann::json& push :
         {nlohmann::json{{"message", "postSeekResult"}},
          nlohmann::json{{"message", "postSeekResult"}, {"secondsWait", "90"}},
          nlohmann::json{{"message", "postSeekResult"}, {"secondsWait", 1.5}},
          nlohmann::json{{"message", "postSeekResult"}, {"secondsWait", 1LL << 40}},
          nlohmann::json{{"message", "postSeekResult"}, {"secondsWait", std::uint64_t{18446744073709551611u}}}}) {
        SCOPED_TRACE(push.dump());
        log.clear();
        receive(push);
        EXPECT_EQ(SeekManager::secondsWaitTime(), 12);
        EXPECT_TRUE(logged("No seconds wait parameter on postSeekResult"));
    }
    EXPECT_TRUE(manager->isSeekingGame());
}

TEST_F(SeekManagerTest, ServerErrorsAboveZeroEndTheSearchWithTheirText) {
    struct Case {
        const char* name;
        int code;
        bool ends;
        const char* text;  // of WS_SEEK_GAME_FAILED
    };
    // Only codes above zero end the search. Code 5 has a text loaded in SetUp, while 10000 has
    // none and falls back to "Error 10000". Codes 0 and -2 leave the search running and go to the
    // global error handler instead.
    for (const Case c :
         {Case{.name = "code 0", .code = 0, .ends = false, .text = ""},
          Case{.name = "a negative code", .code = -2, .ends = false, .text = ""},
          Case{.name = "a server code", .code = 5, .ends = true, .text = "The field is not valid"},
          Case{.name = "the time-out", .code = 10000, .ends = true, .text = "Error 10000"}}) {
        SCOPED_TRACE(c.name);
        // The rows with codes 0 and -2 leave a search running, so every row needs a new session
        // before seek() can succeed.
        SeekManager::setupForSession(connector);
        manager = SeekManager::Instance();
        events.clear();
        globalErrors.clear();
        seek();
        reply(seekId, "seekGameResult", {{"result", "ERROR"}, {"resultCode", c.code}});
        EXPECT_EQ(manager->isSeekingGame(), !c.ends);
        EXPECT_EQ(globalErrors.size(), c.ends ? 0u : 1u) << "no global popup for a failed search";
        if (c.ends) {
            ASSERT_EQ(events, std::vector<std::string>{"WS_SEEK_GAME_FAILED"});
            EXPECT_EQ(std::any_cast<std::string>(lastArgument), c.text);
            EXPECT_EQ(std::any_cast<std::string>(lastArgument), TextManager::getErrorText(c.code));
        } else {
            EXPECT_TRUE(events.empty());
        }
    }
}

TEST_F(SeekManagerTest, ACancelTheServerDeclinesKeepsTheSearch) {
    manager->cancelSeek();
    EXPECT_TRUE(written().empty()) << "no search, no frame";
    seek();
    manager->cancelSeek();
    EXPECT_EQ(written(), std::vector<std::string>{R"({"message":"cancelSeek", "id":N})"});
    // The result says OK, yet the code 1 keeps the search: the decision rests on resultCode, not
    // on the result text.
    reply(lastId, "cancelSeekResult", {{"result", "OK"}, {"resultCode", 1}});
    EXPECT_TRUE(manager->isSeekingGame());
    EXPECT_TRUE(events.empty());

    log.clear();
    manager->cancelSeek();
    flush();
    // A missing code must not be read as 0, since 0 is the value that confirms the cancel and ends
    // the search.
    reply(lastId, "cancelSeekResult", {{"result", "OK"}});
    EXPECT_TRUE(manager->isSeekingGame()) << "a reply without a code changes nothing";
    EXPECT_TRUE(logged("cancelSeekResult without a resultCode"));
    EXPECT_TRUE(events.empty());

    manager->cancelSeek();
    flush();
    reply(lastId, "cancelSeekResult", {{"result", "OK"}, {"resultCode", 0}});
    EXPECT_FALSE(manager->isSeekingGame());
    ASSERT_EQ(events, std::vector<std::string>{"WS_SEEK_GAME_CANCELED"});
    // The default of -1 makes the check fail if the notification's payload lacks the code, so a
    // pass means that the reply itself was handed on.
    EXPECT_EQ(std::any_cast<nlohmann::json>(lastArgument).value("resultCode", -1), 0);
}

TEST_F(SeekManagerTest, AGameStartingEndsTheSearchSilently) {
    seek();
    // The battle being found is the search's success, so the flag is cleared without a failure or
    // cancel event.
    NotificationManager::post(WSController::WS_GAME_STARTING);
    EXPECT_FALSE(manager->isSeekingGame());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(manager->seekGame(deckOf(24), "versus")) << "a new search may start";
}

TEST_F(SeekManagerTest, ASignOutEndsTheSearchLoudlyUnlessItResetsTheGame) {
    struct Case {
        const char* name;
        SignOutNotification notification;
        bool seeking;
        std::vector<std::string> events;
    };
    // The first two rows both have a search running and differ in the notification's flag: false
    // reports the failure with the sign-out reason, true ends the search without an event. The
    // third shows that nothing is reported when no search ran.
    for (const Case& c : {
             Case{.name = "the connection closed", .notification = {"Connection closed", false}, .seeking = true,
                  .events = {"WS_SEEK_GAME_FAILED"}},
             Case{.name = "taken over", .notification = {"Logged in elsewhere", true}, .seeking = true, .events = {}},
             Case{.name = "no search", .notification = {"Connection closed", false}, .seeking = false, .events = {}},
         }) {
        SCOPED_TRACE(c.name);
        events.clear();
        // No new session is needed between rows, because each sign-out leaves the manager without
        // a search and the next seek() is accepted.
        if (c.seeking)
            seek();
        NotificationManager::post(LoginManager::WS_SIGN_OUT, c.notification);
        EXPECT_FALSE(manager->isSeekingGame());
        EXPECT_EQ(events, c.events);
        if (!c.events.empty()) {
            EXPECT_EQ(std::any_cast<std::string>(lastArgument), c.notification.reason);
        }
    }
}

}  // namespace
}  // namespace qm
