/*
 * Drives QuestManager's static interface from outside and checks the session data, notifications,
 * backend messages and dialog calls that result. Server behaviour is imitated in two ways: by
 * storing objects in DataStore::session(), as a push would, and by answering a request the manager
 * has written. Quest definitions come from one small JSON list that the first fixture installs,
 * and a second fixture derived from it adds campaigns and a replaceable preference store. Because
 * the manager and the session are shared by the whole process, tests depend on the fixtures'
 * set-up, and many steps within one test build on the state left by the step before. Several tests
 * run a table of cases under SCOPED_TRACE, so that a failure names its case.
 */
#include "progression/quest_manager.h"

#include <gtest/gtest.h>

#include "battle/rules/state/game_over_notification.h"
#include "core/content/campaign.h"
#include "core/content/record_json.h"
#include "core/services/user_preferences.h"
#include "core/services/user_prefs.h"
#include "core/user/user.h"
#include "net/end_battle_service.h"
#include "platform/preference_store.h"
#include "platform/test_data_folder.h"
#include "progression/progression_test_fixture.h"

namespace qm {
namespace {

using nlohmann::json;
using Quests = QuestManager::Quests;

// The definitions that user quests are matched against by questId. Ids such as "q_gone" and "q_x"
// are absent here, which is what makes them unknown in the tests. q_win and q_day carry different
// Gold amounts, 40 and 5, so a sum shows which reward was paid. q_week2 has the objective id "x"
// on purpose, to exercise ids that are not numbers.
constexpr const char* kQuests = R"([
  {"idString":"q_win","questType":"OBJECTIVE","titleKey":"quest_win",
   "reward":{"resources":{"Gold":40}},"objectives":[{"id":"1","total":10}]},
  {"idString":"q_week","questType":"WEEKLY","titleKey":"quest_week",
   "objectives":[{"id":"1","total":3},{"id":"2","total":5},{"id":"3","total":7}]},
  {"idString":"q_day","questType":"DAILY","titleKey":"quest_day",
   "reward":{"resources":{"Gold":5}},"objectives":[{"id":"1","total":1}]},
  {"idString":"q_week2","questType":"WEEKLY","titleKey":"quest_week2",
   "objectives":[{"id":"x","total":2},{"id":"2","total":4}]}])";

// "idString/questId" and objective progress by number ("1=2,2=0"); "+" marks it completed.
std::shared_ptr<UserQuest> userQuest(const std::string& id, const std::string& questId,
                                     std::vector<std::pair<std::string, int>> objectives = {},
                                     bool completed = false) {
    // Only progress is set on an objective; its total comes from the definition with the same
    // questId and objective id, so a total in an expected result proves that the lookup took
    // place.
    auto quest = std::make_shared<UserQuest>();
    quest->idString = id;
    quest->questId = questId;
    quest->completed = completed;
    for (const auto& [number, progress] : objectives) {
        auto objective = std::make_shared<UserQuestObjective>();
        objective->id = number;
        objective->progress = progress;
        quest->objectives.push_back(objective);
    }
    return quest;
}

// Null entries become the text "null" instead of being dropped, so a comparison also fails on a
// stray null pointer and shows its position.
std::vector<std::string> idsOf(const Quests& quests) {
    std::vector<std::string> out;
    for (const auto& quest : quests)
        out.push_back(quest ? quest->idString : "null");
    return out;
}

class QuestManagerTest : public testing::ProgressionTest {
  protected:
    // The base set-up runs first and the quest list is installed on top of it. QuestUnlockTest
    // calls this method in turn, so its tests have these quests as well.
    void SetUp() override {
        ProgressionTest::SetUp();
        setList("Quest", kQuests);
    }
    // Wraps the quests in the shared Quests object that both updateQuests and the session accept.
    // An empty vector gives an existing, empty list, which is a different input from the null
    // pointer that one test passes.
    static std::shared_ptr<Quests> list(std::vector<std::shared_ptr<UserQuest>> quests) {
        return std::make_shared<Quests>(std::move(quests));
    }
    // Returns the content of the backend messages written so far and passes over frames of other
    // kinds. The result is cumulative: the collection test sees one entry at first and two after
    // its second collection, so expectations must count earlier requests of the same test too.
    std::vector<json> backendContents() {
        flush();
        std::vector<json> out;
        for (const auto& text : written)
            if (const auto frame = json::parse(text); frame.value("message", "") == "backendMessage")
                out.push_back(frame["content"]);
        return out;
    }
};

TEST_F(QuestManagerTest, TheListKeepsKnownQuestsInTheServersOrder) {
    watch("QUESTS_CHANGED");
    // u2 refers to q_gone, which has no definition, so it is left out while the other three keep
    // their relative order.
    QuestManager::updateQuests(list({userQuest("u1", "q_week"), userQuest("u2", "q_gone"),
                                     userQuest("u3", "q_win"), userQuest("u4", "q_week2")}));
    EXPECT_EQ(idsOf(QuestManager::getQuests()), (std::vector<std::string>{"u1", "u3", "u4"}));
    EXPECT_EQ(idsOf(*DataStore::session().GetData<Quests>()),
              (std::vector<std::string>{"u1", "u3", "u4"}))
        << "the filtered list is the session's";
    // The type comes from the definition, since a user quest made here has none: q_week and
    // q_week2 are WEEKLY, q_win is OBJECTIVE, and no definition is NORMAL.
    EXPECT_EQ(idsOf(QuestManager::Instance().getUserQuest(QuestType::WEEKLY)),
              (std::vector<std::string>{"u1", "u4"}));
    EXPECT_TRUE(QuestManager::Instance().getUserQuest(QuestType::NORMAL).empty());
    EXPECT_EQ(idsOf(*UserServices::quests().getQuests()), idsOf(QuestManager::getQuests()));
    EXPECT_EQ(QuestManager::getQuest("q_win")->idString, "u3");
    EXPECT_FALSE(QuestManager::getQuest("q_gone"));

    // Removal goes by questId and needs the full id: q_week takes out u1 but leaves u4, whose
    // q_week2 merely starts the same way.
    QuestManager::Instance().removeUserQuest("q_week");
    EXPECT_EQ(idsOf(QuestManager::getQuests()), (std::vector<std::string>{"u3", "u4"}));
    // A null list empties the quests, yet the session must still hold a list object afterwards, so
    // readers of the session find an empty list and not a missing one.
    QuestManager::updateQuests(nullptr);
    EXPECT_TRUE(QuestManager::getQuests().empty());
    ASSERT_TRUE(DataStore::session().GetData<Quests>());
    EXPECT_TRUE(DataStore::session().GetData<Quests>()->empty());
    // The three posts are those of the first update, the removal and the null update. The update
    // further down comes after this check and is not part of the count.
    EXPECT_EQ(postCount["QUESTS_CHANGED"], 3);

    QuestManager::updateQuests(list({userQuest("u1", "q_week")}));
    SessionHooks::current().clearQuests();
    EXPECT_TRUE(QuestManager::getQuests().empty()) << "the session's clear reaches the manager";
}

// The expected time is the last second of the day on which the quest was added, less the user's
// offset, plus four minutes. For 10:00 on 1 March that is 23:59:59 plus 0:04:00, so 00:03:59 on 2
// March; an offset of 3600 seconds gives 23:03:59 on 1 March.
TEST_F(QuestManagerTest, TheNextObjectiveQuestArrivesAfterMidnight) {
    struct Case {
        std::string name;
        std::int64_t added;
        std::int64_t offsetSeconds;
        DateTime expected;
    };
    const std::int64_t march1At10 = 1'583'056'800'000;  // 2020-03-01 10:00 UTC
    // Adding 50'399'000 ms, which is 13 h 59 min 59 s, to 10:00 gives 23:59:59, the last second
    // that still belongs to 1 March. It must therefore give the same result as 10:00 does.
    const Case cases[] = {
        {.name = "the day's end, less the offset, plus four minutes", .added = march1At10,
         .offsetSeconds = 0, .expected = {2020, 3, 2, 0, 3, 59, 0}},
        {.name = "an offset of an hour moves it back", .added = march1At10,
         .offsetSeconds = 3600, .expected = {2020, 3, 1, 23, 3, 59, 0}},
        {.name = "just before midnight is the same day", .added = march1At10 + 50'399'000,
         .offsetSeconds = 0, .expected = {2020, 3, 2, 0, 3, 59, 0}},
        {.name = "a wild time stamp stays inside the calendar", .added = INT64_MAX,
         .offsetSeconds = 0, .expected = QuestManager::getNextQuestTime()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // History and user are both replaced for each case, because the result depends on the two
        // together and an offset from the case before would shift it.
        auto history = std::make_shared<UserQuestHistory>();
        history->lastObjectiveQuestAdded = c.added;
        DataStore::session().UpdateOrAddData(history);
        auto user = std::make_shared<User>();
        user->globalTimeOffsetInSeconds = c.offsetSeconds;
        DataStore::session().UpdateOrAddData(user);
        // The largest time stamp has no calendar date to compare with, so this case asks only that
        // the result is a valid date.
        if (c.added == INT64_MAX) {
            EXPECT_TRUE(DateUtils::isValid(QuestManager::getNextQuestTime()));
            continue;
        }
        EXPECT_EQ(QuestManager::getNextQuestTime(), c.expected);
    }
}

TEST_F(QuestManagerTest, ARerollOnceADay) {
    // The clock setting and the history stamps derive from this one reading. The distance between
    // them is thus exact, and the 24 hour limit can be tested without a tolerance.
    const std::int64_t local = DateUtils::toUnixMilliseconds(DateUtils::localNow());
    setClock(local);
    EXPECT_TRUE(QuestManager::isRerollAvailable()) << "without history";
    struct Case {
        std::string name;
        std::int64_t agoMs;
        bool available;
    };
    // The limit is inclusive: 24 h is 86'400'000 ms and allows a reroll, while 23 h 59 min is
    // 86'340'000 ms and does not. A negative agoMs puts the last reroll ahead of the clock, and
    // that counts as not yet available.
    const Case cases[] = {
        {.name = "23 h 59 min", .agoMs = (23 * 60 + 59) * 60'000LL, .available = false},
        {.name = "24 h", .agoMs = 24 * 3'600'000LL, .available = true},
        {.name = "a reroll in the future", .agoMs = -3'600'000LL, .available = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto history = std::make_shared<UserQuestHistory>();
        history->lastObjectiveQuestReroll = local - c.agoMs;
        DataStore::session().UpdateOrAddData(history);
        EXPECT_EQ(QuestManager::isRerollAvailable(), c.available);
    }
}

TEST_F(QuestManagerTest, ARerollAnnouncesItselfThenTakesTheRepliedList) {
    QuestManager::updateQuests(list({userQuest("u1", "q_win"), userQuest("u2", "q_day")}));
    // The start value 99 makes the later comparison with 0 fail if the observer is never called.
    // With 0 as the start, a missing announcement would go unnoticed.
    std::size_t queuedAtAnnouncement = 99;
    NotificationCallback announced(
        [&](const std::any&) { queuedAtAnnouncement = connector.queued().size(); });
    NotificationManager::Instance()->addObserver("REROLLED", announced);
    std::shared_ptr<UserQuest> rerolled;
    std::vector<std::string> listed;
    QuestManager::rerollQuest(*QuestManager::getQuests()[0],
                              [&](std::shared_ptr<UserQuest> quest, const Quests& quests) {
                                  rerolled = std::move(quest);
                                  listed = idsOf(quests);
                              });
    // The callback holds a reference to a local variable of this test, so it is taken off the
    // shared notification manager before that variable goes out of scope.
    NotificationManager::Instance()->removeObserver("REROLLED", announced);
    EXPECT_EQ(queuedAtAnnouncement, 0u) << "REROLLED comes before the request";
    ASSERT_EQ(backendContents(), (std::vector<json>{{{"message", "RerollQuest"}, {"questId", "q_win"}}}));

    // The server pushes the new list first, then replies with the new quest.
    DataStore::session().UpdateOrAddData(
        list({userQuest("u9", "q_week"), userQuest("u2", "q_day"), userQuest("u8", "q_gone")}));
    // The reply names u9, which the pushed list already holds. The manager must hand the callback
    // the object from its own list, so the check further down compares pointers and not ids; u8 is
    // dropped because q_gone has no definition.
    answer(writtenIds.back(),
           {{"message", "RerollQuestResult"},
            {"newQuest", {{"idString", "u9"}, {"questId", "q_week"}}}});
    EXPECT_EQ(idsOf(QuestManager::getQuests()), (std::vector<std::string>{"u9", "u2"}));
    ASSERT_TRUE(rerolled);
    EXPECT_EQ(rerolled, QuestManager::getQuests()[0]) << "the listed quest, not the reply's copy";
    EXPECT_EQ(listed, (std::vector<std::string>{"u9", "u2"}));
    EXPECT_EQ(calls("PushNotificationManager.").size(), 1u);
}

TEST_F(QuestManagerTest, ARefreshReadsTheSessionsListWhenAnswered) {
    int done = 0;
    QuestManager::refreshQuest([&] { ++done; });
    ASSERT_EQ(backendContents(), (std::vector<json>{json{{"message", "RefreshQuest"}}}));
    // The list is stored after the request and before its answer. Since u1 shows up afterwards,
    // the manager must have taken the list when the answer came, and it filtered out the unknown
    // q_x as updateQuests does.
    DataStore::session().UpdateOrAddData(list({userQuest("u1", "q_day"), userQuest("u2", "q_x")}));
    answerLast("RefreshQuest");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(idsOf(QuestManager::getQuests()), std::vector<std::string>{"u1"});
}

TEST_F(QuestManagerTest, CompletedQuestsAreCollectedOnce) {
    // The test keeps this pointer and reads the balance through it, so the collected Gold has to
    // be added to this very object.
    auto held = resources(0, {});
    held->resources["Gold"] = 100;
    QuestManager::updateQuests(list({userQuest("u1", "q_win", {}, true),
                                     userQuest("u2", "q_day", {}, true), userQuest("u3", "q_week")}));
    // Of the three quests, u1 is completed and uncollected, u2 is completed but marked collected
    // here, and u3 is not completed. Only u1 pays: 100 + 40 = 140. Had u2 counted as well, the sum
    // would be 145.
    QuestManager::getQuests()[1]->collected = true;
    QuestManager::checkForCompletedQuests();
    EXPECT_EQ(held->getGold(), 140) << "only the uncollected quest's reward";
    EXPECT_EQ(QuestManager::getQuest("q_win")->idString, "u1");
    QuestManager::updateQuests(list({userQuest("u3", "q_week")}));
    EXPECT_EQ(QuestManager::getQuest("q_win")->idString, "u1") << "found among the collected";
    // With nothing completed in the list, the check must send no request, so the single
    // CollectAllQuest below still stems from the first collection.
    QuestManager::updateQuests(list({}));
    QuestManager::checkForCompletedQuests();
    EXPECT_EQ(backendContents(), (std::vector<json>{{{"message", "CollectAllQuest"}}}));

    // A second collection before the server's next list adds and sends nothing more.
    QuestManager::updateQuests(list({userQuest("u1", "q_win", {}, true)}));
    QuestManager::checkForCompletedQuests();
    QuestManager::checkForCompletedQuests();
    EXPECT_EQ(held->getGold(), 180);
    EXPECT_EQ(backendContents().size(), 2u);
}

// Compares a copy of the quests taken before a battle with the list after it. Quests are paired by
// idString, not by questId: in the third case both sides refer to q_win, but u1 and u2 do not
// pair, so nothing comes out. The complete flag is taken from the later list.
TEST_F(QuestManagerTest, ABattlesQuestDifference) {
    using Objectives = std::vector<std::pair<std::string, int>>;
    struct Case {
        std::string name;
        std::vector<std::shared_ptr<UserQuest>> before, now;
        json expected;
    };
    // An objective's number is its position in the arrays, counted from 1, and progress holds the
    // gain, not the new value. When only objective 2 of q_week goes from 1 to 4, before is [3,1]
    // and progress is [0,3]: both end at the highest changed objective, while total lists all
    // three. In q_week2 the id "x" has no position, so slot 1 stays 0 in each array, and "99" lies
    // above the limit of 64.
    const Case cases[] = {
        {.name = "identical lists give an empty list",
         .before = {userQuest("u1", "q_win", Objectives{{"1", 2}})},
         .now = {userQuest("u1", "q_win", Objectives{{"1", 2}})},
         .expected = json::array()},
        {.name = "one objective from 2 to 5 of 10",
         .before = {userQuest("u1", "q_win", Objectives{{"1", 2}})},
         .now = {userQuest("u1", "q_win", Objectives{{"1", 5}}, true)},
         .expected = json::parse(R"([{"questId":"q_win","before":[2],"progress":[3],
                                      "total":[10],"complete":true}])")},
        {.name = "a quest only in the copy yields nothing",
         .before = {userQuest("u1", "q_win", Objectives{{"1", 2}})},
         .now = {userQuest("u2", "q_win", Objectives{{"1", 5}})},
         .expected = json::array()},
        {.name = "a gap below a changed objective keeps its progress in before",
         .before = {userQuest("u1", "q_week", Objectives{{"1", 3}, {"2", 1}, {"3", 0}})},
         .now = {userQuest("u1", "q_week", Objectives{{"1", 3}, {"2", 4}, {"3", 0}})},
         .expected = json::parse(R"([{"questId":"q_week","before":[3,1],"progress":[0,3],
                                      "total":[3,5,7],"complete":false}])")},
        {.name = "odd objective ids are skipped",
         .before = {userQuest("u1", "q_week2", Objectives{{"x", 0}, {"2", 1}, {"99", 0}})},
         .now = {userQuest("u1", "q_week2", Objectives{{"x", 1}, {"2", 2}, {"99", 5}})},
         .expected = json::parse(R"([{"questId":"q_week2","before":[0,1],"progress":[0,1],
                                      "total":[0,4],"complete":false}])")},
        {.name = "in the order of the copy",
         .before = {userQuest("u2", "q_day", Objectives{{"1", 0}}),
                    userQuest("u1", "q_win", Objectives{{"1", 0}})},
         .now = {userQuest("u1", "q_win", Objectives{{"1", 1}}),
                 userQuest("u2", "q_day", Objectives{{"1", 1}}, true)},
         .expected = json::parse(R"([
             {"questId":"q_day","before":[0],"progress":[1],"total":[1],"complete":true},
             {"questId":"q_win","before":[0],"progress":[1],"total":[10],"complete":false}])")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json got = json::array();
        for (const auto& record : QuestManager::createQuestDiff(c.before, c.now)) {
            json entry = toJson(*record);
            got.push_back(entry);
        }
        // A missing key ends the test here with a failure on that key, before the comparison of
        // whole arrays, whose message would be harder to read.
        for (auto& entry : got)
            for (const char* key : {"questId", "before", "progress", "total", "complete"})
                ASSERT_TRUE(entry.contains(key));
        EXPECT_EQ(got, c.expected);
        // The end-of-battle request reaches the same difference through its hook.
        EXPECT_EQ(json(EndBattleHooks::current().createQuestDiff(c.before, c.now)), c.expected);
    }
    // The message stems from the case with odd ids, which must report the id it skips. The log is
    // read after the loop, so it covers all cases.
    EXPECT_TRUE(log.contains("objective id 'x' is not a number from 1 to 64"));
}

// Follows the two queues, progress and completion, until both are empty. NEXT_BATTLE_RESULT_STEP
// may be posted once per chain, and only when neither queue has anything left, since a post too
// early would move on while dialogs are still due.
TEST_F(QuestManagerTest, TheDialogChainEndsWithOneNextStep) {
    QuestManager::updateQuests(list({userQuest("u1", "q_win"), userQuest("u2", "q_day")}));
    watch("NEXT_BATTLE_RESULT_STEP");
    EXPECT_FALSE(QuestManager::checkFinishShowingQuestsDialogs()) << "no chain has started";
    auto entry = [](const char* questId) {
        auto record = std::make_shared<QuestProgressData>();
        record->questId = questId;
        return record;
    };
    const QuestManager::ProgressList progress = {entry("q_gone"), entry("q_win"), entry("q_day")};
    QuestManager::addQuestsToShow(&progress);
    // A null list is accepted and changes nothing, so the queue still holds the three entries
    // q_gone, q_win and q_day.
    QuestManager::addQuestsToShow(nullptr);
    EXPECT_TRUE(QuestManager::hasQuestDialogsToShow());
    // This shows the list given as its argument in one dialog and does not consume the queue, as
    // the single dialogs that follow still find their entries there.
    QuestManager::showProgressQuestAllDialogs(progress);
    EXPECT_EQ(calls("QUEST_PROGRESS."),
              std::vector<std::string>{"QUEST_PROGRESS.setQuestsProgress(3)"});
    EXPECT_TRUE(QuestManager::hasQuestDialogsToShow()) << "the whole list leaves the queue";
    // Empties the recorded calls, so that the next check compares against the calls of the single
    // dialog alone.
    ManagerCallLog::clear();
    // The queue is worked off from the front: this call drops q_gone, which has no user quest, and
    // shows q_win through u1. The next call takes q_day, the last progress entry.
    QuestManager::showProgressQuestDialogs({});
    EXPECT_EQ(calls("QUEST_PROGRESS."), std::vector<std::string>{"QUEST_PROGRESS.setQuest(u1)"})
        << "an entry of an unknown quest is dropped";
    QuestManager::showProgressQuestDialogs({});
    EXPECT_EQ(postCount["NEXT_BATTLE_RESULT_STEP"], 0) << "the queue held one more";
    const QuestManager::ProgressList completed = {entry("q_gone")};
    QuestManager::addCompleteQuestsToShow(&completed);
    // The progress queue is empty now, but the step must not be posted while the completion of
    // q_gone waits. Unlike a progress entry, that completion is shown without a user quest, with
    // null in its place.
    QuestManager::showProgressQuestDialogs({});
    EXPECT_EQ(postCount["NEXT_BATTLE_RESULT_STEP"], 0) << "a completion is still queued";
    QuestManager::showCompleteQuestDialogs();
    EXPECT_EQ(calls("QUEST_COMPLETE."),
              std::vector<std::string>{"QUEST_COMPLETE.initQuestRow(null, 0)"})
        << "a completion shows even without its quest";
    QuestManager::showCompleteQuestDialogs();
    EXPECT_EQ(postCount["NEXT_BATTLE_RESULT_STEP"], 1);
    // The chain ended with the post above, so another call finds nothing to finish and the count
    // stays at 1.
    QuestManager::showCompleteQuestDialogs();
    EXPECT_FALSE(QuestManager::checkFinishShowingQuestsDialogs());
    EXPECT_EQ(postCount["NEXT_BATTLE_RESULT_STEP"], 1);
}

TEST_F(QuestManagerTest, GameOverProgressAndCompletion) {
    GameOverNotification notification;
    EXPECT_FALSE(QuestManager::hasProgressQuest(nullptr));
    EXPECT_FALSE(QuestManager::hasProgressQuest(&notification));
    // Three stages must each give no progress: no notification, a notification whose optional list
    // is unset, and, from here, a list that is set but empty.
    notification.questProgress.emplace();
    EXPECT_FALSE(QuestManager::hasProgressQuest(&notification));
    notification.questProgress->push_back(AnyJsonValue{json{{"questId", "q1"}, {"complete", false}}});
    EXPECT_TRUE(QuestManager::hasProgressQuest(&notification));
    EXPECT_FALSE(QuestManager::hasCompletedQuest(&notification));
    // The text "yes" cannot be read as a boolean, so this entry is unreadable. It stands between
    // two good ones to show that reading goes on after it: three entries go in, two records come
    // out.
    notification.questProgress->push_back(AnyJsonValue{json{{"complete", "yes"}}});
    notification.questProgress->push_back(AnyJsonValue{json{{"questId", "q2"}, {"complete", true}}});
    EXPECT_TRUE(QuestManager::hasCompletedQuest(&notification)) << "an unreadable entry is skipped";
    const auto progress = QuestManager::progressOf(notification);
    ASSERT_EQ(progress.size(), 2u) << "the records that read, in order";
    EXPECT_FALSE(progress[0]->complete);
    EXPECT_TRUE(progress[1]->complete);
}

// Adds what the unlock rules depend on: campaigns, campaign progress in the session and a
// preference store belonging to the test.
class QuestUnlockTest : public QuestManagerTest {
  protected:
    void SetUp() override {
        QuestManagerTest::SetUp();
        // The store is shared by the whole process, so the one in place is kept and put back in
        // TearDown; without that, later tests would work on this test's preferences.
        previous = platform::PreferenceStore::setInstance(
            std::make_unique<platform::JsonPreferenceStore>());
        UserPrefs::init("");
        std::string missions;
        for (int i = 1; i <= 12; ++i)
            missions += (i > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + "}";
        // Both campaigns get the same twelve missions, so a different outcome between them can
        // only come from which campaign it is, not from its missions.
        setList("Campaign", R"([{"idString":"5c87dcc4b6c9d86e993f17a1","name":"Virode ro Zazizar",
                                 "itemType":"Campaign","missions":[)" + missions + R"(]},
                                {"idString":"other","name":"Dark Woods","itemType":"Campaign",
                                 "missions":[)" + missions + "]}]");
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the former store returns before the base fixture
        // is taken down.
        platform::PreferenceStore::setInstance(std::move(previous));
        QuestManagerTest::TearDown();
    }
    // Stores progress as a map from mission key to a number. The cases below read 1 as reached, 2
    // as won on Normal and 3 as won on Hard.
    static void won(std::map<std::string, int> missions) {
        auto progress = std::make_shared<UserCampaignProgression>();
        progress->missions = std::move(missions);
        DataStore::session().UpdateOrAddData(progress);
    }

    // As a member it is constructed before SetUp creates the store and destroyed after TearDown
    // has put the old one back, so it outlasts the test's store.
    platform::TestDataFolder data;
    std::unique_ptr<platform::PreferenceStore> previous;
};

TEST_F(QuestUnlockTest, QuestsUnlockWithTheNinthMissionWonOnNormal) {
    struct Case {
        std::string name;
        std::optional<std::map<std::string, int>> missions;
        bool unlocked;
    };
    // The threshold is a value of 2 or more under the key "9". The last case has a higher value,
    // 4, under "10" alone and must stay locked, so no other mission can stand in for it.
    const Case cases[] = {
        {.name = "no campaign progress", .missions = std::nullopt, .unlocked = false},
        {.name = "reached, not won", .missions = std::map<std::string, int>{{"9", 1}},
         .unlocked = false},
        {.name = "won on Normal", .missions = std::map<std::string, int>{{"9", 2}},
         .unlocked = true},
        {.name = "won on Hard counts too", .missions = std::map<std::string, int>{{"9", 3}},
         .unlocked = true},
        {.name = "another mission", .missions = std::map<std::string, int>{{"10", 4}},
         .unlocked = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the progress of the case before, since a case with nullopt needs a session
        // without any progress object, not one with an empty map.
        DataStore::session().RemoveData<UserCampaignProgression>();
        if (c.missions)
            won(*c.missions);
        EXPECT_EQ(QuestManager::isFeatureUnlocked(), c.unlocked);
    }
}

TEST_F(QuestUnlockTest, TheTenthMissionOfTheStoryOnNormalUnlocks) {
    const auto story = Campaign::getById("5c87dcc4b6c9d86e993f17a1");
    const auto other = Campaign::getById("other");
    ASSERT_TRUE(story && other);
    struct Case {
        std::string name;
        std::shared_ptr<Campaign> campaign;
        std::uint64_t mission;
        Campaign::Difficulty difficulty;
        bool unlocks;
    };
    const Case cases[] = {
        {.name = "position 10 on Normal", .campaign = story, .mission = 10,
         .difficulty = Campaign::Difficulty::Normal, .unlocks = true},
        {.name = "position 9", .campaign = story, .mission = 9,
         .difficulty = Campaign::Difficulty::Normal, .unlocks = false},
        {.name = "on Hard", .campaign = story, .mission = 10,
         .difficulty = Campaign::Difficulty::Hard, .unlocks = false},
        {.name = "another campaign", .campaign = other, .mission = 10,
         .difficulty = Campaign::Difficulty::Normal, .unlocks = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        won({{"9", 4}, {"10", 4}});  // Hard may be chosen only once Normal is complete
        c.campaign->setSelectedDifficulty(c.difficulty);
        // Stops if the difficulty was not accepted. Otherwise the case on Hard would silently run
        // with the old selection and test the wrong thing.
        ASSERT_EQ(c.campaign->selectedDifficulty(), c.difficulty);
        EXPECT_EQ(QuestManager::isMissionUnlocksQuests(*c.campaign, *c.campaign->getMission(c.mission)),
                  c.unlocks);
        // Three of the cases share the same story object, so the selection is put back before the
        // next case uses it.
        c.campaign->setSelectedDifficulty(Campaign::Difficulty::Normal);
    }
}

TEST_F(QuestUnlockTest, TheJustUnlockedMarkIsWrittenAtOnceAndNeverReadBack) {
    EXPECT_EQ(QuestManager::justUnlockedValue(), -1);
    EXPECT_FALSE(QuestManager::isJustUnlocked());
    const auto stored = [&] {
        // A fresh store reads the file as the next run would.
        platform::JsonPreferenceStore file;
        // The fallback -7 differs from -1, 0 and 1, the values the manager reports or stores here,
        // so a key missing from the file cannot pass for a written one.
        return file.GetInt(UserPrefs::transformKey("justUnlockedQuests"), -7);
    };
    QuestManager::setJustUnlocked();
    EXPECT_TRUE(QuestManager::isJustUnlocked());
    EXPECT_EQ(stored(), 1);
    QuestManager::clearJustUnlocked();
    EXPECT_FALSE(QuestManager::isJustUnlocked());
    EXPECT_EQ(QuestManager::justUnlockedValue(), 0);
    EXPECT_EQ(stored(), 0);
    QuestManager::setJustUnlocked();
    // After the reset the value in memory is -1 again although the file still holds 1, which shows
    // that the manager writes the mark but does not load it.
    QuestManager::reset();  // the next run
    EXPECT_EQ(QuestManager::justUnlockedValue(), -1);
    EXPECT_EQ(stored(), 1);
}

}  // namespace
}  // namespace qm
