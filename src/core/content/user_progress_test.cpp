/*
 * Checks the progress records both as plain values read from JSON and as part of a session. The
 * tests that need a session user, session flags or quest definitions use the fixture, which undoes
 * the service replacement afterwards. Quest lookups go to a fake service that counts them, which
 * makes the caching in UserQuest visible. The reroll test works with real clock time, so its cases
 * are chosen to hold while the clock moves on.
 */
#include "core/content/user_progress.h"

#include <gtest/gtest.h>

#include "core/content/meta_services.h"
#include "core/content/quest.h"
#include "core/content/record_json.h"
#include "core/services/date_utils.h"
#include "core/user/user.h"
#include "core/user/user_test_support.h"

namespace qm {

namespace {

// A definition whose two description keys stand for their texts.
std::shared_ptr<Quest> questWithTexts(std::string description, std::string completeDescription) {
    auto quest = std::make_shared<Quest>();
    quest->descriptionKey = std::move(description);
    quest->completeDescriptionKey = std::move(completeDescription);
    return quest;
}

// Returns the keys themselves as texts, so expected strings can be compared without any
// localisation. Unknown ids give null, as for a quest without a definition.
class FakeQuests : public QuestDefinitionService {
  public:
    std::map<std::string, std::shared_ptr<Quest>, std::less<>> quests;
    // Mutable because `getQuest` is const yet has to count its calls.
    mutable int lookups = 0;
    std::shared_ptr<Quest> getQuest(std::string_view id) const override {
        ++lookups;
        const auto it = quests.find(id);
        return it == quests.end() ? nullptr : it->second;
    }
    std::string getDescription(const Quest& q) const override { return q.descriptionKey; }
    std::string getCompleteDescription(const Quest& q) const override {
        return q.completeDescriptionKey;
    }
};

class UserProgressTest : public testing::UserRecordsTest {
  protected:
    // The defaults are restored before the base class tears down, so a fake set by one test does
    // not reach the next.
    void TearDown() override {
        MetaServices::restoreDefaults();
        UserRecordsTest::TearDown();
    }
};

TEST(UserCampaignProgression, StoredValueIsOneMoreThanTheDifficultyWon) {
    const auto record = fromJsonText<UserCampaignProgression>(R"({"missions":{"7":2,"8":1}})");
    struct Case {
        int mission, difficulty;
        bool won;
    };
    // Mission 7 stores 2, so difficulty 1 is won and 2 is not. Mission 8 stores 1, which beats
    // only difficulty 0. Mission 9 has no entry, so not even 0 counts as won.
    for (const Case c : {Case{7, 1, true}, Case{7, 2, false}, Case{8, 1, false}, Case{8, 0, true},
                         Case{9, 0, false}})
        EXPECT_EQ(record.hasWon(c.mission, c.difficulty), c.won)
            << c.mission << "@" << c.difficulty;
    EXPECT_EQ(UserCampaignProgression().difficulty, 1);
}

TEST(UserProgressRecords, ListMembership) {
    const auto glory = fromJsonText<UserGloryPath>(
        R"({"pathId":"s5","seasonPasses":["s5"],"assignedRewards":["s5-100-f"]})");
    EXPECT_TRUE(glory.isSeasonPassActive("s5"));
    EXPECT_FALSE(glory.isSeasonPassActive("S5"));
    EXPECT_TRUE(glory.isRewardAssigned("s5-100-f"));
    // A default record holds no list at all, which must read as "not in the list".
    EXPECT_FALSE(UserGloryPath().isSeasonPassActive("s5"));
    EXPECT_FALSE(UserGloryPath().isRewardAssigned("s5-100-f"));

    auto tutorial = fromJsonText<UserTutorialProgression>(R"({"checkpoint":4,"hints":["market"]})");
    EXPECT_TRUE(tutorial.isHintAlreadyViewed("market"));
    tutorial.resetHints();
    EXPECT_FALSE(tutorial.isHintAlreadyViewed("market"));
    // After a reset the list is present but empty, which differs from a record that never had one.
    EXPECT_TRUE(tutorial.hints.has_value());
    EXPECT_FALSE(UserTutorialProgression().isHintAlreadyViewed("market"));
}

TEST_F(UserProgressTest, ProgressionFlagsOfTheSession) {
    // Runs before any flags are stored, so it covers a session without the record.
    EXPECT_FALSE(UserProgression::hasProgression(UserProgression::FIRST_EMERALD_PURCHASE_REWARD));
    auto flags = std::make_shared<UserProgression>(fromJsonText<UserProgression>(
        R"({"progressionMap":{"FIRST_EMERALD_PURCHASE_REWARD":true,"OTHER":false}})"));
    DataStore::session().UpdateOrAddData(flags);
    EXPECT_TRUE(UserProgression::hasProgression("FIRST_EMERALD_PURCHASE_REWARD"));
    EXPECT_FALSE(UserProgression::hasProgression("OTHER"));
    // A missing key gives the same answer as the stored false of "OTHER".
    EXPECT_FALSE(UserProgression::hasProgression("ABSENT"));
}

TEST_F(UserProgressTest, RerollAfterAWholeDay) {
    // Local time is used because `isRerollAvailable` compares with local now. It is read once
    // before the cases, so the real age is never below `agoMs`: the exact 24-hour case cannot fall
    // short, and the 23:59 case has a minute to spare.
    const std::int64_t local = DateUtils::toUnixMilliseconds(DateUtils::localNow());
    struct Case {
        std::int64_t agoMs, offsetSeconds;
        bool available;
    };
    const Case cases[] = {
        {(23 * 60 + 59) * 60'000LL, 0, false},
        {24 * 3'600'000LL, 0, true},
        {23 * 3'600'000LL, 3600, true},  // the user's offset moves the reroll date back
    };
    for (const auto& c : cases) {
        auto user = std::make_shared<User>();
        user->globalTimeOffsetInSeconds = c.offsetSeconds;
        DataStore::session().UpdateOrAddData(user);
        // Each case needs a new history, because the first call fixes the converted reroll date.
        UserQuestHistory history;
        history.lastObjectiveQuestReroll = local - c.agoMs;
        EXPECT_EQ(history.isRerollAvailable(), c.available)
            << c.agoMs << " offset " << c.offsetSeconds;
    }
}

TEST_F(UserProgressTest, QuestTextsFallBackToTheDescription) {
    auto quests = std::make_shared<FakeQuests>();
    quests->quests["q1"] = questWithTexts("Win 3", "Done!");
    quests->quests["q2"] = questWithTexts("Play 5", "");
    MetaServices::setQuests(quests);
    struct Case {
        const char* questId;
        bool completed;
        const char* text;
    };
    // "q2" is completed but has an empty completion text, so its description is used. "q9" has no
    // definition and gives an empty text.
    for (const Case c : {Case{"q1", false, "Win 3"}, Case{"q1", true, "Done!"},
                         Case{"q2", true, "Play 5"}, Case{"q9", true, ""}}) {
        UserQuest quest;
        quest.questId = c.questId;
        quest.completed = c.completed;
        EXPECT_EQ(quest.getDescription(), c.text) << c.questId;
    }
    UserQuest cached;
    cached.questId = "q1";
    // The loop above has already raised the counter through `getDescription`, so it is cleared
    // before caching is measured.
    quests->lookups = 0;
    cached.quest();
    cached.quest();
    EXPECT_EQ(quests->lookups, 1);
    // A quest without objectives returns null instead of reading the front of an empty vector.
    EXPECT_EQ(cached.getObjective(), nullptr);
}

TEST(QuestProgressData, ReadsPerObjectiveLists) {
    const auto data = fromJsonText<QuestProgressData>(
        R"({"questId":"q1","progress":[1,0],"before":[2,0],"total":[3,5],"complete":true})");
    // Position 0 is objective 1, so its total is 3 and that of objective 2 is 5.
    EXPECT_EQ(data.total, (std::vector<int>{3, 5}));
    EXPECT_TRUE(data.complete);
}

}  // namespace
}  // namespace qm
