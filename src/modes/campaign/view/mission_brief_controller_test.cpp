// The mission brief: what it shows for a mission, and Play's deck check and battle record.
#include "modes/campaign/view/mission_brief_controller.h"

#include <gtest/gtest.h>

#include "battle/flow/battle_info.h"
#include "collection/view/collection_view_hooks.h"
#include "core/user/reward.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "market/champions/champion_abilities_ui.h"
#include "modes/campaign/view/campaign_view_fixture.h"
#include "progression/view/rewards_loader_ui.h"
#include "shell/toast_text.h"

namespace qm {
namespace {

// Opens the real popup through the fixture's view manager and replaces the startBattle hook with a
// recorder, so a test can check which record reaches the battle without running one. Each test
// starts from MAIN with the champion c1 owned.
class MissionBriefTest : public testing::CampaignViewTest {
  protected:
    void SetUp() override {
        CampaignViewTest::SetUp();
        ownChampion("c1");
        CollectionViewHooks::current().startBattle = [this](std::shared_ptr<BattleInfo> battle) {
            started.push_back(battle);
        };
        open(ViewType::MAIN);
    }
    // Sets the difficulty on the shared campaign before opening, because the brief takes what it
    // shows from the campaign at its selected difficulty. The three frames let the queued opening
    // finish. The result is null when no brief is open, so callers assert it before use.
    MissionBriefController* brief(std::uint64_t id, int difficulty = 1) {
        const auto campaign = story();
        campaign->setSelectedDifficulty(static_cast<Campaign::Difficulty>(difficulty));
        CampaignUI::openMissionBrief(campaign, campaign->getMission(id));
        frames(3);
        engine::GameObject* popup = manager().getPopup(ViewType::MISSION_BRIEF);
        return popup ? popup->getComponent<MissionBriefController>() : nullptr;
    }
    static bool shown(const engine::Component* c) {
        return c && c->gameObject().activeInHierarchy();
    }
    static bool shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

    std::vector<std::shared_ptr<BattleInfo>> started;
};

TEST_F(MissionBriefTest, TitleIsTheMissionsPositionInTheListAndItsTitle) {
    progress({{"1", 2}, {"2", 1}});
    struct Case {
        std::uint64_t id;
        const char* title;  // position in the content's list, not the id
    };
    // The two rows keep id and position apart: mission 2 is third in the content's list and reads
    // "Mission 3", while mission 1 is first and reads "Mission 1". A title built from the id would
    // pass the second row and fail the first.
    for (const Case& c : {Case{.id = 2, .title = "Mission 3: Mire Lights"},
                          Case{.id = 1, .title = "Mission 1: The Reed Gate"}}) {
        SCOPED_TRACE(c.id);
        MissionBriefController* popup = brief(c.id);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_title->text(), c.title);
        EXPECT_EQ(story()->selectedMission(), story()->getMission(c.id)) << "the brief selects it";
        // The brief must be gone before the next round, or getPopup could return the old one; the
        // frames give the close time to finish.
        popup->onClickClose();
        frames(3);
    }
}

TEST_F(MissionBriefTest, OnlyTheBossButtonShowsForABoss) {
    // In this progress a stored 2 is a mission won at difficulty 1 and a stored 1 is one not won
    // yet; the other tests use the same scheme.
    progress({{"1", 2}, {"2", 2}, {"3", 1}});
    for (const auto& [id, boss] :
         std::vector<std::pair<std::uint64_t, bool>>{{3, true}, {2, false}}) {
        SCOPED_TRACE(id);
        MissionBriefController* popup = brief(id);
        ASSERT_NE(popup, nullptr);
        // Checking both buttons against opposite values also catches a popup that shows both or
        // neither.
        EXPECT_EQ(shown(popup->_buttonFightBoss.get()), boss);
        EXPECT_EQ(shown(popup->_buttonFight.get()), !boss);
        EXPECT_EQ(sounds.back(), "ui_campaign_mission_open");
        popup->onClickClose();
        frames(3);
    }
}

// Winning mission 1 takes its reward from 20 gold to 5. The note needs two things together, a win
// and no reward left, so the last row, with no reward but no win either, expects neither the
// reward nor the note.
TEST_F(MissionBriefTest, TheRewardIsTheReplayRewardOnceWonAndNoneShowsTheNoteOnlyWhenWon) {
    struct Case {
        const char* name;
        std::map<std::string, int> progress;
        std::uint64_t mission;
        int gold;  // 0: no reward shown
        bool note;
    };
    for (const Case& c : {
             Case{.name = "not won: the reward",
            .progress = {{"1", 1}},
            .mission = 1,
            .gold = 20,
            .note = false},
             Case{.name = "won: the replay reward",
             .progress = {{"1", 2}},
             .mission = 1,
             .gold = 5,
             .note = false},
             Case{.name = "won without a replay reward",
             .progress = {{"1", 2}, {"2", 2}},
             .mission = 2,
             .gold = 0,
             .note = true},
             Case{.name = "not won, no reward in the definition",
             .progress = {{"2", 2}, {"3", 1}},
             .mission = 3,
             .gold = 0,
             .note = false},
         }) {
        SCOPED_TRACE(c.name);
        progress(c.progress);
        MissionBriefController* popup = brief(c.mission);
        ASSERT_NE(popup, nullptr);
        // The gold column doubles as the visibility flag: 0 means the loader is hidden, and a null
        // reward further down counts as 0 as well.
        EXPECT_EQ(shown(popup->_rewardLoader.get()), c.gold > 0);
        EXPECT_EQ(shown(popup->_rewardsCollectedText.get()), c.note);
        const auto reward = story()->getRewardForMission(*story()->getMission(c.mission), -1);
        EXPECT_EQ(reward ? reward->resources["Gold"] : 0, c.gold);
        popup->onClickClose();
        frames(3);
    }
}

TEST_F(MissionBriefTest, AMissingDefinitionShowsTheEnemyWithoutAbilitiesAndWarns) {
    progress({{"1", 4}, {"2", 1}});
    story()->setSelectedDifficulty(Campaign::Difficulty::Normal);
    // Difficulty 3 replaces the Normal set just above, and mission 2 has nothing defined for it.
    // The popup must still open, with only the abilities hidden and the gap logged.
    MissionBriefController* popup = brief(2, 3);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(shown(popup->_opponent->_abilities.get()));
    EXPECT_TRUE(log.contains("mission 2 has no definition for difficulty 3"));
    popup->onClickClose();
    frames(3);
    // The counter-check: mission 1 at difficulty 1 has a definition, so the abilities show.
    // Without it, a brief that never showed abilities would pass.
    popup = brief(1, 1);
    EXPECT_TRUE(shown(popup->_opponent->_abilities.get()));
}

TEST_F(MissionBriefTest, PlayNeedsACompleteDeckThenBuildsTheRecordAndStartsAfterClosing) {
    progress({{"1", 2}, {"2", 1}});
    struct Case {
        const char* name;
        int cards;  // -1: no deck
        bool plays;
    };
    // 23 and 24 sit on either side of the deck limit, so a check off by one fails one of the rows;
    // -1 leaves the user with no deck at all.
    for (const Case& c : {Case{.name = "no deck", .cards = -1, .plays = false},
                          Case{.name = "23 cards", .cards = 23, .plays = false},
                          Case{.name = "24 cards", .cards = 24, .plays = true}}) {
        SCOPED_TRACE(c.name);
        setDecks(c.cards < 0
                     ? std::vector<std::shared_ptr<UserDeck>>{}
                     : std::vector<std::shared_ptr<UserDeck>>{deck("d1", "c1", "Reeds", c.cards)});
        // Toasts add up over the rounds, so each refusal is measured as a difference from the
        // count taken before its own Play.
        const std::size_t toastsBefore = toasts("Complete your deck");
        MissionBriefController* popup = brief(1);
        ASSERT_NE(popup, nullptr);
        // Drops the sound of the brief opening, so the comparison below sees only what Play itself
        // makes.
        sounds.clear();
        popup->onClickPlay();
        frames(5);
        if (!c.plays) {
            // A refused Play leaves the brief open, starts nothing and shows exactly one toast.
            EXPECT_NE(manager().getPopup(ViewType::MISSION_BRIEF), nullptr) << "the brief stays";
            EXPECT_TRUE(started.empty());
            EXPECT_EQ(toasts("Complete your deck") - toastsBefore, 1u);
            popup->onClickClose();
            frames(3);
            continue;
        }
        EXPECT_EQ(sounds, (std::vector<std::string>{"ui_campaign_play"}));
        EXPECT_EQ(manager().getPopup(ViewType::MISSION_BRIEF), nullptr) << "closed first";
        // The list is not cleared between rounds, so a size of one also shows that the two refused
        // rounds started nothing.
        ASSERT_EQ(started.size(), 1u);
        const auto& battle = started.front();
        // Compares pointers: the hook must get the very record stored in the session, not an equal
        // copy.
        EXPECT_EQ(battle, DataStore::session().GetData<BattleInfo>());
        EXPECT_EQ(battle->campaign, story());
        EXPECT_EQ(battle->mission, story()->getMission(1));
        EXPECT_EQ(battle->SelectedDifficulty, 1);
        EXPECT_EQ(battle->maxAvailableDifficulty, 1);
        // Mission 1 has a stored 2 and is already won at difficulty 1, so this battle is a replay
        // and its expected reward is the 5 gold of the replay.
        EXPECT_TRUE(battle->isReplaying);
        ASSERT_NE(battle->expectedReward, nullptr);
        EXPECT_EQ(battle->expectedReward->resources["Gold"], 5) << "the replay reward shown";
        ASSERT_NE(battle->deck, nullptr);
        EXPECT_EQ(battle->deck->idString, "d1");
    }
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST_F(MissionBriefTest, TheDeckChoiceGetsTheCampaignRecordOnceTheBriefIsGone) {
    progress({{"1", 2}, {"2", 1}});
    // Switch ends in the deck choice, which needs a registered view before it can open.
    registerView("Select Deck View");
    MissionBriefController* popup = brief(2);
    ASSERT_NE(popup, nullptr);
    // Removes any record already in the session, so the one found later must come from this
    // Switch.
    DataStore::session().RemoveData<BattleInfo>();
    popup->onClickSwitch();
    frames(6);
    EXPECT_EQ(manager().getPopup(ViewType::MISSION_BRIEF), nullptr);
    const auto battle = DataStore::session().GetData<BattleInfo>();
    ASSERT_NE(battle, nullptr) << "built after the popup was destroyed";
    EXPECT_EQ(battle->mission, story()->getMission(2));
    // Mission 2 has a stored 1 and is not won, so unlike the Play test this record is no replay.
    EXPECT_FALSE(battle->isReplaying);
    EXPECT_EQ(manager().currentDialogType(), ViewType::SELECT_DECK);
    EXPECT_TRUE(started.empty()) << "no battle before the deck is chosen";
}

}  // namespace
}  // namespace qm
