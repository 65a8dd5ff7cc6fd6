/*
 * Feeds literal JSON replies to the notification readers and checks both the objects they give and
 * the warnings they log. The second test follows a game-over record from the message into the
 * session store, then through a change of user and a merge of rewards.
 */
#include <gtest/gtest.h>

#include "battle/rules/state/battle_test_fixture.h"
#include "battle/rules/state/notification_json.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

using NotificationTest = testing::BattleTest;

TEST_F(NotificationTest, RepliesGiveTheirObjectsOrAWarning) {
    std::shared_ptr<Message> first, second;
    // The status is accepted in either case. Position 0 fills first and position 1 fills second.
    for (const char* status : {"OK", "ok"}) {
        EXPECT_TRUE(Notification::GetDataFromNotification(
            std::string(R"({"status":")") + status +
                R"(","objects":[{"message":"a","code":3},{"message":"b"}]})",
            first, second));
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->code, 3);
        EXPECT_EQ(second->message, "b");
    }
    // The last reply is valid JSON with a good status, but the text "many" does not fit the
    // integer code, so it counts as a parse error.
    const std::vector<std::pair<std::string, std::string>> failures = {
        {R"({"status":"ERROR","errorMessage":"x"})",
         "WARN Notification - Server notification error: x"},
        {"not json", "WARN Notification - Server notification parse error."},
        {R"({"status":"OK","objects":[{"code":"many"}]})",
         "WARN Notification - Server notification parse error."},
    };
    for (const auto& [reply, line] : failures) {
        // A fresh capture for each reply, so a line logged for an earlier one cannot satisfy the
        // check.
        engine::LogCapture log;
        EXPECT_FALSE(Notification::GetDataFromNotification(reply, first)) << reply;
        EXPECT_TRUE(log.contains(line)) << reply;
    }
    // "objects" must be an array; an object in its place fails even with status OK.
    EXPECT_FALSE(Notification::GetDataFromNotification(
        std::string(R"({"status":"OK","objects":{}})"), first));

    const Json objects = Json::parse(R"([{"message":"a"},null])");
    // Index 2 is past the end of the two elements, while index 1 exists but holds null.
    EXPECT_EQ(Notification::GetObjFromJsonData<Message>(&objects, 2), nullptr);
    EXPECT_EQ(Notification::GetObjFromJsonData<Message>(&objects, 1), nullptr);
    // The trailing position selects the overload that ignores the status, which this reply lacks.
    EXPECT_TRUE(
        Notification::GetDataFromNotification(R"({"objects":[{"code":1},{"code":2}]})", first, 1));
    EXPECT_EQ(first->code, 2);
}

TEST_F(NotificationTest, GameOverRecordAndItsRewards) {
    const Json message =
        Json::parse(R"({"gameOverNotification":{"winner":{"id":123},"reason":"RESIGN",
        "winnerReward":{"xp":5},"otherWinnerRewards":[{"xp":1}],"questProgress":[{"questId":"q"}]}})");
    const auto record = GameOverNotification::extractAndAddToGameSession(message);
    ASSERT_TRUE(record);
    EXPECT_EQ(DataStore::session().GetData<GameOverNotification>(), record);
    EXPECT_EQ(record->reason, GameOverReason::RESIGN);
    // The winner, id 123, is the current user here, so the winners' list applies.
    EXPECT_EQ(record->getOtherPlayerRewards(), &*record->otherWinnerRewards);
    User::currentUserId = 7;
    EXPECT_EQ(record->getOtherPlayerRewards(), nullptr);  // the other side won; no loser list

    GameOverNotification remote;
    remote.loserReward = std::make_shared<Reward>();
    // One element: a vector of size 1 holding a new reward.
    remote.otherLoserRewards.emplace(1, std::make_shared<Reward>());
    record->addRewards(&remote);
    // The remote record has no winner reward, so the 5 xp must survive the merge.
    EXPECT_EQ(record->winnerReward->xp, 5);
    EXPECT_EQ(record->loserReward, remote.loserReward);
    // The loser list was missing and is created with the one remote entry. The winner list had no
    // counterpart and keeps its size of 1.
    EXPECT_EQ(record->otherLoserRewards->size(), 1u);
    EXPECT_EQ(record->otherWinnerRewards->size(), 1u);
    // User 7 is still on the losing side, and the list that was null before the merge is now
    // there.
    ASSERT_EQ(record->getOtherPlayerRewards(), &*record->otherLoserRewards);

    EXPECT_EQ(GameOverNotification::extractAndAddToGameSession(Json::object()), nullptr);
}

}  // namespace
}  // namespace qm
