// The campaign complete popup: the tips by difficulty, the tutorial variant, the sounds and the
// continuation when it closes.
#include "modes/campaign/view/campaign_complete_controller.h"

#include <gtest/gtest.h>

#include "modes/campaign/view/campaign_view_fixture.h"
#include "shell/audio_manager.h"
#include "shell/menu_controller.h"

namespace qm {
namespace {

// Opens the popup through the view manager, as the game does, and counts how often its
// continuation runs.
class CampaignCompleteTest : public testing::CampaignViewTest {
  protected:
    // Returns the popup's controller, or null if the popup is not open after a few frames. It is
    // looked up again through the manager instead of being kept from the callback, which can also
    // be handed null.
    CampaignCompleteController* openComplete(std::shared_ptr<Campaign> campaign) {
        manager().goToDialog<CampaignCompleteController>(
            ViewType::CAMPAIGN_COMPLETE, [this, campaign](CampaignCompleteController* c) {
                if (c)
                    c->init(campaign, [this] { ++finished; });
            });
        frames(3);
        engine::GameObject* popup = manager().getPopup(ViewType::CAMPAIGN_COMPLETE);
        return popup ? popup->getComponent<CampaignCompleteController>() : nullptr;
    }
    // Asks for visibility in the whole hierarchy, so an active object under a hidden parent counts
    // as not shown, and so does an unset reference.
    static bool shown(const engine::Ref<engine::GameObject>& o) {
        return o && o->activeInHierarchy();
    }

    int finished = 0;
};

TEST_F(CampaignCompleteTest, TheTipNamesTheDifficultyJustOpened) {
    progress({{"1", 4}, {"2", 4}, {"3", 4}, {"4", 4}, {"5", 4}});
    struct Case {
        Campaign::Difficulty completed;
        bool hard, fearless;
    };
    for (const Case& c :
         {Case{.completed = Campaign::Difficulty::Normal, .hard = true, .fearless = false},
          Case{.completed = Campaign::Difficulty::Hard, .hard = false, .fearless = true},
          Case{.completed = Campaign::Difficulty::Fearless, .hard = false, .fearless = false}}) {
        SCOPED_TRACE(static_cast<int>(c.completed));
        // Must come before opening, since init reads the selected difficulty to choose the tip.
        story()->setSelectedDifficulty(c.completed);
        sounds.clear();
        CampaignCompleteController* popup = openComplete(story());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(shown(popup->_tipUnlockedDifficultyHard), c.hard);
        EXPECT_EQ(shown(popup->_tipUnlockedDifficultyFearless), c.fearless);
        EXPECT_TRUE(shown(popup->_campaignTitle));
        EXPECT_FALSE(shown(popup->_tutorialTitle));
        EXPECT_FALSE(shown(popup->_tipTutorial));
        // The shimmer is missing from this list because it is started through the audio manager,
        // not through the effect hook.
        EXPECT_EQ(sounds,
                  (std::vector<std::string>{"ui_campaign_completed", "mus_campaign_completed"}));
        // The counter goes on over all cases, so only the difference made by this closing is
        // checked.
        const int before = finished;
        // Leaving the menu destroys the popup within the next frames, and its onDestroy then runs
        // the continuation.
        popup->getComponent<MenuController>()->onExit({});
        frames(5);
        EXPECT_EQ(manager().getPopup(ViewType::CAMPAIGN_COMPLETE), nullptr);
        EXPECT_EQ(finished - before, 1) << "the continuation runs once the popup is gone";
    }
}

TEST_F(CampaignCompleteTest, TheTutorialCampaignShowsItsOwnVariantWithTheSameSounds) {
    progress({{"1001", 2}});
    int told = 0;
    ModesHooks::current().onCampaignFinished = [&] { ++told; };
    CampaignCompleteController* popup = openComplete(CampaignManager::getTutorialCampaign());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(shown(popup->_tutorialTitle));
    EXPECT_TRUE(shown(popup->_tipTutorial));
    EXPECT_TRUE(shown(popup->_tutorialPack));
    EXPECT_FALSE(shown(popup->_campaignTitle));
    EXPECT_FALSE(shown(popup->_tipUnlockedDifficultyHard));
    EXPECT_EQ(sounds,
              (std::vector<std::string>{"ui_campaign_completed", "mus_campaign_completed"}));
    // Counted while the popup is still open: the hook is told at opening, not at closing.
    EXPECT_EQ(told, 1);
}

TEST_F(CampaignCompleteTest, WithoutMusicNothingIsBroughtBack) {
    // The audio manager is present but plays no music, so init remembers an empty name and closing
    // has nothing to fade back to.
    AudioManager* audio = addAudioManager();
    ASSERT_NE(audio, nullptr);
    clips.add(CampaignCompleteController::kShimmer);
    CampaignCompleteController* popup = openComplete(story());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->musicToRestore().empty());
    // Exactly one request for the clip means the loop was started once.
    EXPECT_EQ(std::count(clips.requests.begin(), clips.requests.end(),
                         std::string("audio_") + CampaignCompleteController::kShimmer),
              1)
        << "the shimmer loop starts";
    popup->getComponent<MenuController>()->onExit({});
    frames(5);
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace qm
