/*
 * Exercises the campaign manager's static calls against a small JSON campaign list: listing,
 * selection, progression, reward lookup, unlock announcements and purchase. Each test starts from
 * the content its fixture installs in SetUp, then reads results back from the state the manager
 * works on, such as the session's DataStore, the saved preference, the log, the recorded pending
 * actions and the manager call log. The manager remembers the selected campaign between calls, so
 * a test that changes the preference behind it has to call reset before the change shows. Two
 * further fixtures give a list that holds just the tutorial, and a socket on which the purchase
 * message can be caught.
 */
#include "modes/campaign/campaign_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "collection/collection_hooks.h"
#include "core/content/json_cards_manager.h"
#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/services/user_preferences.h"
#include "core/services/user_prefs.h"
#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/test_support.h"
#include "engine/ui/image.h"
#include "modes/modes_test_fixture.h"
#include "platform/test_data_folder.h"

namespace qm {
namespace {

// These ids must match the idString values in kCampaigns, because the tests look campaigns up and
// compare results by them.
constexpr const char* kTutorial = "5d9f4bf50be82060a6117d53";
constexpr const char* kFirst = "5c87dcc4b6c9d86e993f17a1";
// Listed before kFirst in the content, so "first listed" and position 1 both mean this campaign,
// while getFirstCampaign is expected to return kFirst.
constexpr const char* kSecond = "camp_second";

// The tutorial campaign is listed first in the content, so that dropping it shows.
constexpr const char* kCampaigns = R"([
  {"idString":"5d9f4bf50be82060a6117d53","name":"Tutorial","itemType":"Campaign",
   "missions":[{"id":1001,"definitions":[{"difficulty":1,"tutorial":true,
                                          "reward":{"cardRewards":[{"card":{"id":"a3"}}]}}]}]},
  {"idString":"camp_second","name":"Second","nameKey":"campaign_second","itemType":"Campaign",
   "missions":[{"id":201,"chapter":1,"enemy":{"id":"c2"},
                "definitions":[{"difficulty":1,"reward":{"cardRewards":[{"card":{"id":"a1"}}]}},
                               {"difficulty":2,"reward":{"cardRewards":[{"card":{"id":"a2"}}]}}]}]},
  {"idString":"5c87dcc4b6c9d86e993f17a1","name":"First","nameKey":"campaign_first","itemType":"Campaign",
   "missions":[{"id":101,"chapter":1,"enemy":{"id":"c1"},
                "definitions":[{"difficulty":1,"reward":{"cardRewards":[{"card":{"id":"a1"}}]}},
                               {"difficulty":2,"reward":{"cardRewards":[{"card":{"id":"s1"}}]}},
                               {"difficulty":3,"reward":{"cardRewards":[{"card":{"id":"s1"}}]}}]},
               {"id":102,"chapter":1,"definitions":[{"difficulty":1}]}]}])";

// Base of most tests here: three campaigns, of which two are listed, and the few texts that the
// name and popup checks need.
class CampaignManagerTest : public testing::ModesTest {
  protected:
    void SetUp() override {
        ModesTest::SetUp();
        setList("Campaign", kCampaigns);
        // The first two keys are the nameKey values of the content. In the last text {0} takes the
        // campaign's name, so kFirst gives "The Fens awaits".
        loadTexts({{"campaign_first", "The Fens"},
                   {"campaign_second", "Ash Road"},
                   {"champion_warden", "Warden of Reeds"},
                   {"unlocked_campaign_body", "{0} awaits"}});
    }
    // Turns a missing selection into the word "none", so a comparison fails with a readable value
    // instead of dereferencing null.
    static std::string selectedId() {
        const auto selected = CampaignManager::getCampaignSelected();
        return selected ? selected->idString : "none";
    }
    // Puts a progression record in the session, keyed by mission id as text. The caller gets the
    // very record the session holds, so it can check changes the manager makes in place.
    static std::shared_ptr<UserCampaignProgression> progress(std::map<std::string, int> missions) {
        auto record = std::make_shared<UserCampaignProgression>();
        record->missions = std::move(missions);
        DataStore::session().UpdateOrAddData(record);
        return record;
    }
};

TEST_F(CampaignManagerTest, TheListLeavesOutTheTutorialCampaign) {
    // Three campaigns are in the content and two come back, in content order.
    const auto& list = CampaignManager::getCampaigns();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->idString, kSecond);
    EXPECT_EQ(list[1]->idString, kFirst);
    // Lookup by id covers the listed campaigns alone, so the tutorial can be reached only through
    // its own getter.
    EXPECT_EQ(CampaignManager::getCampaignById(kTutorial), nullptr);
    ASSERT_NE(CampaignManager::getTutorialCampaign(), nullptr);
    EXPECT_EQ(CampaignManager::getTutorialCampaign()->idString, kTutorial);
    ASSERT_NE(CampaignManager::getFirstCampaign(), nullptr);
    // kFirst stands at index 1 of the list, which shows that this getter does not simply take the
    // front element.
    EXPECT_EQ(CampaignManager::getFirstCampaign()->idString, kFirst);
}

TEST_F(CampaignManagerTest, PositionsCountFromOneAndOthersGiveNoneWithAnError) {
    struct Case {
        const char* pos;
        const char* expected;  // nullptr: none
    };
    // With two campaigns listed, 0 is one below the range and 3 is one past it. "1x" shows that
    // the whole text has to be a number, not just its start.
    for (const Case c : {Case{.pos = "1", .expected = kSecond}, Case{.pos = "2", .expected = kFirst},
                         Case{.pos = "0", .expected = nullptr}, Case{.pos = "3", .expected = nullptr},
                         Case{.pos = "-1", .expected = nullptr}, Case{.pos = "1x", .expected = nullptr},
                         Case{.pos = "", .expected = nullptr}}) {
        SCOPED_TRACE(c.pos);
        // An error logged for an earlier position would otherwise still be found and spoil the
        // checks of this one.
        log.clear();
        const auto campaign = CampaignManager::getCampaign(c.pos);
        if (c.expected) {
            ASSERT_NE(campaign, nullptr);
            EXPECT_EQ(campaign->idString, c.expected);
            EXPECT_FALSE(logged("getCampaign"));
        } else {
            EXPECT_EQ(campaign, nullptr);
            EXPECT_TRUE(logged("getCampaign: no campaign at position"));
        }
    }
}

TEST_F(CampaignManagerTest, ASavedChoiceOutsideTheListSelectsTheFirstListedLeavingTheChoice) {
    struct Case {
        const char* name;
        const char* saved;
        const char* selected;
    };
    // The tutorial's id exists in the content but not in the list, so as a saved choice it is
    // treated like an unknown id.
    for (const Case c : {Case{.name = "nothing saved", .saved = "", .selected = kSecond},
                         Case{.name = "unknown", .saved = "nope", .selected = kSecond},
                         Case{.name = "the tutorial", .saved = kTutorial, .selected = kSecond},
                         Case{.name = "a listed one", .saved = kFirst, .selected = kFirst}}) {
        SCOPED_TRACE(c.name);
        // Drops the campaign remembered from the previous case; without this the newly saved
        // choice would not be read.
        CampaignManager::reset();
        UserPreferences::selectedCampaign(c.saved);
        EXPECT_EQ(selectedId(), c.selected);
        // The fallback is not written back: after "nope" the selected campaign is kSecond, yet the
        // preference still says "nope".
        EXPECT_EQ(UserPreferences::getSelectedCampaign(), c.saved);
    }
}

TEST_F(CampaignManagerTest, TheSavedChoiceIsReadOnceUntilResetOrSelect) {
    // A file-backed store takes the place of the fixture's store, so that saving can be proved by
    // reading the file again. The former store is kept to be put back at the end.
    platform::TestDataFolder data;
    auto previous =
        platform::PreferenceStore::setInstance(std::make_unique<platform::JsonPreferenceStore>());
    UserPreferences::selectedCampaign(kFirst);
    EXPECT_EQ(selectedId(), kFirst);
    // The selection was already read as kFirst, so this write changes the preference but not the
    // campaign in use.
    UserPreferences::selectedCampaign(kSecond);
    EXPECT_EQ(selectedId(), kFirst) << "a changed preference counts only after reset";
    CampaignManager::reset();
    EXPECT_EQ(selectedId(), kSecond);

    // With true the choice is both used at once and saved; no reset is needed for it to show.
    CampaignManager::selectCampaign(CampaignManager::getCampaignById(kFirst), true);
    EXPECT_EQ(selectedId(), kFirst);
    // Saved to the file: a fresh store reads it back.
    platform::PreferenceStore::setInstance(std::make_unique<platform::JsonPreferenceStore>());
    EXPECT_EQ(UserPreferences::getSelectedCampaign(), kFirst);

    // With false the choice holds for the running session and the saved preference keeps its old
    // value, here kFirst.
    CampaignManager::selectCampaign(CampaignManager::getCampaignById(kSecond), false);
    EXPECT_EQ(selectedId(), kSecond);
    EXPECT_EQ(UserPreferences::getSelectedCampaign(), kFirst) << "not saved";
    // The store is shared by the whole process, so later tests would go on using the file-backed
    // one if it were left in place.
    platform::PreferenceStore::setInstance(std::move(previous));
}

TEST_F(CampaignManagerTest, SelectFirstCampaignSavesTheFirstListed) {
    CampaignManager::selectFirstCampaign();
    // The first listed campaign is meant, which is kSecond, and not the one getFirstCampaign
    // returns.
    EXPECT_EQ(UserPreferences::getSelectedCampaign(), kSecond);
    EXPECT_EQ(selectedId(), kSecond);
}

TEST_F(CampaignManagerTest, ResetForgetsEachCampaignsSessionState) {
    // The same object is asked before and after the reset, so the last played mission has to be
    // cleared in the campaign itself, not merely forgotten by the manager.
    const auto campaign = CampaignManager::getCampaignById(kFirst);
    campaign->setLastPlayedMission(campaign->getFirstMission(), false);
    CampaignManager::reset();
    EXPECT_EQ(campaign->getLastPlayedMission(), nullptr);
}

TEST_F(CampaignManagerTest, ProgressComesFromTheSession) {
    // Without a record in the session the progression is null, and a campaign then counts as
    // unavailable.
    EXPECT_EQ(CampaignManager::getProgression(), nullptr);
    const auto first = CampaignManager::getCampaignById(kFirst);
    EXPECT_FALSE(CampaignManager::isCampaignAvailable(*first));
    // Mission 101 belongs to kFirst alone. Progress on it opens that campaign and leaves kSecond,
    // whose only mission is 201, closed.
    progress({{"101", 1}});
    EXPECT_TRUE(CampaignManager::isCampaignAvailable(*first));
    EXPECT_FALSE(CampaignManager::isCampaignAvailable(*CampaignManager::getCampaignById(kSecond)));
}

// Maps a tutorial checkpoint to progress values for missions 1001 to 1004. Checkpoints 3 and 5
// give the same result; 6 raises 1003 from 1 to 2 and adds 1004 at 1; at 7 and at 15 all four
// stand at 2.
TEST_F(CampaignManagerTest, TheTutorialMissionsFollowTheCheckpoint) {
    struct Case {
        int checkpoint;
        std::map<std::string, int> expected;  // besides the unrelated mission 101
    };
    const std::vector<Case> cases = {
        {.checkpoint = 0, .expected = {{"1001", 1}}},
        {.checkpoint = 1, .expected = {{"1001", 1}}},
        {.checkpoint = 2, .expected = {{"1001", 2}, {"1002", 1}}},
        {.checkpoint = 3, .expected = {{"1001", 2}, {"1002", 2}, {"1003", 1}}},
        {.checkpoint = 5, .expected = {{"1001", 2}, {"1002", 2}, {"1003", 1}}},
        {.checkpoint = 6, .expected = {{"1001", 2}, {"1002", 2}, {"1003", 2}, {"1004", 1}}},
        {.checkpoint = 7, .expected = {{"1001", 2}, {"1002", 2}, {"1003", 2}, {"1004", 2}}},
        {.checkpoint = 15, .expected = {{"1001", 2}, {"1002", 2}, {"1003", 2}, {"1004", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkpoint);
        // From a record further on, so that the zeros must remove keys.
        const auto record =
            progress({{"101", 3}, {"1001", 2}, {"1002", 2}, {"1003", 2}, {"1004", 2}});
        CampaignManager::fixCampaignProgressionForCheckpoint(c.checkpoint);
        auto expected = c.expected;
        // Mission 101 is no tutorial mission, so its value of 3 has to survive each rewrite.
        expected["101"] = 3;
        EXPECT_EQ(record->missions, expected);
    }
}

// A value of 0 or less erases the key instead of storing it: {7: 2, 8: 1} with progress 0 for
// mission 7 becomes {8: 1}. Erasing a mission that has no entry changes nothing.
TEST_F(CampaignManagerTest, OverridingProgressStoresPositiveValuesAndRemovesTheRest) {
    struct Case {
        const char* name;
        std::map<std::string, int> before;
        int progress;
        std::map<std::string, int> after;
    };
    const std::vector<Case> cases = {
        {.name = "added", .before = {}, .progress = 3, .after = {{"7", 3}}},
        {.name = "replaced", .before = {{"7", 1}}, .progress = 2, .after = {{"7", 2}}},
        {.name = "0 removes", .before = {{"7", 2}, {"8", 1}}, .progress = 0, .after = {{"8", 1}}},
        {.name = "below 0 removes", .before = {{"7", 2}}, .progress = -4, .after = {}},
        {.name = "0 of an absent one", .before = {{"8", 1}}, .progress = 0, .after = {{"8", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserCampaignProgression record;
        record.missions = c.before;
        // The mission is given as the number 7, while the record is keyed by the text "7". The
        // record is passed in directly, so the session plays no part.
        CampaignManager::overrideMissionProgress(record, 7, c.progress);
        EXPECT_EQ(record.missions, c.after);
    }
}

// When several missions give the card, the last in content order wins. Card a1 is a reward in both
// mission 201 and mission 101, and the campaign of 101 is listed later. Card s1 is on difficulties
// 2 and 3 of mission 101, so 3 is reported.
TEST_F(CampaignManagerTest, TheCardRewardLookupGivesTheLastMatch) {
    struct Case {
        const char* card;
        const char* campaign;  // nullptr: nothing matches
        std::uint64_t mission = 0;
        int difficulty = 0;
    };
    // The list also holds mission 102, whose definition has no reward; it must neither match nor
    // stop the search.
    for (const Case c :
         {Case{.card = "a1", .campaign = kFirst, .mission = 101, .difficulty = 1},  // later campaign
          Case{.card = "s1", .campaign = kFirst, .mission = 101, .difficulty = 3},  // later definition
          Case{.card = "a2", .campaign = kSecond, .mission = 201, .difficulty = 2},
          Case{.card = "a3", .campaign = nullptr},  // only the tutorial gives it
          Case{.card = "a4", .campaign = nullptr}}) {
        SCOPED_TRACE(c.card);
        const auto found = CampaignManager::getMissionsWithReward(*JsonCardsManager::getCard(c.card));
        // A failed lookup leaves all three result pointers null, not only the campaign.
        if (!c.campaign) {
            EXPECT_EQ(found.campaign, nullptr);
            EXPECT_EQ(found.mision, nullptr);
            EXPECT_EQ(found.difficultyDefinition, nullptr);
            continue;
        }
        // Ends the test before a null campaign would be dereferenced below.
        ASSERT_NE(found.campaign, nullptr);
        EXPECT_EQ(found.campaign->idString, c.campaign);
        EXPECT_EQ(found.mision->id, c.mission);
        EXPECT_EQ(found.difficultyDefinition->difficulty, c.difficulty);
    }
}

// Goes through the hook that the collection calls instead of the manager, so the connection
// between the two is covered as well as the lookup.
TEST_F(CampaignManagerTest, TheCollectionAsksTheLookupForTheNames) {
    const auto names =
        CollectionHooks::current().getMissionsWithReward(*JsonCardsManager::getCard("a2"));
    EXPECT_EQ(names.campaignName, "Ash Road");
    // The expected name is taken from champion c2 itself, because mission 201 names that champion
    // as its enemy.
    EXPECT_EQ(names.enemyName, JsonCardsManager::getChampion("c2")->nameTranslated());
    const auto first =
        CollectionHooks::current().getMissionsWithReward(*JsonCardsManager::getCard("a1"));
    // Card a1 again resolves to the later listed campaign, so the names are those of kFirst and of
    // its enemy c1.
    EXPECT_EQ(first.campaignName, "The Fens");
    EXPECT_EQ(first.enemyName, "Warden of Reeds");
    const auto none =
        CollectionHooks::current().getMissionsWithReward(*JsonCardsManager::getCard("a4"));
    // No campaign gives a4, and the hook answers with empty names instead of failing.
    EXPECT_TRUE(none.campaignName.empty());
    EXPECT_TRUE(none.enemyName.empty());
}

TEST_F(CampaignManagerTest, AnUnlockedCampaignIsAnnouncedAndKeptAsPendingActions) {
    const auto campaign = CampaignManager::getCampaignById(kFirst);
    // No icon image and no sprite name are given here, so the expected calls contain null for the
    // icon and no setIconSprite.
    CampaignManager::showPopupUnlockedCampaign(campaign, [] {}, nullptr);
    const auto pending = recordedPendingActions();
    // One announcement leaves two pending actions, the boss before the animation. Both carry the
    // campaign's id and are marked to persist.
    ASSERT_EQ(pending.size(), 2u);
    for (const auto& entry : pending) {
        SCOPED_TRACE(entry.action);
        EXPECT_EQ(entry.data, kFirst);
        EXPECT_TRUE(entry.persist);
    }
    EXPECT_EQ(pending[0].action, CampaignPendingActions::UnlockCampaignShowBoss);
    EXPECT_EQ(pending[1].action, CampaignPendingActions::UnlockCampaignShowAnim);
    const auto calls = ManagerCallLog::calls();
    // Only the last three calls are compared, so whatever was logged earlier does not matter.
    const std::vector<std::string> tail(calls.end() - 3, calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "ViewManager.openView(ADDED_ITEM)",
                        "ADDED_ITEM.init(unlocked_campaign_title, , null)",
                        "ADDED_ITEM.setDescription(The Fens awaits)"}));
}

// The popup shows the icon of the reward that was claimed; an icon image given wins over it.
TEST_F(CampaignManagerTest, TheUnlockPopupShowsTheClaimedRewardsIcon) {
    const auto campaign = CampaignManager::getCampaignById(kFirst);
    engine::testing::TestWorld world;
    engine::GameObject* holder = engine::GameObject::createUI("Icon", nullptr);
    engine::Image* image = holder->addComponent<engine::Image>();
    struct Case {
        const char* name;
        engine::Image* icon;
        std::string sprite;
        std::vector<std::string> calls;
    };
    // Without an image the sprite is set by name after init. With an image, init receives it and
    // no setIconSprite call may follow, although a sprite name is given too.
    const Case cases[] = {
        {.name = "the reward's sprite by name", .icon = nullptr, .sprite = "campaign_unlock_fens",
         .calls = {"ADDED_ITEM.init(unlocked_campaign_title, , null)",
                   "ADDED_ITEM.setIconSprite(campaign_unlock_fens)",
                   "ADDED_ITEM.setDescription(The Fens awaits)"}},
        {.name = "an icon image given", .icon = image, .sprite = "campaign_unlock_fens",
         .calls = {"ADDED_ITEM.init(unlocked_campaign_title, , icon)",
                   "ADDED_ITEM.setDescription(The Fens awaits)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CampaignManager::showPopupUnlockedCampaign(campaign, [] {}, c.icon, c.sprite);
        const auto calls = ManagerCallLog::calls();
        // Makes sure the log is long enough before the next check steps back from its end.
        ASSERT_GE(calls.size(), c.calls.size());
        // Takes as many trailing calls as the case expects, three and then two. An unwanted
        // setIconSprite would fall into the tail of the second case and fail it.
        EXPECT_EQ(std::vector<std::string>(calls.end() - static_cast<std::ptrdiff_t>(c.calls.size()), calls.end()),
                  c.calls);
    }
}

// The unlocked difficulty is one pending action holding one campaign id, so the second call
// replaces kFirst with kSecond and adds no second entry.
TEST_F(CampaignManagerTest, OnePendingDifficultyUnlockHoldsOneCampaign) {
    CampaignManager::setCampaignJustUnlockedDifficulty(*CampaignManager::getCampaignById(kFirst), 2);
    CampaignManager::setCampaignJustUnlockedDifficulty(*CampaignManager::getCampaignById(kSecond), 3);
    const auto pending = recordedPendingActions();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].action, CampaignPendingActions::UnlockCampaignDifficulty);
    EXPECT_EQ(pending[0].data, kSecond);
    EXPECT_TRUE(pending[0].persist);
    // The modes hook must give back the same campaign id that was recorded.
    EXPECT_EQ(ModesHooks::current().getActionData(CampaignPendingActions::UnlockCampaignDifficulty, ""),
              kSecond);
}

// The content holds the tutorial alone, so the list is empty once the tutorial has been left out
// of it.
class EmptyCampaignListTest : public testing::ModesTest {
  protected:
    void SetUp() override {
        ModesTest::SetUp();
        setList("Campaign", R"([{"idString":"5d9f4bf50be82060a6117d53","missions":[]}])");
    }
};

TEST_F(EmptyCampaignListTest, NothingToSelectGivesNoneAndAnError) {
    EXPECT_TRUE(CampaignManager::getCampaigns().empty());
    EXPECT_EQ(CampaignManager::getCampaignSelected(), nullptr);
    EXPECT_TRUE(logged("getCampaignSelected: the campaign list is empty"));
    // With nothing to choose, the call logs an error and returns; there is no listed campaign to
    // save.
    CampaignManager::selectFirstCampaign();
    EXPECT_TRUE(logged("selectFirstCampaign: the campaign list is empty"));
    EXPECT_EQ(CampaignManager::getFirstCampaign(), nullptr);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Runs on the socket fixture, so the campaign list has to be installed again. No texts are loaded,
// since the purchase message is checked by id and type.
class CampaignPurchaseTest : public testing::ModesSocketTest {
  protected:
    void SetUp() override {
        ModesSocketTest::SetUp();
        setList("Campaign", kCampaigns);
    }
};

TEST_F(CampaignPurchaseTest, ABoughtCampaignIsABuyOfTheCampaignWithTheCurrency) {
    bool bought = false;
    // The last argument is the continuation, which may run only after the backend has answered.
    CampaignManager::buyCampaign(CampaignManager::getCampaignById(kSecond), MonetizationType::Gold,
                                 [&] { bought = true; });
    const auto frames = flush();
    ASSERT_EQ(frames.size(), 1u);
    const auto frame = nlohmann::json::parse(frames[0]);
    const auto& content = frame.at("content");
    // The content may arrive as JSON text or as a nested object, and the checks below work with
    // either.
    const auto inner = content.is_string() ? nlohmann::json::parse(content.get<std::string>()) : content;
    EXPECT_EQ(inner.at("message"), "buy");
    EXPECT_EQ(inner.at("purchase").at("type"), "CAMPAIGN");
    EXPECT_EQ(inner.at("purchase").at("id"), kSecond);
    EXPECT_EQ(inner.at("purchase").at("purchaseWith"), "Gold");
    // Sending the request alone must not count as a purchase; the flag changes only after the
    // answer to that request.
    EXPECT_FALSE(bought);
    answerBackend(lastId, "buyResult");
    EXPECT_TRUE(bought);
}

}  // namespace
}  // namespace qm
