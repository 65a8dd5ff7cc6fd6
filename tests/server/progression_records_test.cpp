/*
 * Tests ProgressionRecords by calling handle directly, without a running server, and comparing the
 * returned frames with the stored records. A request is built with envelope, read sorts its frames
 * into a pushed status and a reply, and recordsOf shows the state left behind. The fixture seeds
 * one account with known rewards and quests before each of its tests; the two account ids after it
 * stay unseeded, to show how a new record starts. The last test needs no fixture, as it calls a
 * static function on a parsed status.
 */
#include "server/progression_records.h"

#include <gtest/gtest.h>

#include "server/backend_envelope.h"

namespace qm::testing {
namespace {

using nlohmann::json;

constexpr std::int64_t kAccount = 1001;

// The body of the status pushed and the reply's result and inner content.
struct Answer {
    std::optional<json> status;
    std::string result;
    // Empty, with `result` left as "", when the request got no reply, as for "CollectAllQuest".
    std::optional<json> reply;
};

Answer read(const std::vector<std::string>& frames) {
    Answer out;
    for (const auto& frame : frames) {
        // A status frame is not one JSON document, so parsing it whole fails. With exceptions
        // turned off the failure comes back as a discarded value, which tells the two kinds of
        // frame apart.
        const json whole = json::parse(frame, nullptr, false);
        if (!whole.is_discarded()) {
            out.result = whole.value("result", "");
            out.reply = json::parse(whole.value("content", "{}"));
            continue;
        }
        // A status: its head, the marker, then the body.
        const std::string headEnd = "\"resultCode\":0}";
        // Starting after the head's end skips the head's own braces; the next one opens the body,
        // provided the marker between them holds none.
        const auto at = frame.find('{', frame.find(headEnd) + headEnd.size());
        out.status = json::parse(frame.substr(at));
    }
    return out;
}

class ProgressionRecordsTest : public ::testing::Test {
  protected:
    // seed replaces "userResources" whole, so Gold starts at 5 and Emeralds are absent, whatever
    // the guest status holds. The glory path is not named and keeps its starting value. Quest "u1"
    // is completed but not collected; "u2" is neither.
    void SetUp() override {
        records.seed(kAccount, json::parse(R"({
            "userResources": {"resources": {"Gold": 5},
              "pendingRewards": [
                {"rewardId":"s1-100-f","rewardKey":"GLORY_PATH_REWARD","reward":{"resources":{"Gold":10}}},
                {"rewardId":"s1-100-p","rewardKey":"GLORY_PATH_REWARD","reward":{"resources":{"Emeralds":2}}},
                {"rewardId":"1","rewardKey":"REGISTRATION_REWARD","reward":{"resources":{"Gold":100}}}]},
            "userQuests": [
              {"idString":"u1","questId":"quest_play_spells","completed":true},
              {"idString":"u2","questId":"quest_daily_battle"}]})"));
    }
    std::vector<std::string> pendingIds() {
        std::vector<std::string> out;
        // The copy needs a name: before C++23, looping straight over a member of the returned
        // temporary would leave the loop with a dangling reference.
        const json held = records.recordsOf(kAccount);
        for (const auto& e : held["userResources"]["pendingRewards"])
            out.push_back(e.value("rewardId", ""));
        return out;
    }
    ProgressionRecords records;
};

TEST_F(ProgressionRecordsTest, ClaimsTakeTheirEntriesAndAddTheirResources) {
    struct Case {
        std::string name;
        json content;
        std::string result;
        std::vector<std::string> pendingAfter;
        int gold, emeralds;
    };
    // The cases share one set of records, so their order matters and the amounts add up: Gold
    // stays 5, then 5 + 100 = 105, then 105 + 10 = 115, with Emeralds 0 + 2 = 2. The first case
    // pairs a real id with a wrong key, to show that both must match.
    const Case cases[] = {
        {.name = "a claim of another key finds nothing",
         .content = {{"message", "claim"}, {"claim", {{"rewardId", "1"}, {"rewardKey", "VERSUS_REWARD"}}}},
         .result = "NotFound", .pendingAfter = {"s1-100-f", "s1-100-p", "1"}, .gold = 5, .emeralds = 0},
        {.name = "the registration reward",
         .content = {{"message", "claim"}, {"claim", {{"rewardId", "1"}, {"rewardKey", "REGISTRATION_REWARD"}}}},
         .result = "OK", .pendingAfter = {"s1-100-f", "s1-100-p"}, .gold = 105, .emeralds = 0},
        {.name = "every glory path reward at once",
         .content = {{"message", "ClaimAllGloryPathRewards"}},
         .result = "OK", .pendingAfter = {}, .gold = 115, .emeralds = 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = read(records.handle(envelope(c.content), kAccount, 0));
        EXPECT_EQ(answer.result, c.result);
        ASSERT_TRUE(answer.reply);
        EXPECT_EQ(answer.status.has_value(), c.result == "OK") << "a change is pushed first";
        EXPECT_EQ(pendingIds(), c.pendingAfter);
        const auto resources = records.recordsOf(kAccount)["userResources"]["resources"];
        EXPECT_EQ(resources.value("Gold", 0), c.gold);
        EXPECT_EQ(resources.value("Emeralds", 0), c.emeralds);
    }
    EXPECT_EQ(read(records.handle(envelope({{"message", "claim"}}), kAccount, 0)).result, "NotFound")
        << "a claim without fields";
}

TEST_F(ProgressionRecordsTest, ProgressingTheGloryPathSettlesItAndMovesOn) {
    struct Case {
        std::string name;
        json gloryPath;
        json order;
        std::string pathAfter;
        bool prologueAfter;
    };
    // In ["s1", "s2"], "s1" is found at index 0 and leads to "s2", while "s2" has no successor and
    // stays. The first case could move on as well, but completing the prologue uses up that
    // request.
    const Case cases[] = {
        {.name = "the prologue completes", .gloryPath = {{"pathId", "s1"}, {"prologueCompleted", false}},
         .order = json::array({"s1", "s2"}), .pathAfter = "s1", .prologueAfter = true},
        {.name = "a season moves to the next", .gloryPath = {{"pathId", "s1"}, {"prologueCompleted", true}},
         .order = json::array({"s1", "s2"}), .pathAfter = "s2", .prologueAfter = true},
        {.name = "the last season stays", .gloryPath = {{"pathId", "s2"}, {"prologueCompleted", true}},
         .order = json::array({"s1", "s2"}), .pathAfter = "s2", .prologueAfter = true},
        {.name = "without an order the path stays", .gloryPath = {{"pathId", "s1"}, {"prologueCompleted", true}},
         .order = json::array(), .pathAfter = "s1", .prologueAfter = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before took the glory path entries out of the pending list, so the fixture's
        // values are put back. The seed after it names just the path and its order, which leaves
        // the rewards in place.
        SetUp();
        records.seed(kAccount, {{"gloryPath", c.gloryPath}, {"gloryPathOrder", c.order}});
        const auto answer = read(records.handle(envelope({{"message", "ProgressGloryPath"}}), kAccount, 0));
        EXPECT_EQ(answer.result, "OK");
        ASSERT_TRUE(answer.status);
        EXPECT_EQ((*answer.status)["gloryPath"].value("pathId", ""), c.pathAfter);
        EXPECT_EQ((*answer.status)["gloryPath"].value("prologueCompleted", false), c.prologueAfter);
        EXPECT_EQ(pendingIds(), std::vector<std::string>{"1"}) << "only the glory path's settle";
        // The default of -1 makes a missing "Glory" fail, so the test shows that 0 was really
        // written.
        EXPECT_EQ(records.recordsOf(kAccount)["userResources"]["resources"].value("Glory", -1), 0);
    }
}

TEST_F(ProgressionRecordsTest, ARerollReplacesTheQuestAndStampsTheHistory) {
    // The reroll counter starts at 0, so the rotation gives "quest_win_arena", which differs from
    // the daily quest and needs no second step. 4242 is passed as the time and must come back as
    // the reroll stamp.
    const auto answer = read(records.handle(
        envelope({{"message", "RerollQuest"}, {"questId", "quest_daily_battle"}}), kAccount, 4242));
    ASSERT_TRUE(answer.reply && answer.status);
    const json fresh = (*answer.reply)["newQuest"];
    EXPECT_EQ((*answer.reply)["message"], "RerollQuestResult");
    EXPECT_NE(fresh.value("questId", ""), "quest_daily_battle");
    const auto quests = records.recordsOf(kAccount)["userQuests"];
    ASSERT_EQ(quests.size(), 2u);
    EXPECT_EQ(quests[1], fresh) << "in the place of the old quest";
    EXPECT_EQ((*answer.status)["userQuests"], quests);
    EXPECT_EQ((*answer.status)["questHistory"]["lastObjectiveQuestReroll"], 4242);
    EXPECT_TRUE(records.handle(envelope({{"message", "RerollQuest"}, {"questId", "nope"}}),
                               kAccount, 0)
                    .empty())
        << "not this account's quest: left to the default reply";
}

TEST_F(ProgressionRecordsTest, ARerollNeverHandsBackTheQuestRerolled) {
    records.seed(kAccount, json::parse(R"({"userQuests": [{"idString":"u1","questId":"quest_win_arena"}]})"));
    std::vector<std::string> handedOut;
    // Four rerolls run past the end of the three ids. The first skips index 0 and takes index 1,
    // "quest_play_spells"; then index 2 gives "quest_summon_allies", 3 % 3 = 0 gives
    // "quest_win_arena", and 4 % 3 = 1 gives "quest_play_spells" again.
    for (int i = 0; i < 4; ++i) {
        const std::string before = records.recordsOf(kAccount)["userQuests"][0]["questId"];
        const auto answer = read(records.handle(
            envelope({{"message", "RerollQuest"}, {"questId", before}}), kAccount, i));
        ASSERT_TRUE(answer.reply);
        const std::string after = (*answer.reply)["newQuest"]["questId"];
        EXPECT_NE(after, before) << "reroll " << i;
        handedOut.push_back(after);
    }
    EXPECT_EQ(handedOut.front(), "quest_play_spells") << "the rotation's first is the one rerolled";
}

TEST_F(ProgressionRecordsTest, CollectionMarksCompletedQuestsWithoutReply) {
    const auto answer = read(records.handle(envelope({{"message", "CollectAllQuest"}}, std::nullopt), kAccount, 0));
    EXPECT_FALSE(answer.reply);
    ASSERT_TRUE(answer.status);
    const auto quests = records.recordsOf(kAccount)["userQuests"];
    // No definitions are set in this test, so "u1" is marked collected although it pays nothing.
    EXPECT_TRUE(quests[0].value("collected", false));
    EXPECT_FALSE(quests[1].value("collected", false));
    EXPECT_EQ((*answer.status)["userQuests"], quests);
}

TEST_F(ProgressionRecordsTest, CollectedQuestsPayTheirRewardsOnce) {
    // These "idString" values match the quests' "questId", not their own "u1" and "u2".
    records.setQuests(json::parse(R"([
        {"idString": "quest_play_spells", "reward": {"resources": {"Gold": 40, "Glory": 5}}},
        {"idString": "quest_daily_battle", "reward": {"resources": {"Gold": 7}}}])"));
    struct Case {
        const char* name;
        int gold, glory;
    };
    // Both cases collect from the same records, so the second finds "u1" already collected; paying
    // again would give 85 Gold.
    const Case cases[] = {
        // 5 + 40: only the completed quest pays; the open daily one does not.
        {.name = "the first collection pays the completed quest", .gold = 45, .glory = 5},
        {.name = "a second one pays nothing again", .gold = 45, .glory = 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = read(records.handle(envelope({{"message", "CollectAllQuest"}}, std::nullopt), kAccount, 0));
        ASSERT_TRUE(answer.status);
        const json resources = (*answer.status)["userResources"]["resources"];
        EXPECT_EQ(resources.value("Gold", 0), c.gold) << "pushed with the quests";
        EXPECT_EQ(resources.value("Glory", 0), c.glory);
        EXPECT_EQ(records.recordsOf(kAccount)["userResources"]["resources"], resources);
    }
}

TEST_F(ProgressionRecordsTest, AccountsKeepTheirOwnRecords) {
    records.handle(envelope({{"message", "ClaimAllGloryPathRewards"}}), kAccount, 0);
    EXPECT_EQ(pendingIds(), std::vector<std::string>{"1"});
    // This id was never seeded, so the call itself builds the record from the guest status.
    const auto other = records.recordsOf(kAccount + 1);
    EXPECT_TRUE(other["userResources"]["pendingRewards"].empty()) << "from the guest fixture";
    EXPECT_EQ(other["userResources"]["resources"].value("Gold", 0), 250);
}

TEST_F(ProgressionRecordsTest, ANewAccountStartsFromTheStatusOverlaysResources) {
    // The overlay takes effect when a record is built. SetUp has already built the one for
    // kAccount, while kAccount + 2 is first read below. As a merge patch it changes Gold and
    // leaves the other resources alone.
    records.setStatusOverlay(json::parse(R"({"userResources": {"resources": {"Gold": 1500}}})"));
    const auto fresh = records.recordsOf(kAccount + 2);
    EXPECT_EQ(fresh["userResources"]["resources"].value("Gold", 0), 1500) << "what the login showed";
    EXPECT_EQ(fresh["userResources"]["resources"].value("Emeralds", 0), 15) << "the rest as before";
    EXPECT_EQ(records.recordsOf(kAccount)["userResources"]["resources"].value("Gold", 0), 5)
        << "an account seeded before keeps its own";
}

TEST(ProgressionRecordsStamps, AStatusFilesQuestsCountAsHandedOutAtTheStart) {
    constexpr std::int64_t kNow = 1'800'000'000'000;
    constexpr std::int64_t kWeek = 7LL * 24 * 3600 * 1000;
    struct Case {
        const char* name;
        const char* status;
        std::optional<std::int64_t> objective, weekly;  // none: no history at all
    };
    // The weekly stamp is 1,800,000,000,000 + 604,800,000 = 1,800,604,800,000. An empty
    // `objective` marks the cases in which no "questHistory" may appear.
    const Case cases[] = {
        {.name = "quests without a history get both stamps",
         .status = R"({"userQuests": [{"idString": "u1"}]})", .objective = kNow, .weekly = kNow + kWeek},
        {.name = "a stamp given is kept, the missing one filled",
         .status = R"({"userQuests": [{"idString": "u1"}], "questHistory": {"lastObjectiveQuestAdded": 5}})",
         .objective = 5, .weekly = kNow + kWeek},
        {.name = "a stamp that is no number is replaced",
         .status = R"({"userQuests": [{"idString": "u1"}], "questHistory": {"endLastWeeklyQuestAdded": "soon"}})",
         .objective = kNow, .weekly = kNow + kWeek},
        {.name = "no quests: no history is made", .status = R"({"userQuests": []})", .objective = {}, .weekly = {}},
        {.name = "quests that are no list: left alone", .status = R"({"userQuests": {}})", .objective = {}, .weekly = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json status = json::parse(c.status);
        ProgressionRecords::stampQuestHistory(status, kNow);
        if (!c.objective) {
            // Asked with contains, because [] on this non-const value would add the very key being
            // looked for.
            EXPECT_FALSE(status.contains("questHistory"));
            continue;
        }
        ASSERT_TRUE(status["questHistory"].is_object());
        // value() returns the type of its default, so a plain -1 would give an int, too narrow for
        // stamps of this size.
        EXPECT_EQ(status["questHistory"].value("lastObjectiveQuestAdded", std::int64_t{-1}), *c.objective);
        EXPECT_EQ(status["questHistory"].value("endLastWeeklyQuestAdded", std::int64_t{-1}), *c.weekly);
    }
}

}  // namespace
}  // namespace qm::testing
