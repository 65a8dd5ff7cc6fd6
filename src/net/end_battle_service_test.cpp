/*
 * Drives the services that report a finished battle and checks what they do with the answer. The
 * usual path is a send through the fixture, a reply addressed to that request, then checks on the
 * callback results, the session's stored record and the log of manager calls. The hooks, the call
 * log, the data store and the battle bridge are reached through static calls, so whatever one step
 * leaves there is visible to the next and has to be cleared by hand.
 */
#include "net/end_battle_service.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "battle/rules/state/game_over_notification.h"
#include "core/content/record_mapping.h"
#include "core/content/user_progress.h"
#include "core/user/user_services.h"
#include "net/battle_bridge.h"
#include "net/net_game_fixture.h"

namespace qm {
namespace {

using nlohmann::json;

// Builds new objects on every call, so two lists never share a quest or an objective. The quest
// difference test needs this: changing one list in place must not change the other.
std::shared_ptr<JsonList<UserQuest>> questsAt(int progress) {
    auto quest = std::make_shared<UserQuest>();
    quest->idString = "uq1";
    quest->questId = "win_three";
    auto objective = std::make_shared<UserQuestObjective>();
    objective->id = "1";
    objective->progress = progress;
    quest->objectives.push_back(objective);
    auto list = std::make_shared<JsonList<UserQuest>>();
    list->push_back(quest);
    return list;
}

class EndBattleServiceTest : public testing::NetGameTest {
  protected:
    // The base fixture comes up first and goes down last, so the hooks and the call log are reset
    // while it is in place. Resetting them on both sides keeps a test independent of what ran
    // before it.
    void SetUp() override {
        NetGameTest::SetUp();
        EndBattleHooks::restoreDefaults();
        ManagerCallLog::clear();
    }
    void TearDown() override {
        EndBattleHooks::restoreDefaults();
        ManagerCallLog::clear();
        NetGameTest::TearDown();
    }
    // Takes the service as a temporary, which is gone by the time the test calls reply, so
    // handling the answer must not need the service object. The arguments are, in order, the
    // challenger's and the challenged side's hit points (12 and 0), the winner 1001, the turn 14,
    // a second 1001 that the expected request text does not show, the battle 7, the game g-7 and
    // the body.
    void send(EndBattleBaseService&& service) {
        service.sendEndGameMessage(
            EndBattleParameters("12", "0", "1001", "14", "1001", "7", "g-7", "{}"),
            [this](std::shared_ptr<GameOverNotification> n) { results.push_back(std::move(n)); },
            nullptr);
    }
    // The backend's answer to the last request, its content given as JSON.
    void reply(const json& content) {
        // Only the latest request can be answered, and there must be one, because back() on an
        // empty list is undefined.
        const auto request = sent().back();
        // The content travels as JSON text inside the JSON message, so an object is dumped first.
        // A string goes through unchanged, which is how a case delivers content that cannot be
        // parsed.
        receive({{"message", "backendMessageResult"},
                 {"id", request.value("id", 0)},
                 {"result", "OK"},
                 {"resultCode", 0},
                 {"content", content.is_string() ? content : json(content.dump())}});
    }
    // The answering name has to fit the service that asked: the default goes with
    // EndBattleGetResultService, while the tests of EndBattleCoreService pass "EndGameResult".
    static json resultContent(const json& gameOver, const json& battleInfo = json::object(),
                              const char* answering = "GetBattleResultResult") {
        return {
            {"message", answering}, {"gameOverNotification", gameOver}, {"battleInfo", battleInfo}};
    }

    // Filled by the callback given in send and not emptied there, so a test that loops over cases
    // clears it itself.
    std::vector<std::shared_ptr<GameOverNotification>> results;
};

// Compares the raw text, since parsing into nlohmann::json sorts the keys and would hide a changed
// order. regex_match must cover the whole frame, so an extra field fails too; only the id is left
// open.
TEST_F(EndBattleServiceTest, TheRequestNamesItsServiceAndKeepsTheFieldOrder) {
    send(EndBattleGetResultService());
    send(EndBattleCoreService());
    const auto frames = texts();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_TRUE(std::regex_match(
        frames[0],
        std::regex(
            R"(\{"message":"backendMessage", "id":\d+, "content":\{"message":"GetBattleResult", "battleId":7, "gameId":"g-7", "challengerHp":12, "challengedHp":0, "winner":1001, "turn":14, "body":\{\}\}\})")))
        << frames[0];
    EXPECT_EQ(json::parse(frames[1])["content"]["message"], "EndGame");
}

// No reply is delivered in this test, so null callbacks are enough.
TEST_F(EndBattleServiceTest, TheBodyTravelsAsJsonAndOddNumbersAsNull) {
    struct Case {
        const char* name;
        std::string body;
        std::string winner;
        json sentBody;
        json sentWinner;
    };
    // A field that cannot be read does not stop the request. "{cardEvents" does not parse and goes
    // out as an empty object; "1001x" starts with digits but goes out as null, not as 1001.
    const Case cases[] = {
        {.name = "a local battle's quest events",
         .body = R"({"cardEvents":[{"id":"a1","played":2}]})",
         .winner = "1001",
         .sentBody = {{"cardEvents", {{{"id", "a1"}, {"played", 2}}}}},
         .sentWinner = 1001},
        {.name = "a body that is no JSON is sent empty",
         .body = "{cardEvents",
         .winner = "1001",
         .sentBody = json::object(),
         .sentWinner = 1001},
        {.name = "a winner that is no number is sent as null",
         .body = "{}",
         .winner = "1001x",
         .sentBody = json::object(),
         .sentWinner = nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the second case would count two requests and read the first case's content
        // at index 0.
        connector.clearMessageQueue();
        EndBattleCoreService().sendEndGameMessage(
            EndBattleParameters("30", "0", c.winner, "9", "1001", "3", "g-3", c.body), nullptr,
            nullptr);
        ASSERT_EQ(sent().size(), 1u);
        const json content = sent()[0]["content"];
        EXPECT_EQ(content["message"], "EndGame");
        EXPECT_EQ(content["body"], c.sentBody);
        EXPECT_EQ(content["winner"], c.sentWinner);
    }
}

// Storing the record and going on are separate decisions. A record that can be read is stored even
// when it lacks a winner or carries an error text, but then neither the callback nor a manager is
// called.
TEST_F(EndBattleServiceTest, OnlyAReplyWithAWinnerAndNoErrorGoesOn) {
    struct Case {
        const char* name;
        json content;
        bool goesOn;
        // Whether the session's data store holds a notification after the reply.
        bool stored;
    };
    const Case cases[] = {
        {.name = "a winner and no error",
         .content = resultContent({{"winner", {{"id", 1001}}}}),
         .goesOn = true,
         .stored = true},
        {.name = "no winner",
         .content = resultContent({{"error", ""}}),
         .goesOn = false,
         .stored = true},
        {.name = "an error text",
         .content = resultContent({{"winner", {{"id", 1001}}}, {"error", "Battle already closed"}}),
         .goesOn = false,
         .stored = true},
        {.name = "a content that does not read",
         .content = json("not json at all"),
         .goesOn = false,
         .stored = false},
        {.name = "a game-over record of the wrong type",
         .content = resultContent(json::array({1, 2})),
         .goesOn = false,
         .stored = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        ManagerCallLog::clear();
        // Otherwise the record stored by the error text case would still be there for the
        // unreadable content, and its check for no stored record would fail.
        DataStore::session().RemoveData<GameOverNotification>();
        send(EndBattleGetResultService());
        reply(c.content);
        EXPECT_EQ(results.size(), c.goesOn ? 1u : 0u);
        EXPECT_EQ(DataStore::session().ExistData<GameOverNotification>(), c.stored);
        EXPECT_EQ(ManagerCallLog::calls().empty(), !c.goesOn);
    }
}

// The progress is 1 at sending, 2 after the change in place and 3 after the replacement. The
// expected result is 3 - 1 = 2 with 1 as the value before; a service that kept the pointer instead
// of a copy would see 2 before and a difference of 1.
TEST_F(EndBattleServiceTest, TheQuestDifferenceUsesTheCopyTakenAtSending) {
    DataStore::session().UpdateOrAddData(questsAt(1));
    send(EndBattleGetResultService());
    // A status push between request and reply changes the quests in place and replaces them.
    (*DataStore::session().GetData<JsonList<UserQuest>>())[0]->objectives[0]->progress = 2;
    DataStore::session().UpdateOrAddData(questsAt(3));
    reply(resultContent({{"winner", {{"id", 1001}}}}));
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0]->questProgress);
    ASSERT_EQ(results[0]->questProgress->size(), 1u);
    const json& progress = (*results[0]->questProgress)[0].value;
    EXPECT_EQ(progress["questId"], "win_three");
    EXPECT_EQ(progress["before"], json::array({1}));
    EXPECT_EQ(progress["progress"], json::array({2}));
    // The copy is held in a static member, so it must be used up by the reply or it would reach
    // the next battle.
    EXPECT_TRUE(EndBattleBaseService::questsBeforeEndBattle.empty());
}

// The mission type and the number decide together: 1002 as a tutorial mission adds step 03, 1002
// as a campaign mission adds nothing, and neither does tutorial mission 1005.
TEST_F(EndBattleServiceTest, ATutorialMissionSendsOneStepAfterTheMissionComplete) {
    struct Case {
        const char* name;
        json battleInfo;
        std::vector<std::string> calls;
    };
    const std::string quests = "QuestManager.createQuestDiff(0, 0)";
    const std::string push = "PushNotificationManager.calculateNextPushNotifications()";
    const Case cases[] = {
        {.name = "tutorial mission 1002",
         .battleInfo = {{"missionID", 1002}, {"missionType", "TUTORIAL_MISSION"}},
         .calls = {quests, "Analytics.sendMissionComplete(1002)", "Analytics.sendTutorialStep03()",
                   push}},
        {.name = "a campaign mission of the same number",
         .battleInfo = {{"missionID", 1002}, {"missionType", "CAMPAIGN"}},
         .calls = {quests, "Analytics.sendMissionComplete(1002)", push}},
        {.name = "a tutorial mission without a step",
         .battleInfo = {{"missionID", 1005}, {"missionType", "TUTORIAL_MISSION"}},
         .calls = {quests, "Analytics.sendMissionComplete(1005)", push}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole log is compared, order included, so calls of the previous case must not
        // remain.
        ManagerCallLog::clear();
        send(EndBattleCoreService());
        reply(resultContent({{"winner", {{"id", 1001}}}}, c.battleInfo, "EndGameResult"));
        EXPECT_EQ(ManagerCallLog::calls(), c.calls);
    }
}

// The reply itself brings no rewards here; they sit in the notification of the finished server
// game, and the bridge is asked to merge them.
TEST_F(EndBattleServiceTest, AFinishedServerGameAddsItsRewards) {
    auto game = startGame();
    game->finished = true;
    auto fromGame = std::make_shared<GameOverNotification>();
    fromGame->otherWinnerRewards = GameOverNotification::RewardList{std::make_shared<Reward>()};
    game->gameOverNotification = fromGame;
    // Counts a merge only if the target really holds a notification pointer and the source is not
    // null. The pointer form of any_cast yields null for another type instead of throwing, so a
    // wrong type shows up as a count of 0.
    struct RewardBridge : BattleBridge {
        int merged = 0;
        void addRewards(std::any& info, const std::shared_ptr<void>& from) override {
            merged += std::any_cast<std::shared_ptr<GameOverNotification>>(&info) && from ? 1 : 0;
        }
    };
    auto bridge = std::make_shared<RewardBridge>();
    BattleBridge::set(bridge);
    send(EndBattleGetResultService());
    reply(resultContent({{"winner", {{"id", 1001}}}}));
    // Taken out before the checks, so later tests do not find this bridge. The local pointer keeps
    // it alive for reading the count.
    BattleBridge::set(nullptr);
    EXPECT_EQ(bridge->merged, 1);
    EXPECT_EQ(results.size(), 1u);
}

// The phrase may stand anywhere in the text, as the prefix and the "(7)" show, but it must be
// complete: "Battle closed" does not match. A null pointer means there is no error text and gives
// false.
TEST(EndBattleBaseService, TellsABattleAlreadyClosedError) {
    const std::string closed = "Error: Battle already closed (7)";
    const std::string other = "Battle closed";
    EXPECT_TRUE(EndBattleBaseService::isBattleAlreadyClosedError(&closed));
    EXPECT_FALSE(EndBattleBaseService::isBattleAlreadyClosedError(&other));
    EXPECT_FALSE(EndBattleBaseService::isBattleAlreadyClosedError(nullptr));
}

}  // namespace
}  // namespace qm
