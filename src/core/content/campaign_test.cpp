/*
 * Checks how a campaign works out wins, unlocks, difficulties, rewards and names from its
 * definition and the player's progress. The fixture loads two small campaigns from JSON; a test
 * then puts a progress record in the session and asks the campaign questions that depend on it.
 * Progress maps a mission id, as text, to a number: 1 is reached but not won, 2 is won on Normal,
 * 3 is won on Hard too. The selected difficulty also passes through a stored preference, which the
 * fixture deletes before and after each test.
 */
#include "core/content/campaign.h"

#include <gtest/gtest.h>

#include "core/content/meta_test_support.h"
#include "core/content/record_json.h"
#include "core/services/user_prefs.h"
#include "platform/preference_store.h"

namespace qm {
namespace {

using D = Campaign::Difficulty;

class CampaignTest : public testing::MetaRecordsTest {
  protected:
    void SetUp() override {
        MetaRecordsTest::SetUp();
        // A stored difficulty survives campaign->reset(), so one left by another test would become
        // this test's starting selection.
        UserPrefs::DeleteKey("CampaignDifficulty_camp1");
        // The gaps in the data matter to the tests: mission 103 and difficulty 2 of mission 102
        // have no reward, and only mission 101 has a replay reward. The normal completion reward
        // is a cosmetic, which a player can own already; the alternative is plain Gold.
        setList("Campaign", R"([
          {"idString":"camp1","name":"Dark Woods","itemType":"Campaign",
           "rewardNormal":{"items":[{"item":{"id":"cb_camp"}}]},
           "rewardHard":{"resources":{"Gold":300}},
           "rewardAlternative":{"resources":{"Gold":100}},
           "missions":[
             {"id":101,"chapter":1,"definitions":[{"difficulty":1,"reward":{"resources":{"Gold":10}},
                                                   "replayReward":{"resources":{"Gold":2}}}]},
             {"id":102,"chapter":1,"bossBattle":true,"definitions":[{"difficulty":1,"reward":{"resources":{"Gold":20}}},
                                                                     {"difficulty":2}]},
             {"id":103,"chapter":2,"enemy":{"id":"c1"},"definitions":[{"difficulty":1,"completeDescriptionKey":"done"}]}]},
          {"idString":"tut","missions":[{"id":1,"definitions":[{"difficulty":1,"tutorial":true}]}]}])");
        campaign = Campaign::getById("camp1");
        // Fatal on purpose: the next line dereferences the pointer, and a fatal failure in SetUp
        // keeps the test body from running.
        ASSERT_TRUE(campaign);
        campaign->reset();
    }
    void TearDown() override {
        UserPrefs::DeleteKey("CampaignDifficulty_camp1");
        MetaRecordsTest::TearDown();
    }
    // Each call hands over a whole new record, so a mission left out of the map has no entry in
    // it.
    static void progress(const std::map<std::string, int>& missions) {
        auto record = std::make_shared<UserCampaignProgression>();
        record->missions = missions;
        DataStore::session().UpdateOrAddData(record);
    }
    // The id has to be one of camp1's missions, because the result is dereferenced unchecked.
    const Mission& mission(std::uint64_t id) { return *campaign->getMission(id); }

    std::shared_ptr<Campaign> campaign;
};

TEST_F(CampaignTest, BeforeLoginOnlyTheFirstMissionIsOpen) {
    EXPECT_FALSE(campaign->hasWonMission(mission(101)));
    EXPECT_TRUE(campaign->isUnlockedMission(mission(101)));
    EXPECT_FALSE(campaign->isUnlockedMission(mission(102)));
    EXPECT_EQ(campaign->getLastUnlockedMission()->id, 101u);
}

// Mission 101 is won and 102 is reached but not won, so 103 stays locked and chapter 1 is
// incomplete.
TEST_F(CampaignTest, ProgressDecidesWinsAndUnlocks) {
    progress({{"101", 2}, {"102", 1}});
    struct Case {
        std::uint64_t id;
        bool won, unlocked;
    };
    for (const Case c : {Case{101, true, true}, Case{102, false, true}, Case{103, false, false}}) {
        EXPECT_EQ(campaign->hasWonMission(mission(c.id)), c.won) << c.id;
        EXPECT_EQ(campaign->isUnlockedMission(mission(c.id)), c.unlocked) << c.id;
    }
    // The value 2 covers difficulty 1 only; a win on difficulty 2 would need 3.
    EXPECT_FALSE(campaign->hasWonMission(mission(101), 2));
    EXPECT_EQ(campaign->getLastUnlockedMission()->id, 102u);
    EXPECT_TRUE(campaign->isUnLockedChapter(1));
    EXPECT_FALSE(campaign->isUnLockedChapter(2));
    EXPECT_FALSE(campaign->isCompleteChapter(1));
    // Within a chapter the mission still to be won is the active one, here 102 and not the won
    // 101.
    EXPECT_EQ(campaign->getActiveMissionOnChapter(1)->id, 102u);
    EXPECT_EQ(campaign->getActiveMissionOnChapter(2)->id, 103u);  // its first mission is locked
    EXPECT_EQ(campaign->getActiveMissionOnChapter(7), nullptr);
}

TEST_F(CampaignTest, AFinishedChapterCentresOnItsFirstMission) {
    progress({{"101", 2}, {"102", 2}});
    EXPECT_TRUE(campaign->isCompleteChapter(1));
    EXPECT_EQ(campaign->getActiveMissionOnChapter(1)->id, 101u);
}

// A difficulty counts as complete only when the last mission is won too: without 103 in the first
// row, Hard stays closed. Raising all three values from 2 to 3 completes Hard and opens Fearless.
TEST_F(CampaignTest, HarderDifficultiesOpenAfterTheOneBelowIsComplete) {
    struct Case {
        std::map<std::string, int> missions;
        bool hard, fearless;
        D last;
    };
    const Case cases[] = {
        {{{"101", 2}, {"102", 2}}, false, false, D::Normal},
        {{{"101", 2}, {"102", 2}, {"103", 2}}, true, false, D::Hard},
        {{{"101", 3}, {"102", 3}, {"103", 3}}, true, true, D::Fearless},
    };
    for (const auto& c : cases) {
        progress(c.missions);
        EXPECT_TRUE(campaign->canSelectDifficulty(D::Normal));
        EXPECT_EQ(campaign->canSelectDifficulty(D::Hard), c.hard);
        EXPECT_EQ(campaign->canSelectDifficulty(D::Fearless), c.fearless);
        EXPECT_EQ(campaign->getLastUnlockedDifficulty(), c.last);
    }
}

TEST_F(CampaignTest, SelectedDifficultyIsStoredOnlyWhenAllowed) {
    const std::string key = "CampaignDifficulty_camp1";
    EXPECT_EQ(campaign->selectedDifficulty(), D::Normal);
    // With no progress Hard is not open, so the choice holds in memory only: no key is written,
    // and reset() brings back Normal.
    campaign->setSelectedDifficulty(D::Hard);
    EXPECT_EQ(campaign->selectedDifficulty(), D::Hard);
    EXPECT_FALSE(UserPrefs::HasKey(key));
    campaign->reset();
    EXPECT_EQ(campaign->selectedDifficulty(), D::Normal);

    progress({{"101", 2}, {"102", 2}, {"103", 2}});
    campaign->setSelectedDifficulty(D::Hard);
    EXPECT_EQ(UserPrefs::GetInt(key), 2);
    // Forgets the choice in memory, so the next answer has to come from the stored 2.
    campaign->reset();
    EXPECT_EQ(campaign->getSelectedDifficulty(), D::Hard);
    EXPECT_EQ(campaign->getSelectedDifficultyPos(), 2);

    UserPrefs::SetInt(key, 42);  // a damaged preference
    campaign->reset();
    EXPECT_EQ(campaign->selectedDifficulty(), D::Normal);
}

TEST_F(CampaignTest, MissionOrderAndSelection) {
    EXPECT_EQ(campaign->getMissionIdNumber(campaign->getMission(103).get()), 3);
    EXPECT_EQ(campaign->getNextMission(campaign->getLastMission().get()), nullptr);
    EXPECT_EQ(campaign->getPrevMission(campaign->getFirstMission().get()), nullptr);
    // A mission outside the campaign has no position: the next one is then the first mission, and
    // there is no previous one.
    Mission stranger;
    EXPECT_EQ(campaign->getNextMission(&stranger), campaign->getFirstMission());
    EXPECT_EQ(campaign->getPrevMission(&stranger), nullptr);

    // Mission 102 has no entry here, yet it becomes the current selection because 101 before it is
    // won. Winning it reports 103 as newly unlocked, while winning the last mission unlocks
    // nothing.
    progress({{"101", 2}});
    EXPECT_EQ(campaign->getCurrentSelectedMission()->id, 102u);
    EXPECT_TRUE(campaign->onWonSelectedMission());
    EXPECT_EQ(campaign->getNewUnlockedMission()->id, 103u);
    campaign->setSelectedMission(campaign->getLastMission());
    EXPECT_TRUE(campaign->iSelectedLastMission());
    EXPECT_FALSE(campaign->onWonSelectedMission());
    campaign->clearCurrentSelectedMission();
    EXPECT_EQ(campaign->selectedMission(), nullptr);
}

TEST_F(CampaignTest, JustCompletedOnlyAfterAFirstWinOfTheLastMission) {
    progress({{"101", 2}, {"102", 2}, {"103", 2}});
    // Progress is complete throughout, so only the arguments differ: true marks a mission that had
    // been won before, which does not count as just completing the campaign.
    campaign->setLastPlayedMission(campaign->getLastMission(), true);
    EXPECT_FALSE(campaign->hasJustCompleted());
    campaign->setLastPlayedMission(campaign->getLastMission(), false);
    EXPECT_TRUE(campaign->hasJustCompleted());
    campaign->setLastPlayedMission(campaign->getMission(102), false);
    EXPECT_FALSE(campaign->hasJustCompleted());
}

TEST_F(CampaignTest, MissionRewardsAndTexts) {
    progress({{"101", 2}});
    // With -1 the rewards come from the difficulty 1 definitions. Mission 101 is already won and
    // pays its replay reward of 2 instead of 10; mission 102 is not won and pays the full 20.
    // Asking for difficulty 3, which 102 does not define, gives null.
    EXPECT_EQ(campaign->getRewardForMission(mission(101), -1)->getResource("Gold"), 2);  // replay
    EXPECT_EQ(campaign->getRewardForMission(mission(102), -1)->getResource("Gold"), 20);
    EXPECT_EQ(campaign->getRewardForMission(mission(102), 3), nullptr);
    EXPECT_EQ(campaign->getRewards(1).size(), 2u);  // mission 103 has no reward
    EXPECT_EQ(mission(103).getCompleteText(2), "");
    EXPECT_TRUE(mission(102).isBoss());
    ASSERT_TRUE(mission(103).getEnemyChampion());
    EXPECT_EQ(mission(103).getEnemyChampion()->idString, "c1");
}

TEST_F(CampaignTest, CompletionRewardFallsBackWhenTheCosmeticIsOwned) {
    EXPECT_EQ(campaign->getCompletingReward(D::None, true), campaign->rewardNormal);
    // Owning the cosmetic is set up in two places: the id goes in the owned list, and the
    // catalogue gets a card back with that same id.
    meta->ownedCosmetics = {"cb_camp"};
    auto back = std::make_shared<Cosmetic>();
    back->idString = "cb_camp";
    back->itemType = ItemType::CardBack;
    catalogue->add(back);
    // Clears the list held by the reward, so the checks below do not rest on what the first call
    // left there.
    campaign->rewardNormal->clearConsolidateList();
    EXPECT_EQ(campaign->getCompletingReward(D::None, true), campaign->rewardAlternative);
    // The fallback applies only when the second argument is true; with false the normal reward is
    // returned even though its cosmetic is owned.
    EXPECT_EQ(campaign->getCompletingReward(D::None, false), campaign->rewardNormal);
    EXPECT_TRUE(campaign->hasToShowCompleteAlternativeReward(D::Normal));
    // The Hard reward is Gold, which cannot be owned already, so it is not replaced.
    EXPECT_EQ(campaign->getCompletingReward(D::Hard, true), campaign->rewardHard);
    campaign->updateCurrentCompleteReward();
    EXPECT_EQ(campaign->getCurrentCompleteReward(), campaign->rewardAlternative);
}

TEST_F(CampaignTest, LookupsAndNames) {
    EXPECT_EQ(Campaign::getByMissionId(103), campaign);
    EXPECT_EQ(Campaign::getByMissionId(999), nullptr);
    EXPECT_EQ(Campaign::getTutorialCampaign()->idString, "tut");
    EXPECT_FALSE(campaign->isTutorialCampaign());
    EXPECT_EQ(campaign->getNameReference(), "dark_woods");
    EXPECT_EQ(campaign->getNameLogo(), "Dark Woods mapLogo");
    std::string sprite;
    // The callback has to run before setSpriteChapter returns, since the result is checked on the
    // next line.
    campaign->setSpriteChapter(2, [&](const std::string& name) { sprite = name; });
    EXPECT_EQ(sprite, "Dark Woods chapter2");
    EXPECT_EQ(campaign->MaxOwn(), 1);
}

// Works on a record directly, without the session. Reaching mission 101 with value 1 is enough to
// make the campaign available, although it is not a win; a campaign without missions is not
// available.
TEST_F(CampaignTest, AvailabilityNeedsTheFirstMissionReached) {
    UserCampaignProgression record;
    EXPECT_FALSE(record.isCampaignAvailable(*campaign));
    record.missions["101"] = 1;
    EXPECT_TRUE(record.isCampaignAvailable(*campaign));
    EXPECT_FALSE(record.hasWon(101, 1));
    EXPECT_FALSE(record.isCampaignAvailable(Campaign()));
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST_F(CampaignTest, ADefinitionKnowsTheCardsItsRewardGives) {
    const auto definition = fromJsonText<DifficultyDefinition>(
        R"({"difficulty":1,"reward":{"cardRewards":[{"card":{"id":"a1"}}],"resources":{"Gold":5}}})");
    EXPECT_TRUE(definition.hasCardReward(*JsonCardsManager::getCard("a1")));
    EXPECT_FALSE(definition.hasCardReward(*JsonCardsManager::getCard("s1")));
    // A definition without a reward answers false for any card.
    EXPECT_FALSE(DifficultyDefinition().hasCardReward(*JsonCardsManager::getCard("a1")));
}

}  // namespace
}  // namespace qm
