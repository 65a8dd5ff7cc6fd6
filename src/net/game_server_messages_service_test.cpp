/*
 * Checks the control messages in both directions, from the exact frames sent to the record changes
 * and notifications that received frames cause. The fixture registers all three services on a test
 * connector, counts chosen notifications and makes 1001 the local user. Most tests are tables
 * whose rows start a fresh game or reset the counters, receive one frame and compare the outcome.
 * Random values of a battle's start are followed from the frame to the record and on to the battle
 * link. The last test covers the frame that seeks a game.
 */
#include "net/game_server_messages_service.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <regex>

#include "battle/rules/state/game_instance.h"
#include "core/user/user.h"
#include "net/net_game_fixture.h"
#include "net/ws_battle_server_link.h"
#include "battle/flow/timer_reset_notification.h"

namespace qm {
namespace {

using nlohmann::json;

class GameServerMessagesTest : public testing::NetGameTest {
  protected:
    void SetUp() override {
        // The base comes first, since it prepares what the services register on; TearDown runs the
        // other way round and calls the base last.
        NetGameTest::SetUp();
        GameServerMessagesService::init(connector);
        BattleService::init(connector);
        GameServerDisconnectedService::init(connector);
        watch(std::string(NotificationManager::REMOTE_BATTLE_STARTED_EVENT));
        watch(std::string(NotificationManager::REMOTE_TIMER_RESET_EVENT));
        watch(std::string(WSController::BATTLE_FINISHED_ABRUPTLY));
        // The current user is global state, so its old value is kept here and put back in
        // TearDown; otherwise later tests would run as user 1001.
        previousUser = User::currentUserId;
        User::currentUserId = 1001;
    }
    void TearDown() override {
        User::currentUserId = previousUser;
        NetGameTest::TearDown();
    }
    // A battle state whose challenger is user `challenger` and challenged user `challenged`.
    void storeBattle(std::int64_t challenger, std::int64_t challenged) {
        // Both sides get a user of their own, because the battle-state handler asks each side
        // whether it is the local player. With 1001 as the current user, the id given for a side
        // decides the answer.
        auto state = std::make_shared<GameInstance>();
        state->challenger = std::make_shared<GameUser>();
        state->challenger->user = std::make_shared<User>();
        state->challenger->user->id = challenger;
        state->challenged = std::make_shared<GameUser>();
        state->challenged->user = std::make_shared<User>();
        state->challenged->user->id = challenged;
        // Replaces the state of an earlier case, so a table can store a new pair of users in each
        // round.
        DataStore::session().UpdateOrAddData(state);
    }
    // The reply to the last game-server message sent.
    json replyToLast(const json& members) const {
        // The reply takes the id of the newest frame, which is how it finds the handlers of that
        // send. At least one frame must have been sent before, since back() on an empty list is
        // undefined.
        json reply{{"message", "gameServerMessageResult"}, {"id", sent().back().value("id", 0)}};
        for (const auto& [k, v] : members.items())
            reply[k] = v;
        return reply;
    }
    // A name that was not posted yet yields 0, because the map's operator[] adds a zero entry;
    // that is also why this method is not const.
    int posts(std::string_view name) { return postCount[std::string(name)]; }

    std::int64_t previousUser = -1;
};

TEST_F(GameServerMessagesTest, TheInnerMessagesTravelInTheGameServerEnvelope) {
    auto game = startGame();
    GameServerMessagesService::sendGameJoined();
    GameServerMessagesService::sendStartingCardsSelected(R"("c1", "c2")");
    GameServerMessagesService::getBattleState();
    GameServerMessagesService::sendAttackFinished();
    GameServerMessagesService::sendSelectionAppeared();
    // From here on the record counts as finished, so the two sends that follow leave no frame.
    // Seven calls thus give five frames.
    game->finished = true;
    GameServerMessagesService::sendAttackFinished();
    GameServerMessagesService::sendSelectionAppeared();
    const auto frames = texts();
    ASSERT_EQ(frames.size(), 5u);
    // The id is matched as digits because it is given out at sending. The rest is fixed text,
    // which shows that the inner frame is nested as an object and not as a quoted string.
    EXPECT_TRUE(std::regex_match(
        frames[0],
        std::regex(
            R"(\{"message":"gameServerMessage", "id":\d+, "content":\{"message":"gameJoined"\}\})")));
    // Comparing with a JSON array proves that the joined text was spliced in as a list; a quoted
    // string would not be equal.
    EXPECT_EQ(json::parse(frames[1])["content"],
              (json{{"message", "startingCardsSelected"}, {"cardIds", {"c1", "c2"}}}));
    const char* inner[] = {"gameJoined", "startingCardsSelected", "getBattleState",
                           "attackFinished", "selectionAppeared"};
    // The frames have to leave in the order of the calls, with each inner name in the same place
    // inside the envelope.
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(json::parse(frames[i])["content"]["message"], inner[i]);
}

TEST_F(GameServerMessagesTest, StartingCardMarksAreWrittenByTheJsonWriterWhateverTheIds) {
    startGame();
    // The lists cover the empty array, plain ids, the characters JSON has to escape (quote,
    // backslash, line break) and a letter outside ASCII.
    const std::vector<std::vector<std::string>> lists = {
        {}, {"c1", "c2"}, {"quo\"te", "back\\slash", "new\nline"}, {"caf\u00e9"}};
    for (const auto& ids : lists)
        GameServerMessagesService::sendStartingCardsSelected(ids);
    const auto frames = texts();
    ASSERT_EQ(frames.size(), lists.size());
    for (std::size_t i = 0; i < lists.size(); ++i) {
        // Parsing without exceptions gives a discarded value for broken text, so the assertion can
        // show the frame that failed.
        const json frame = json::parse(frames[i], nullptr, false);
        ASSERT_FALSE(frame.is_discarded()) << frames[i];
        EXPECT_EQ(frame["content"],
                  (json{{"message", "startingCardsSelected"}, {"cardIds", lists[i]}}));
    }
    // Ordinary ids give the same text as the joined form (but for the frame's id).
    GameServerMessagesService::sendStartingCardsSelected(R"("c1", "c2")");
    // The two sends have different ids, so that member is cut from both texts before they are
    // compared. What remains must match character for character, spacing included.
    const auto withoutId = [](const std::string& text) {
        return std::regex_replace(text, std::regex(R"("id":\d+)"), "");
    };
    // `frames` was taken before the last send, so index 1 is still the {"c1", "c2"} list, while a
    // new call of texts() ends with the joined form.
    EXPECT_EQ(withoutId(texts().back()), withoutId(frames[1]));
}

TEST_F(GameServerMessagesTest, TheJoinedReplyAndTheNotInAGameErrorChangeTheRecordWithoutAPopup) {
    struct Case {
        const char* name;
        json reply;
        bool joined;
        bool cancelledAndRemoved;
    };
    // The resultCode picks the outcome: 17 removes the game, 1 leaves it alone. Among successful
    // replies it is the inner message that counts, and getBattleState has no effect on the record.
    const Case cases[] = {
        {.name = "the gameJoined reply marks the record joined",
         .reply = {{"result", "OK"}, {"content", {{"message", "gameJoined"}}}},
         .joined = true,
         .cancelledAndRemoved = false},
        {.name = "another inner reply changes nothing",
         .reply = {{"result", "OK"}, {"content", {{"message", "getBattleState"}}}},
         .joined = false,
         .cancelledAndRemoved = false},
        {.name = "error 17 cancels and removes the game",
         .reply = {{"result", "PlayerNotInAGame"}, {"resultCode", 17}},
         .joined = false,
         .cancelledAndRemoved = true},
        {.name = "another error changes nothing",
         .reply = {{"result", "InternalError"}, {"resultCode", 1}},
         .joined = false,
         .cancelledAndRemoved = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new record, since error 17 takes the game away and the joined flag
        // would carry over from the first case.
        auto game = startGame();
        // The send has to come before the reply, which copies its id.
        GameServerMessagesService::sendGameJoined();
        receive(replyToLast(c.reply));
        EXPECT_EQ(game->joined, c.joined);
        EXPECT_EQ(game->cancelled, c.cancelledAndRemoved);
        // The game is held in two places, the session's record and the controller, and a removal
        // has to clear both. The local pointer keeps the flags readable after that.
        EXPECT_EQ(WSGame::current() == nullptr, c.cancelledAndRemoved);
        EXPECT_EQ(controller.game == nullptr, c.cancelledAndRemoved);
        // The error handler answers false for every code, so even the unrelated error 1 must not
        // open a popup.
        EXPECT_TRUE(popups.empty());
    }
}

TEST_F(GameServerMessagesTest, PushesFromTheGameServerAreReadOrLoggedWithTheirText) {
    struct Case {
        const char* name;
        json frame;
        const char* logged;
    };
    // Content can fail at different steps, and the texts tell them apart: in a push, absent
    // content is treated as {} and lacks its 'message', while 5 counts as no content. In a reply,
    // absent content is reported as such right away.
    const Case cases[] = {
        {.name = "an inner gameJoined is not a push",
         .frame = {{"message", "clientsInGameMessage"}, {"content", {{"message", "gameJoined"}}}},
         .logged = "Received clientsInGameMessage with unsupported message gameJoined"},
        {.name = "a frame without content counts as empty",
         .frame = {{"message", "clientsInGameMessage"}},
         .logged = "Received clientsInGameMessage content without 'message'"},
        {.name = "content that is no object",
         .frame = {{"message", "clientsInGameMessage"}, {"content", 5}},
         .logged = "Received clientsInGameMessage without content"},
        {.name = "a reply without content",
         .frame = {{"message", "gameServerMessageResult"}, {"result", "OK"}},
         .logged = "Received gameServerMessage without content"},
        {.name = "a reply whose content has no message",
         .frame = {{"message", "gameServerMessageResult"},
                   {"result", "OK"},
                   {"content", json::object()}},
         .logged = "Received gameServerMessage content without 'message'"},
    };
    startGame();
    // The two reply cases carry no id of their own; they arrive after this one message was sent
    // and are expected to reach its reply handler.
    GameServerMessagesService::sendGameJoined();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that a line logged by an earlier frame cannot satisfy the
        // check.
        log.clear();
        receive(c.frame);
        EXPECT_TRUE(log.contains(c.logged));
    }
}

TEST_F(GameServerMessagesTest, ATimerResetNamesItsUserOrMinusOne) {
    startGame();
    struct Case {
        const char* name;
        json content;
        int posts;
        std::int64_t user;
        bool conjure;
    };
    // 5000000000 does not fit into 32 bits, so that case fails if the user id is narrowed on its
    // way. Where no post is expected, the user and kind in the row are not looked at.
    const Case cases[] = {
        {.name = "without timerUserId the user is -1",
         .content = {{"message", "timerReset"},
                     {"timerEnd", "20261228060000000"},
                     {"timerDuration", 60}},
         .posts = 1,
         .user = -1,
         .conjure = false},
        {.name = "a 64-bit user and the conjure kind",
         .content = {{"message", "timerReset"},
                     {"timerEnd", "20261228060000000"},
                     {"timerDuration", 20},
                     {"timerUserId", 5000000000LL},
                     {"timerType", "TIMER_TYPE_CONJURE"}},
         .posts = 1,
         .user = 5000000000LL,
         .conjure = true},
        {.name = "an empty end posts nothing",
         .content = {{"message", "timerReset"}, {"timerEnd", ""}},
         .posts = 0,
         .user = 0,
         .conjure = false},
        {.name = "an end that is no date posts nothing",
         .content = {{"message", "timerReset"}, {"timerEnd", "tomorrow"}, {"timerDuration", 20}},
         .posts = 0,
         .user = 0,
         .conjure = false},
        {.name = "a duration that is text leaves the end alone",
         .content = {{"message", "timerReset"},
                     {"timerEnd", "20261228060000000"},
                     {"timerDuration", "20"},
                     {"timerUserId", 3}},
         .posts = 1,
         .user = 3,
         .conjure = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        postCount.clear();
        // The timer data travels as the content of a push, so the split by inner message is passed
        // through as well.
        receive({{"message", "clientsInGameMessage"}, {"content", c.content}});
        ASSERT_EQ(posts(NotificationManager::REMOTE_TIMER_RESET_EVENT), c.posts);
        // Without a post there is no new notice, and lastArgument could still hold the one from an
        // earlier case.
        if (!c.posts)
            continue;
        // The cast throws if the event carries another type, so it also fixes what observers are
        // given. The end and the duration of the notice are not compared here.
        const auto& notice = std::any_cast<const TimerResetNotification&>(
            lastArgument[std::string(NotificationManager::REMOTE_TIMER_RESET_EVENT)]);
        EXPECT_EQ(notice.userId, c.user);
        EXPECT_EQ(notice.IsConjureTimer(), c.conjure);
    }
}

TEST_F(GameServerMessagesTest, TheBattleStateCountsOnlyTheLocalSidesJoinAndStartsOnce) {
    struct Case {
        const char* name;
        std::int64_t challenger, challenged;
        json state;
        bool joined, started;
    };
    // The local user is 1001 throughout. The first two cases send the same state and differ only
    // in the side that user is on, so the first marks the record joined and the second does not.
    const Case cases[] = {
        {.name = "the challenged side joined and the local player is challenged",
         .challenger = 2,
         .challenged = 1001,
         .state = {{"challengedJoined", true}},
         .joined = true,
         .started = false},
        {.name = "the challenged side joined but the local player is the challenger",
         .challenger = 1001,
         .challenged = 2,
         .state = {{"challengedJoined", true}},
         .joined = false,
         .started = false},
        {.name = "the challenger joined and started",
         .challenger = 1001,
         .challenged = 2,
         .state = {{"challengerJoined", true}, {"battleStarted", true}},
         .joined = true,
         .started = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        postCount.clear();
        auto game = startGame();
        storeBattle(c.challenger, c.challenged);
        json content = c.state;
        // The inner name is added here once for all rows; without it the push would be logged and
        // the state never read.
        content["message"] = "getBattleStateResult";
        receive({{"message", "clientsInGameMessage"}, {"content", content}});
        EXPECT_EQ(game->joined, c.joined);
        EXPECT_EQ(game->started, c.started);
        // The start event has to follow battleStarted alone: a join by itself posts nothing.
        EXPECT_EQ(posts(NotificationManager::REMOTE_BATTLE_STARTED_EVENT), c.started ? 1 : 0);
    }
}

TEST_F(GameServerMessagesTest, ASecondBattleStartedPushChangesNothing) {
    auto game = startGame();
    receive({{"message", "battleStarted"}, {"result", "OK"}});
    // The second push finds the started flag set, so it ends before the post and the count stays
    // at 1.
    receive({{"message", "battleStarted"}, {"result", "OK"}});
    EXPECT_TRUE(game->started);
    EXPECT_EQ(posts(NotificationManager::REMOTE_BATTLE_STARTED_EVENT), 1);
}

// The random values a battle's start drew on the server come with the start, in the keys a
// result carries them in, and are on the record before the start is told of: the battle
// replays them from its first step.
TEST_F(GameServerMessagesTest, TheStartsRandomValuesAreOnTheRecordBeforeTheStartIsTold) {
    using Ints = std::vector<std::int32_t>;
    using Doubles = std::vector<double>;
    using Ids = std::vector<std::string>;
    // A list left at nullopt is expected to be unset on the record, which is not the same as an
    // empty list. Rows therefore name only what their frame brings.
    struct Case {
        const char* name;
        json frame;
        std::optional<Ints> ints = std::nullopt;
        std::optional<Doubles> doubles = std::nullopt;
        std::optional<Ids> uuids = std::nullopt;
        bool error = false;
    };
    // Here the values sit inside the content beside the state's own members, whereas the start
    // push carries them at the top level of the frame.
    const json state{{"message", "getBattleStateResult"},
                     {"challengerJoined", true},
                     {"battleStarted", true},
                     {"rngInt", {4, 0}}};
    const Case cases[] = {
        {.name = "the start push with all three lists",
         .frame = {{"message", "battleStarted"},
                   {"result", "OK"},
                   {"rngInt", {18, 0, 7}},
                   {"rngDouble", {0.25}},
                   {"uuids", {"41", "42"}}},
         .ints = Ints{18, 0, 7},
         .doubles = Doubles{0.25},
         .uuids = Ids{"41", "42"}},
        {.name = "a start that drew nothing",
         .frame = {{"message", "battleStarted"}, {"result", "OK"}}},
        {.name = "the start told by a battle state answer",
         .frame = {{"message", "clientsInGameMessage"}, {"content", state}},
         .ints = Ints{4, 0}},
        {.name = "a list that is not an array starts without values",
         .frame = {{"message", "battleStarted"}, {"result", "OK"}, {"rngInt", "[1,2]"}},
         .error = true},
        {.name = "an integer list holding a text starts without values",
         .frame = {{"message", "battleStarted"}, {"result", "OK"}, {"rngInt", {1, "x"}}},
         .error = true},
    };
    // The record holds its lists by pointer. Turning them into optionals compares the values
    // instead of the addresses, and an unset pointer becomes nullopt.
    const auto listOf = [](const auto& list) {
        using Value = std::optional<typename std::decay_t<decltype(list)>::element_type>;
        return list ? Value(*list) : Value();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The values are kept only while the record is not started, so a game reused from the case
        // before would ignore the new frame.
        auto game = startGame();
        storeBattle(1001, 2);
        // What the record holds when the start is told of.
        std::optional<Ints> intsAtStart;
        bool told = false;
        // The values are copied at the moment of the event. Looking at the record after receive
        // would not reveal values that were stored too late.
        NotificationCallback onStarted([&](const std::any&) {
            told = true;
            intsAtStart = listOf(game->startDraws.rngInt);
        });
        NotificationManager::Instance()->addObserver(NotificationManager::REMOTE_BATTLE_STARTED_EVENT,
                                                     onStarted);
        receive(c.frame);
        // The callback refers to variables of this round of the loop, so it has to be removed
        // before they go out of scope.
        NotificationManager::Instance()->removeObserver(
            NotificationManager::REMOTE_BATTLE_STARTED_EVENT, onStarted);
        // Needed beside the comparison below: if the event never came, intsAtStart would stay
        // unset and the cases expecting no integers would still pass.
        EXPECT_TRUE(told);
        EXPECT_TRUE(game->started);
        EXPECT_EQ(intsAtStart, c.ints);
        EXPECT_EQ(listOf(game->startDraws.rngDouble), c.doubles);
        EXPECT_EQ(listOf(game->startDraws.uuids), c.uuids);
        // Bad lists are logged but do not hold up the battle: told and started are expected to be
        // true in these cases too, with all three lists unset.
        EXPECT_EQ(log.contains("The battle's start values were not read"), c.error);
    }
}

TEST_F(GameServerMessagesTest, ASecondStartKeepsTheFirstsValues) {
    auto game = startGame();
    receive({{"message", "battleStarted"}, {"result", "OK"}, {"rngInt", {3, 1}}});
    // The flag set by the first start makes the second frame's {9} go unread, so {3, 1} stays.
    receive({{"message", "battleStarted"}, {"result", "OK"}, {"rngInt", {9}}});
    ASSERT_TRUE(game->startDraws.rngInt);
    EXPECT_EQ(*game->startDraws.rngInt, (std::vector<std::int32_t>{3, 1}));
}

// The battle's start consumes what it is given: each battle link hands out lists of its own.
TEST_F(GameServerMessagesTest, TheLinkHandsTheStartsValuesAsCopies) {
    auto game = startGame();
    receive({{"message", "battleStarted"}, {"result", "OK"}, {"rngInt", {5, 6}}, {"uuids", {"9"}}});
    const WSBattleServerLink link(game);
    RngLists first = link.remoteStartDraws();
    ASSERT_TRUE(first.rngInt && first.uuids);
    EXPECT_FALSE(first.rngDouble) << "a list the start did not send stays unset";
    // Emptying the first lists plays the part of a battle that consumes them. If the link gave out
    // the record's own lists, the second request would find them empty.
    first.rngInt->clear();
    first.uuids->clear();
    const RngLists second = link.remoteStartDraws();
    ASSERT_TRUE(second.rngInt && second.uuids);
    EXPECT_EQ(*second.rngInt, (std::vector<std::int32_t>{5, 6}));
    EXPECT_EQ(*second.uuids, (std::vector<std::string>{"9"}));
    // A link without a game answers with unset lists, so the caller needs no check of its own
    // before asking.
    EXPECT_FALSE(WSBattleServerLink(nullptr).remoteStartDraws().rngInt) << "no remote game";
}

TEST_F(GameServerMessagesTest, ACancelledBattleIsFlaggedAndRemoved) {
    // Kept in a local pointer so that the cancelled flag can still be read once session and
    // controller have let the record go.
    auto game = startGame();
    receive({{"message", "battleCancelled"}, {"result", "OK"}});
    EXPECT_TRUE(game->cancelled);
    EXPECT_EQ(WSGame::current(), nullptr);
    EXPECT_FALSE(controller.isInGame());
}

TEST_F(GameServerMessagesTest, LosingTheGameServerEndsOnlyAGameStillRunning) {
    // The same loss is played twice. While the game runs it must be announced as an abrupt end;
    // after gameFinished the result is already known and no such event may follow.
    for (const bool finishedFirst : {false, true}) {
        SCOPED_TRACE(finishedFirst ? "after gameFinished" : "while running");
        // The counter is shared by both rounds, so the post of the first would otherwise be
        // counted in the second.
        postCount.clear();
        startGame();
        if (finishedFirst)
            receive({{"message", "gameFinished"}, {"result", "OK"}, {"content", "{}"}});
        receive({{"message", "gameServerDisconnected"}, {"result", "OK"}});
        // The service itself posts only that the server was lost; the abrupt end counted here is a
        // reaction to that event, so this covers the chain and not just the handler.
        EXPECT_EQ(posts(WSController::BATTLE_FINISHED_ABRUPTLY), finishedFirst ? 0 : 1);
    }
}

TEST_F(GameServerMessagesTest, TheBattleStartedFrameOfALocalBattle) {
    // No game is started first: this frame needs a controller but no game record, unlike the
    // messages for a finished attack or a selection.
    BattleService::sendBattleStarted(
        {{"message", "battleStarted"}, {"gameId", "g-7"}, {"battleId", 7}});
    ASSERT_EQ(texts().size(), 1u);
    // The exact text shows the quoted gameId, the plain number for battleId and the lack of a
    // request id.
    EXPECT_EQ(texts()[0], R"({"message":"battleStarted", "gameId":"g-7", "battleId":7})");
}

TEST(WSSeek, TheSeekFrameCarriesTheLeaderboardOnlyWhenGiven) {
    auto deck = std::make_shared<UserDeck>();
    deck->idString = "d1";
    // An empty leaderboard leaves the member out altogether instead of sending an empty string.
    // When given, it stands before seekData, and the deck goes by its idString in both cases.
    EXPECT_EQ(WSSeek(deck, "").getJsonBuilder().build(),
              R"({"message":"seekGame", "seekData":{"deckId":"d1"}})");
    EXPECT_EQ(WSSeek(deck, "versus").getJsonBuilder().build(),
              R"({"message":"seekGame", "leaderboardId":"versus", "seekData":{"deckId":"d1"}})");
}

}  // namespace
}  // namespace qm
