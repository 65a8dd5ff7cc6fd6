/*
 * Drives the move exchange from received frames to the game record and back to the frames sent.
 * The fixture registers the handlers on a test connector, starts a game and collects what the
 * record hands to its message callback. Tests feed single live results or whole poll answers
 * through receive, then compare three views: the record's queue, the callback's results and the
 * polls sent. The last test stands apart and checks how a game record reads and names its players.
 */
#include "net/game_message_service.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/flow/messages/game_message.h"
#include "net/net_game_fixture.h"

namespace qm {
namespace {

using nlohmann::json;

// The number stands in the frame twice: the outer one decides the admission, the inner one belongs
// to the move. Code 0 makes the result a success, so by default a frame is fit for the queue.
json resultFrame(int sequence, int type = 4, int code = 0) {
    return {{"message", "gameMessageResult"},
            {"gameId", "g-7"},
            {"code", code},
            {"sequenceNumber", sequence},
            {"gameMessage", {{"userId", 1001}, {"type", type}, {"sequenceNumber", sequence}}}};
}

json pollAnswer(const std::vector<int>& sequences) {
    json list = json::array();
    for (const int n : sequences)
        list.push_back(resultFrame(n));
    return {{"message", "pollGameMessagesResult"}, {"result", "OK"}, {"queuedMessages", list}};
}

class GameMessageServiceTest : public testing::NetGameTest {
  protected:
    void SetUp() override {
        NetGameTest::SetUp();
        GameMessageService::init(connector);
        game = startGame();
        // Receives successful and failed results alike, so `handled` can hold more than the queue
        // does: a failed result shows up here alone, and a resign empties the queue but not this
        // list.
        game->setMessageCallback(
            [this](std::shared_ptr<GameMessageResult> r) { handled.push_back(r); });
    }
    std::vector<int> queued() const {
        std::vector<int> out;
        for (const auto& r : game->queuedMessages)
            out.push_back(r->sequenceNumber);
        return out;
    }
    // A poll without its number would appear as -1, which no test expects, so a missing field
    // fails the comparison instead of going unnoticed.
    std::vector<int> polls() const {
        std::vector<int> out;
        for (const auto& frame : sentNamed("pollGameMessages"))
            out.push_back(frame.value("lastSequenceNumber", -1));
        return out;
    }

    std::shared_ptr<WSGame> game;
    std::vector<std::shared_ptr<GameMessageResult>> handled;
};

TEST_F(GameMessageServiceTest, ResultsAreAdmittedStrictlyInSequenceOrder) {
    // A live step sends each number as a frame of its own; any other step sends the whole list as
    // one poll answer.
    struct Step {
        bool live;
        std::vector<int> sequences;
    };
    struct Case {
        const char* name;
        int startAt;
        std::vector<Step> steps;
        std::vector<int> queued;
        std::vector<int> polls;
    };
    // In the first case 1 is admitted, 3 is held and polls with 1, and 2 then frees 3. The poll
    // answer {2, 3} comes last and finds 4 expected, so both its results are ignored.
    const Case cases[] = {
        {.name = "a live result ahead of its turn polls from the last admitted one",
         .startAt = 0,
         .steps = {{true, {1}}, {true, {3}}, {true, {2}}, {false, {2, 3}}},
         .queued = {1, 2, 3},
         .polls = {1}},
        {.name = "a gap inside a poll answer holds what follows it without polling again",
         .startAt = 4,
         .steps = {{false, {5, 7}}},
         .queued = {5},
         .polls = {}},
        {.name = "a result already held is dropped",
         .startAt = 0,
         .steps = {{true, {1}}, {true, {1}}, {false, {1, 2}}},
         .queued = {1, 2},
         .polls = {}},
        {.name = "a poll answer out of order is put in order",
         .startAt = 0,
         .steps = {{false, {3, 1, 2}}},
         .queued = {1, 2, 3},
         .polls = {}},
        {.name = "live results out of order are applied in order once the gap closes",
         .startAt = 0,
         .steps = {{true, {1}}, {true, {4}}, {true, {3}}, {true, {2}}},
         .queued = {1, 2, 3, 4},
         .polls = {1, 1}},
        {.name = "a result held ahead of its turn and answered again is queued once",
         .startAt = 0,
         .steps = {{true, {2}}, {false, {1, 2}}},
         .queued = {1, 2},
         .polls = {0}},
        {.name = "a result held past a gap of a poll answer follows once the gap closes",
         .startAt = 4,
         .steps = {{false, {5, 7}}, {true, {6}}},
         .queued = {5, 6, 7},
         .polls = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One game serves all cases, so the record is put back by hand. The held results have to
        // go as well: the second case ends with 7 still waiting for 6.
        game->queuedMessages.clear();
        game->aheadOfTurn.clear();
        game->currentSequenceNumber = c.startAt;
        connector.clearMessageQueue();
        handled.clear();
        for (const auto& step : c.steps) {
            if (step.live)
                for (const int n : step.sequences)
                    receive(resultFrame(n));
            else
                receive(pollAnswer(step.sequences));
        }
        EXPECT_EQ(queued(), c.queued);
        // Each live result ahead of its turn polls anew. After 1 is admitted, 4 and 3 both find 2
        // expected, which gives {1, 1}; the arrival of 2 closes the gap and polls nothing.
        EXPECT_EQ(polls(), c.polls);
        EXPECT_EQ(handled.size(), c.queued.size());
        // Reads the last expected number, so each case has to queue at least one result; back() on
        // an empty list is undefined.
        EXPECT_EQ(game->currentSequenceNumber, c.queued.back());
    }
}

TEST_F(GameMessageServiceTest, ASuccessfulResignEmptiesTheQueueBeforeItIsQueued) {
    receive(resultFrame(1));
    receive(resultFrame(2));
    receive(resultFrame(3, /*RESIGN*/ 5));
    // Results 1 and 2 leave the queue when the resign arrives, yet the callback had already been
    // given both, hence three handled results against one queued.
    EXPECT_EQ(queued(), std::vector<int>{3});
    EXPECT_EQ(handled.size(), 3u);
}

TEST_F(GameMessageServiceTest, AFailedResultGoesToTheHandlerAndIsNeverQueued) {
    // With 8 admitted, 9 is exactly the number due, so nothing but its failure code can keep the
    // result out of the queue.
    game->currentSequenceNumber = 8;
    receive(resultFrame(9, 2, /*INVALID_TARGET*/ 6));
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0]->code, GameMessageCode::INVALID_TARGET);
    EXPECT_EQ(handled[0]->gameMessage->sequenceNumber, 9);
    EXPECT_TRUE(game->queuedMessages.empty());
    EXPECT_EQ(game->currentSequenceNumber, 8);
    EXPECT_TRUE(polls().empty());
}

TEST_F(GameMessageServiceTest, FramesThatCannotBeUsedAreLoggedAndChangeNothing) {
    struct Case {
        const char* name;
        json frame;
        const char* logged;
    };
    // Each broken frame starts from a good one with the number due, and only one member is removed
    // or replaced. Without that change it would be admitted as result 1.
    json missingCode = resultFrame(1);
    missingCode.erase("code");
    json wrongType = resultFrame(1);
    wrongType["sequenceNumber"] = "one";
    json noMove = resultFrame(1);
    noMove.erase("gameMessage");
    const Case cases[] = {
        {.name = "a result without its code",
         .frame = missingCode,
         .logged = "Failed to process game message result"},
        {.name = "a sequence number that is no number",
         .frame = wrongType,
         .logged = "Error when processing message. message = "},
        {.name = "a result without its move",
         .frame = noMove,
         .logged = "Failed to process game message result"},
        {.name = "a poll answer whose list is no list",
         .frame = {{"message", "pollGameMessagesResult"}, {"queuedMessages", 4}},
         .logged = "Error when processing message. message = "},
        {.name = "a poll answer without its list, with a result",
         .frame = {{"message", "pollGameMessagesResult"}, {"result", "OK"}},
         .logged = "Error when processing message. Result = \"OK\", message = "},
    };
    // Nothing but the log is cleared between cases, since a frame that cannot be used must leave
    // the queue, the numbering and the callback's list as they were.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        receive(c.frame);
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_TRUE(game->queuedMessages.empty());
        EXPECT_EQ(game->currentSequenceNumber, 0);
        EXPECT_TRUE(handled.empty());
    }
    // The numbering is unchanged, so the next live result is ahead of its turn and polls.
    receive(resultFrame(2));
    // Result 2 finds 1 expected and polls with 0. That this is the sole poll also shows that none
    // of the broken frames sent one.
    EXPECT_EQ(polls(), std::vector<int>{0});
}

TEST_F(GameMessageServiceTest, WithoutAGameResultsAreDroppedAndNothingIsSent) {
    // The handlers stay registered after the game is gone, so the result still reaches the service
    // and is dropped there.
    controller.removeGame();
    receive(resultFrame(1));
    EXPECT_TRUE(log.contains("Received GameMessageResult when not in a game!"));
    GameMessageService::pollGameMessages();
    EXPECT_TRUE(log.contains("Can't poll for game messages, game not in progress"));
    GameMessageService::sendGameMessageFrame({{"message", "gameMessage"}, {"type", 4}});
    EXPECT_TRUE(sent().empty());
}

TEST_F(GameMessageServiceTest, ThePollAndTheMoveTravelWithoutARequestId) {
    game->currentSequenceNumber = 1;
    GameMessageService::pollGameMessages();
    GameMessageService::sendGameMessageFrame(
        {{"message", "gameMessage"}, {"type", 4}, {"userId", 1001}, {"sequenceNumber", 2}});
    // A finished game counts as no longer in progress, so the move after this line is not sent and
    // two frames remain.
    game->finished = true;
    GameMessageService::sendGameMessageFrame({{"message", "gameMessage"}, {"type", 4}});
    const auto frames = texts();
    ASSERT_EQ(frames.size(), 2u);
    // The poll is compared as exact text, which also proves that no "id" slipped in. The move is
    // compared as parsed JSON, where member order and spacing do not count.
    EXPECT_EQ(frames[0], R"({"message":"pollGameMessages", "lastSequenceNumber":1})");
    EXPECT_EQ(
        json::parse(frames[1]),
        (json{{"message", "gameMessage"}, {"type", 4}, {"userId", 1001}, {"sequenceNumber", 2}}));
}

TEST(WSGame, RecordsReadTheirPlayersAndNameThem) {
    const auto game = WSGame::fromJsonData({{"gameId", "g-1"}});
    ASSERT_TRUE(game);
    EXPECT_EQ(game->uuid, "g-1");
    EXPECT_EQ(WSGame::fromJsonData({{"id", "g-1"}}), nullptr);
    game->players = WSGamePlayer::toList(json::array(
        {{{"name", "7"}, {"nickname", "Ann"}}, {{"nickname", "nameless"}}, {{"name", "9"}}}));
    // Of three entries the one without a name is skipped, so "9" moves up to index 1. A player
    // without a nickname is shown by the name, and the text form then leaves out the brackets.
    ASSERT_EQ(game->players.size(), 2u);
    EXPECT_EQ(game->getIndexOf("9"), 1);
    EXPECT_EQ(game->getIndexOf("8"), -1);
    EXPECT_EQ(game->players[0]->getDisplayName(), "Ann");
    EXPECT_EQ(game->players[1]->getDisplayName(), "9");
    EXPECT_EQ(game->ToString(), "UUID: g-1, players: [7[Ann], 9]");
    EXPECT_TRUE(WSGamePlayer::toList(nullptr).empty());
}

}  // namespace
}  // namespace qm
