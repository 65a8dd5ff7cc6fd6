/*
 * Checks how quest definitions are read from JSON, how objective ids become numbers, and what the
 * objective total and the countdown give. Quests are parsed from JSON text or built by hand. The
 * countdown also depends on the session store and the clock, which outlive a single test, so the
 * fixture empties the store and drops the clock.
 */
#include "core/content/quest.h"

#include <gtest/gtest.h>

#include "core/content/record_json.h"
#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/services/date_utils.h"
#include "core/user/reward.h"

namespace qm {
namespace {

class QuestRecordTest : public ::testing::Test {
  protected:
    // Cleared before each test too, so that a history left by tests outside this fixture is not
    // picked up.
    void SetUp() override { DataStore::session().clear(); }
    void TearDown() override {
        DataStore::session().clear();
        // The weekly test fixes the time; that clock must not reach later tests.
        DateUtils::setClock(nullptr);
    }
};

// Enum names are read both with their type in front (QuestType.WEEKLY) and bare
// (WIN_ARENA_BATTLE).
TEST_F(QuestRecordTest, ReadsTypesObjectivesAndRewardByName) {
    const auto quest = fromJsonText<Quest>(R"({"idString":"q_win","questType":"QuestType.WEEKLY",
        "titleKey":"quest_win_title","descriptionParam":["3"],"reward":{"resources":{"Gold":50}},
        "objectives":[{"id":"1","eventType":"WIN_ARENA_BATTLE","total":3}],
        "startDate":1000,"endDate":2000})");
    EXPECT_EQ(quest.getKey(), "q_win");
    EXPECT_EQ(quest.questType, QuestType::WEEKLY);
    ASSERT_EQ(quest.objectives.size(), 1u);
    EXPECT_EQ(quest.objectives[0]->eventType, QuestEventType::WIN_ARENA_BATTLE);
    EXPECT_EQ(quest.getTotalObjectiveCount(), 3);
    ASSERT_TRUE(quest.reward);
    EXPECT_EQ(quest.reward->resources.at("Gold"), 50);
    // MONTHLY names no member, so reading throws instead of leaving the default NORMAL.
    EXPECT_THROW(fromJsonText<Quest>(R"({"questType":"MONTHLY"})"), JsonMappingError);
}

TEST_F(QuestRecordTest, ObjectiveNumbersAreWholeNumbersFromOneTo64) {
    struct Case {
        const char* id;
        std::optional<int> number;
    };
    // Both ends of the range, their outer neighbours, a sign, trailing text, no text, and a number
    // too large for a 32-bit int.
    for (const Case c : {Case{"1", 1}, Case{"64", 64}, Case{"0", std::nullopt},
                         Case{"65", std::nullopt}, Case{"-2", std::nullopt},
                         Case{"2a", std::nullopt}, Case{"", std::nullopt},
                         Case{"99999999999", std::nullopt}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(QuestObjective::number(c.id), c.number);
    }
}

TEST_F(QuestRecordTest, WithoutObjectivesTheTotalIsOne) {
    EXPECT_EQ(Quest().getTotalObjectiveCount(), 1);
}

TEST_F(QuestRecordTest, WeeklyQuestsCountDownToTheHistorysWeekEnd) {
    DateUtils::setClock([] { return std::int64_t{10'000'000}; });
    auto history = std::make_shared<UserQuestHistory>();
    history->endLastWeeklyQuestAdded = 10'000'000 + 3'600'000;
    // Stored before getTimeRemind runs, because the quest looks its history up in the session.
    DataStore::session().UpdateOrAddData(history);
    Quest weekly;
    weekly.questType = QuestType::WEEKLY;
    // The week ends 3,600,000 ms after the fixed now: one hour, or 1/24 of a day.
    EXPECT_DOUBLE_EQ(weekly.getTimeRemind().totalDays(), 1.0 / 24);
}

}  // namespace
}  // namespace qm
