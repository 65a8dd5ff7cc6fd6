/*
 * Replays a full status, a partial one and a broken text in one run, then checks the report's
 * order, its masking and its overall result. The long expected strings join several lines with
 * their line breaks, so an extra event or call between them fails the check.
 */
#include "core/user/status_replay.h"

#include <gtest/gtest.h>

#include "core/user/user_test_support.h"

namespace qm {
namespace {

class StatusReplayTest : public testing::UserRecordsTest {};

TEST_F(StatusReplayTest, ReportsEventsCallsAndTheSessionPerPush) {
    setList("Resource", R"([{"idString": "res_gold", "name": "Gold", "itemType": "Resource"}])");
    const auto result = replayStatusPushes({
        {"login.json", R"({"fullStatus": {"user": {"id": 8, "token": "abc123"}, "inventory": {},
                           "userResources": {"resources": {"Gold": 3}}, "gloryPath": {"pathId": "p"}}})"},
        {"push.json", R"({"status": {"collection": {"cards": [{"id": "a1", "amount": 1}]}}})"},
        {"broken.json", R"({"user": )"},
    });
    EXPECT_FALSE(result.allApplied);
    const std::string& r = result.report;
    const auto at = [&](const std::string& text) { return r.find(text); };
    // The full status carries no quests, collection or decks, yet the managers are still called:
    // no quests, collection removed, decks removed.
    ASSERT_NE(
        at("== login.json (fullStatus)\nevent UPDATE_INVENTORY\nevent user resources changed\n"
           "event QUESTS_CHANGED\ncall QuestManager.updateQuests(0 quests)\ncall "
           "CardsManager.removeCollection()\n"
           "call DecksManager.removeDecks()\n"),
        std::string::npos)
        << r;
    // The partial status only updates the collection it carries and removes nothing. The broken
    // text counts as a full status by default and is reported as not read.
    EXPECT_NE(at("== push.json (status)\ncall CardsManager.updateCollection(1 cards)\n== "
                 "broken.json (fullStatus): not read\n"),
              std::string::npos)
        << r;
    EXPECT_NE(at("UserGloryPath: {"), std::string::npos);
    EXPECT_NE(at("\"token\":\"***\""), std::string::npos);
    // The masked form being present is not enough; the raw token must appear nowhere in the
    // report.
    EXPECT_EQ(at("abc123"), std::string::npos);
    EXPECT_LT(at("== session"), at("User: "));
}

}  // namespace
}  // namespace qm
