/*
 * Runs the progression requests against a test connection. A test puts quests, resources or news
 * into the session, calls a service, flushes to have the frame written, and answers it by request
 * id or by message name. It then compares the callbacks, the session data, the log and the popups.
 * Effects that must come before the send are checked before the flush or with no connection at
 * all.
 */
#include "net/requests/progression_requests.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "core/content/card.h"
#include "core/content/json_cards_manager.h"
#include "core/content/json_table_source.h"
#include "core/content/json_tools.h"
#include "core/content/meta_services.h"
#include "core/content/popup_definition.h"
#include "core/content/user_progress.h"
#include "core/user/reward.h"
#include "core/user/user_resources.h"
#include "core/user/user_services.h"
#include "net/requests/request_test_fixture.h"

namespace qm {
namespace {

using nlohmann::json;

// The two ids differ on purpose ("u_q_daily" and "q_daily"), so a frame that carried the wrong one
// would be noticed.
std::shared_ptr<UserQuest> quest(const std::string& id, bool completed, bool collected) {
    auto q = std::make_shared<UserQuest>();
    q->idString = "u_" + id;
    q->questId = id;
    q->completed = completed;
    q->collected = collected;
    return q;
}

// Quest definitions reduced to their rewards.
class QuestRewards : public QuestDefinitionService {
  public:
    // An id missing from the map gives null, which stands for a quest without a reward.
    std::shared_ptr<Reward> getQuestReward(std::string_view questId) const override {
        const auto it = gold.find(std::string(questId));
        if (it == gold.end())
            return nullptr;
        auto reward = std::make_shared<Reward>();
        reward->resources["Gold"] = it->second;
        return reward;
    }
    std::map<std::string, int> gold;
};

class ProgressionRequestsTest : public testing::RequestTest {
  protected:
    // `setQuests` replaces a service that is shared beyond the test object, so it is put back
    // before the next test runs.
    void TearDown() override {
        MetaServices::restoreDefaults();
        RequestTest::TearDown();
    }
    // Returns the pointer that was stored. Comparing it later with the session's pointer shows
    // whether the list was replaced, not merely whether its contents are equal.
    std::shared_ptr<JsonList<UserQuest>> storeQuests(JsonList<UserQuest> list) {
        auto quests = std::make_shared<JsonList<UserQuest>>(std::move(list));
        DataStore::session().UpdateOrAddData(quests);
        return quests;
    }
    // Sends and flushes but does not answer, so each test chooses the reply. The callback notes
    // the size of the list at once, since the list is passed by reference.
    void reroll() {
        RerollQuestService::sendRerollQuestMessage(
            *quest("q_daily", false, false),
            [this](std::shared_ptr<UserQuest> q, const JsonList<UserQuest>& list) {
                rerolled.push_back(q);
                listSizes.push_back(list.size());
            });
        flush();
    }
    std::vector<std::shared_ptr<UserQuest>> rerolled;
    std::vector<std::size_t> listSizes;
};

// The stored list has two quests and the callback must see two: the new quest is handed over
// separately and not merged in.
TEST_F(ProgressionRequestsTest, ARerollHandsOnTheNewQuestWithTheSessionsListUnchanged) {
    const auto quests =
        storeQuests({quest("q_daily", false, false), quest("q_weekly", true, false)});
    reroll();
    EXPECT_EQ(
        frames(),
        std::vector<std::string>{
            R"({"message":"backendMessage", "id":N, "content":{"message":"RerollQuest", "questId":"q_daily"}})"});
    answer(writtenIds.back(),
           {{"message", "RerollQuestResult"},
            {"newQuest", {{"idString", "u_new"}, {"questId", "q_new"}, {"viewed", true}}}});
    ASSERT_EQ(rerolled.size(), 1u);
    EXPECT_EQ(rerolled[0]->idString, "u_new");
    EXPECT_EQ(rerolled[0]->questId, "q_new");
    EXPECT_TRUE(rerolled[0]->viewed);
    EXPECT_EQ(listSizes, std::vector<std::size_t>{2});
    // Equal pointers mean that the session still holds the very same list.
    EXPECT_EQ(DataStore::session().GetData<JsonList<UserQuest>>(), quests);
    EXPECT_EQ(quests->size(), 2u);
}

// The first case passes a JSON string whose text is broken JSON, so the frame parses and only its
// content fails. The other cases have readable content with a missing or unusable quest.
TEST_F(ProgressionRequestsTest, ARerollReplyThatCannotBeReadCallsNothingAndTheConnectionGoesOn) {
    const auto quests = storeQuests({quest("q_daily", false, false)});
    struct Case {
        const char* name;
        json content;
        const char* logged;
    } cases[] = {
        // The request controller refuses it before any handler sees it.
        {"content that is not JSON", json("{not json"),
         "Received backend content that is not JSON"},
        {"no new quest", json{{"message", "RerollQuestResult"}}, "the reply holds no new quest"},
        {"a new quest that is a text", json{{"message", "RerollQuestResult"}, {"newQuest", "q"}},
         "the reply holds no new quest"},
        {"a new quest with a field of the wrong type",
         json{{"message", "RerollQuestResult"}, {"newQuest", {{"completed", "yes"}}}},
         "the new quest cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reroll();
        answer(writtenIds.back(), c.content);
        // `rerolled` is not cleared between cases because none of them may add to it.
        EXPECT_TRUE(rerolled.empty());
        EXPECT_TRUE(log.contains(c.logged));
        // An unreadable reply still ends its request; if it stayed in the waiting list, it could
        // time out later.
        EXPECT_TRUE(connector.waiting().empty());
    }
    EXPECT_EQ(DataStore::session().GetData<JsonList<UserQuest>>(), quests);
    EXPECT_EQ(quests->at(0)->questId, "q_daily");
    // Such replies are only logged; the player sees no popup.
    EXPECT_TRUE(popups.empty());
    // A frame that is not JSON is dropped; the next reroll is answered as usual.
    reroll();
    // The frame breaks off before its id, so it cannot be matched to a request. The reroll
    // therefore stays in the waiting list and the proper answer below still completes it.
    connector.onMessageReceived("{\"message\":\"backendMessageResult\", \"id\":");
    EXPECT_TRUE(log.contains("Dropping a frame that is not JSON"));
    EXPECT_EQ(connector.waiting().size(), 1u);
    answer(writtenIds.back(),
           {{"message", "RerollQuestResult"}, {"newQuest", {{"questId", "q2"}}}});
    ASSERT_EQ(rerolled.size(), 1u);
    EXPECT_EQ(rerolled[0]->questId, "q2");
}

TEST_F(ProgressionRequestsTest, CollectingAppliesTheRewardsOfCompletedUncollectedQuestsFirst) {
    auto rewards = std::make_shared<QuestRewards>();
    // The amounts make a mistake readable: a total above 100 means that the collected quest was
    // counted, one above 1000 the open one. "no_reward" is left out of the map.
    rewards->gold = {{"done", 10}, {"done_too", 5}, {"taken", 100}, {"open", 1000}};
    MetaServices::setQuests(rewards);
    auto resources = std::make_shared<UserResources>();
    resources->resources["Gold"] = 1;
    DataStore::session().UpdateOrAddData(resources);
    const auto quests = storeQuests({quest("done", true, false), quest("taken", true, true),
                                     quest("open", false, false), quest("no_reward", true, false),
                                     quest("done_too", true, false)});
    // The gold is compared before the flush, which shows that the rewards do not wait for the
    // server.
    CollectAllQuestsService().sendCollectAllQuestMessage();
    // 1 + 10 + 5: the collected, the unfinished and the rewardless quests add nothing.
    EXPECT_EQ(resources->resources["Gold"], 16);
    EXPECT_FALSE(quests->at(0)->collected);
    EXPECT_FALSE(quests->at(4)->collected);
    flush();
    EXPECT_EQ(frames().size(), 1u);

    // Nothing to collect: sent all the same.
    storeQuests({});
    // With an empty list the gold stays at 16, yet a second frame goes out.
    CollectAllQuestsService().sendCollectAllQuestMessage();
    flush();
    EXPECT_EQ(resources->resources["Gold"], 16);
    EXPECT_EQ(frames().size(), 2u);
}

TEST_F(ProgressionRequestsTest, ClaimingNewsDropsEveryEntryOfItsIdOnlyWhenItExpiresOnCollection) {
    // Makes a new object on each call, so an entry claimed below shares only its id with those in
    // the list.
    const auto entry = [](const std::string& id, bool expires) {
        auto news = std::make_shared<PopupDefinition>();
        news->idString = id;
        news->expiresWhenCollected = expires;
        return news;
    };
    // Reads the session anew each time, because a claim may have replaced the list.
    const auto ids = [] {
        std::vector<std::string> out;
        for (const auto& n : *DataStore::session().GetData<JsonList<PopupDefinition>>())
            out.push_back(n->idString);
        return out;
    };
    // The id n1 occurs twice, with n2 in between, to show that removal does not stop at the first
    // match.
    auto list = std::make_shared<JsonList<PopupDefinition>>(
        JsonList<PopupDefinition>{entry("n1", true), entry("n2", false), entry("n1", true)});
    DataStore::session().UpdateOrAddData(list);

    int claimed = 0;
    NewsService::sendClaimNewsMessage(entry("n2", false), [&] { ++claimed; });
    // For news that stays, the list is not even rebuilt: the session holds the same pointer.
    EXPECT_EQ(DataStore::session().GetData<JsonList<PopupDefinition>>(), list);
    EXPECT_EQ(ids(), (std::vector<std::string>{"n1", "n2", "n1"}));

    NewsService::sendClaimNewsMessage(entry("n1", true), [&] { ++claimed; });
    // The list is already shorter although neither claim has been written, let alone answered.
    EXPECT_EQ(ids(), std::vector<std::string>{"n2"});
    flush();
    EXPECT_EQ(written.size(), 2u);
    // One flush wrote both claims, so they are answered by id, in the order in which they were
    // sent.
    answer(writtenIds[0], {{"message", "claimNewsResult"}});
    answer(writtenIds[1], {{"message", "claimNewsResult"}});
    EXPECT_EQ(claimed, 2);
}

TEST_F(ProgressionRequestsTest, NewsIsMarkedViewedEvenWhenTheRequestCannotGo) {
    auto news = std::make_shared<PopupDefinition>();
    news->idString = "n1";
    // With an empty source the request has no controller to go to, so nothing is queued; the
    // viewed flag must be set regardless.
    WSController::setInstanceSource({});
    NewsService::sendMarkNewsViewedMessage(news);
    EXPECT_TRUE(news->viewed);
    EXPECT_TRUE(connector.queued().empty());
}

TEST_F(ProgressionRequestsTest, TheNextGlorySeasonCallsBackOnSuccessOnlyThenResetsTheCardIcons) {
    // Drops what earlier tests may have loaded, so the card comes from the tables set up below.
    // The same two calls at the end keep "Zap" from reaching later tests.
    JsonTools::resetForTests();
    JsonCardsManager::clearCachedJsons();
    auto lists = std::make_shared<JsonTableSource>();
    lists->texts["Spell"] =
        R"([{"idString": "s1", "name": "Zap", "cardType": "SPELL", "cardIcon": ["icon_a"]}])";
    // The other card tables are given as empty arrays, so "s1" is the only card defined.
    for (const char* empty : {"Ally", "Champion", "Equipment", "Enhancement", "Relic", "Lore"})
        lists->texts[empty] = "[]";
    JsonTools::setEntrySource(lists);
    const auto card = JsonCardsManager::getCard("s1");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getIconToShow(), "icon_a");
    // The chosen icon is kept until the seasons are reset.
    card->cardIcon = {"icon_b"};
    EXPECT_EQ(card->getIconToShow(), "icon_a");

    int progressed = 0;
    // Stays empty if the callback does not run, which then fails the comparison with "icon_a".
    std::optional<std::string> iconInCallback;
    GloryPathService::progressGloryPath([&] { ++progressed; });
    flush();
    // A refused request neither calls back nor resets: the count stays 0 and the icon stays
    // "icon_a".
    answerLast("ProgressGloryPath", "InternalError", 1);
    EXPECT_EQ(progressed, 0);
    EXPECT_EQ(card->getIconToShow(), "icon_a");
    // Reading the icon inside the callback proves the order: "icon_a" there, and "icon_b" only
    // once the callback has returned and the seasons are reset.
    GloryPathService::progressGloryPath([&] {
        ++progressed;
        iconInCallback = card->getIconToShow();
    });
    flush();
    answerLast("ProgressGloryPath");
    EXPECT_EQ(progressed, 1);
    EXPECT_EQ(iconInCallback, "icon_a");
    EXPECT_EQ(card->getIconToShow(), "icon_b");
    // The one popup belongs to the refused first attempt.
    EXPECT_EQ(popups.size(), 1u);
    JsonTools::resetForTests();
    JsonCardsManager::clearCachedJsons();
}

}  // namespace
}  // namespace qm
