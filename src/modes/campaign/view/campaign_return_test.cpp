// Back on the map after a campaign battle: the mission complete popup, the campaign complete
// popup, the missile that opens the next mission, and the input block around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>

#include "core/services/notification_manager.h"
#include "engine/ui/text.h"
#include "modes/campaign/view/campaign_complete_controller.h"
#include "modes/campaign/view/campaign_view_fixture.h"
#include "modes/campaign/view/mission_complete_controller.h"
#include "shell/menu_controller.h"

namespace qm {
namespace {

using State = MissionButton::State;

// Gives the tests their own notification bus and replaces the pending action hook with a recorder,
// so a test can check what was posted and when. Two events are observed; anything else sent on the
// bus leaves posted empty.
class CampaignReturnTest : public testing::CampaignViewTest {
  protected:
    void SetUp() override {
        CampaignViewTest::SetUp();
        // This copy is taken before any hook is changed, so TearDown() can undo both the recorder
        // below and hooks a single test replaces, such as autotesting.
        savedHooks = ModesHooks::current();
        NotificationManager::setInstanceSource([this] { return &bus; });
        // The callback receives the payload but not the event, so the name is copied into the
        // lambda for posted to tell the two apart.
        for (auto event : {NotificationManager::SHOW_SELECT_CAMPAIGN_UNLOCKED,
                           NotificationManager::PLAY_ANIM_MAIN_MENU_FINISH_TUTORIAL})
            bus.addObserver(event, [this, name = std::string(event)](const std::any&) {
                posted.push_back(name);
            });
        // Records the action and its data instead of queueing them; the third argument is dropped
        // because no test looks at it.
        ModesHooks::current().setPendingAction = [this](int action, const std::string& data,
                                                        bool) {
            pending.emplace_back(action, data);
        };
    }
    // The instance source and the hook both capture this fixture, so they are taken out before the
    // bus and the lists go away with it.
    void TearDown() override {
        NotificationManager::setInstanceSource({});
        ModesHooks::current() = savedHooks;
        CampaignViewTest::TearDown();
    }

    // What the battle result screens leave behind: `id` played (won or not) from the selection.
    void played(std::uint64_t id, bool won, bool replay) {
        // The order matters: onWonSelectedMission() works on the selected mission, so the
        // selection has to be set before it. A loss is the same sequence without that last call.
        const auto campaign = story();
        CampaignManager::selectCampaign(campaign, false);
        const auto mission = campaign->getMission(id);
        campaign->setSelectedMission(mission);
        campaign->setLastPlayedMission(mission, replay);
        if (won)
            campaign->onWonSelectedMission();
    }
    // Null means that no mission complete popup is open, which the tests use to check the delay as
    // well as the absence of the popup.
    MissionCompleteController* missionComplete() {
        engine::GameObject* popup = manager().getPopup(ViewType::MISSION_COMPLETE);
        return popup ? popup->getComponent<MissionCompleteController>() : nullptr;
    }
    void close(engine::GameObject* popup) {
        // A fatal assertion leaves just this helper, not the calling test. A null popup is
        // therefore reported without being dereferenced, and the test goes on with its next line.
        ASSERT_NE(popup, nullptr);
        popup->getComponent<MenuController>()->onExit({});
        // The exit and whatever it sets off, such as the next popup or the input block, get five
        // frames before the caller checks them.
        frames(5);
    }
    bool blocked() { return manager().blockInputLayer && manager().blockInputLayer->activeSelf(); }
    bool heard(const std::string& clip) const {
        return std::find(sounds.begin(), sounds.end(), clip) != sounds.end();
    }

    ModesHooks savedHooks;
    NotificationManager bus;
    std::vector<std::string> posted;
    std::vector<std::pair<int, std::string>> pending;
};

// Walks the whole sequence after a win in the middle of the campaign. Each wait is checked from
// both sides, so a delay that gets shorter or longer fails here: popup at 0.2 s, then the shot at
// 1 s and the unlock at 2 s after closing.
TEST_F(CampaignReturnTest, AFirstWinShowsThePopupThenTheMissileOpensTheNextMission) {
    progress({{"1", 2}, {"2", 2}, {"3", 2}, {"4", 2}, {"5", 1}});
    played(4, true, false);
    CampaignMapUI* map = showStory();
    // 0.15 s falls short of the 0.2 s wait; the next step brings the total to 0.35 s, past it.
    advance(0.15);
    EXPECT_EQ(missionComplete(), nullptr) << "the popup waits 0.2 s";
    advance(0.2);
    MissionCompleteController* popup = missionComplete();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_titleText->text(), "Mission complete");
    EXPECT_EQ(popup->_textButton->text(), "Continue");
    EXPECT_EQ(popup->_description->text(), "The way is open.");
    // The last played mission is what starts the sequence, so clearing it keeps a later showing of
    // the map from running it again.
    EXPECT_EQ(story()->getLastPlayedMission(), nullptr) << "the sequence runs once";

    MissionButton* next = buttonOf(*map, 5);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->shownState(), State::Locked) << "shown locked until the missile lands";
    close(&popup->gameObject());
    EXPECT_TRUE(blocked());
    // Together with the five frames of close(), 0.9 s must still fall short of the two 0.5 s
    // waits; another 0.2 s passes them.
    advance(0.9);
    EXPECT_FALSE(heard("ui_mission_completed")) << "after 0.5 s and 0.5 s";
    advance(0.2);
    EXPECT_TRUE(heard("ui_mission_completed"));
    EXPECT_EQ(next->shownState(), State::Locked);
    EXPECT_TRUE(blocked());
    // From 1.1 s this leads to 2.15 s, just beyond the second that the missile needs after its
    // shot.
    advance(1.05);
    EXPECT_EQ(next->shownState(), State::UnLocked) << "1 s after the shot";
    EXPECT_EQ(map->getCurrentMissionSelected(), next);
    EXPECT_EQ(signText(), "5. Last Lantern");
    EXPECT_FALSE(blocked());
    // The unlock is used up once it was shown, and a mission in the middle of the campaign posts
    // no campaign event.
    EXPECT_EQ(story()->getNewUnlockedMission(), nullptr);
    EXPECT_TRUE(posted.empty());
}

// Runs three returns that must skip the popup but still leave a mission selected and the input
// free.
TEST_F(CampaignReturnTest, NoPopupWithoutAWinOrForAReplayOfTheLastMission) {
    struct Case {
        const char* name;
        std::map<std::string, int> progress;
        std::uint64_t mission;
        bool won, replay;
    };
    const Case cases[] = {
        {"a lost first try", {{"1", 2}, {"2", 1}}, 2, false, false},
        // Its win still opens the next mission.
        {"a mission without a completion text", {{"1", 2}, {"2", 2}, {"3", 1}}, 3, true, false},
        {"the last mission replayed",
         {{"1", 2}, {"2", 2}, {"3", 2}, {"4", 2}, {"5", 2}},
         5,
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        progress(c.progress);
        played(c.mission, c.won, c.replay);
        CampaignMapUI* map = showStory();
        // The full sequence takes about 2.2 s (0.2 + 0.5 + 0.5 + 1), so after 3 s a popup or block
        // that came late would have shown up.
        advance(3.0);
        EXPECT_EQ(missionComplete(), nullptr);
        EXPECT_EQ(manager().getPopup(ViewType::CAMPAIGN_COMPLETE), nullptr);
        EXPECT_FALSE(blocked());
        ASSERT_NE(map->getCurrentMissionSelected(), nullptr) << "the current mission is selected";
        EXPECT_TRUE(posted.empty());
        // The cases share one fixture, so a mission unlocked by the win in the second case must
        // not carry over into the third.
        story()->clearNewUnlockedMission();
    }
}

// The last mission has no successor, so its popup leads to the campaign complete popup instead of
// a missile, and closing that second popup releases the unlock.
TEST_F(CampaignReturnTest, AFirstWinOfTheLastMissionCompletesTheCampaign) {
    progress({{"1", 2}, {"2", 2}, {"3", 2}, {"4", 2}, {"5", 2}});
    played(5, true, false);
    showStory();
    advance(0.4);
    MissionCompleteController* popup = missionComplete();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->completesCampaign());
    EXPECT_EQ(popup->_titleText->text(), "Campaign complete");
    EXPECT_EQ(popup->_textButton->text(), "Claim");
    close(&popup->gameObject());
    engine::GameObject* complete = manager().getPopup(ViewType::CAMPAIGN_COMPLETE);
    ASSERT_NE(complete, nullptr);
    EXPECT_TRUE(posted.empty()) << "the unlock waits for the campaign complete popup";
    close(complete);
    // Comparing the whole list also proves that the event was posted once and that the tutorial
    // event was not posted.
    EXPECT_EQ(posted,
              std::vector<std::string>{std::string(
                  NotificationManager::SHOW_SELECT_CAMPAIGN_UNLOCKED)});
    // This one is fatal because the lines below index the first entry.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].first, CampaignPendingActions::UnlockCampaignDifficulty);
    EXPECT_EQ(pending[0].second, testing::kStory);
    EXPECT_FALSE(blocked()) << "no next mission, no unlock animation";
}

// The block is lifted at the end of the sequence, so a map hidden halfway has to lift it itself or
// the menus would stay unusable.
TEST_F(CampaignReturnTest, HidingTheMapDuringTheUnlockFreesTheInput) {
    progress({{"1", 2}, {"2", 1}});
    played(1, true, false);
    showStory();
    advance(0.4);
    // A missing popup is passed on as null, so close() reports it instead of the test crashing
    // here.
    close(missionComplete() ? &missionComplete()->gameObject() : nullptr);
    // 0.3 s lies inside the first 0.5 s wait, so the map is hidden before the missile is shot.
    advance(0.3);
    ASSERT_TRUE(blocked());
    screen->getCurrentCampaignMap()->hide();
    frame();
    EXPECT_FALSE(blocked());
}

// Under automatic play the return does even less than in the cases without a popup: no mission is
// selected either, although mission 1 was won for the first time.
TEST_F(CampaignReturnTest, AutomaticTestPlayShowsAndSelectsNothing) {
    ModesHooks::current().autotesting = [] { return true; };
    progress({{"1", 2}, {"2", 1}});
    played(1, true, false);
    CampaignMapUI* map = showStory();
    advance(2.0);
    EXPECT_EQ(missionComplete(), nullptr);
    EXPECT_EQ(map->getCurrentMissionSelected(), nullptr);
    EXPECT_FALSE(blocked());
}

}  // namespace
}  // namespace qm
