// The boss of a campaign unlocked just now on the main menu: when it shows, which template and
// pictures it takes, one at a time, and the pending action marked done by a tap.
#include "modes/campaign/view/unlock_campaign_anim.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "modes/campaign/view/campaign_view_fixture.h"
#include "modes/campaign/view/map_ui.h"
#include "shell/menus/pending_actions_manager.h"

namespace qm {
namespace {

// Drives the animation against the campaign view fixture. Campaigns are made pending through
// PendingActionsManager, time is moved by frame() and advance(), and the results are read from the
// live object tree and the recorded sprite names.
class UnlockCampaignAnimTest : public testing::CampaignViewTest {
  protected:
    void SetUp() override {
        CampaignViewTest::SetUp();
        setTexts({{"campaign_unlock_bubble_virode_ro_zazizar", "Come, then."},
                  {"campaign_unlock_bubble_the_ash_road", "Ash remembers."}});
        // Replaced before the animation is built. Only the requested name is kept; the image is
        // left untouched and the completion callback is not called, so a test can compare names
        // alone.
        UiHooks::current().setSprite = [this](const std::string& name, engine::Image*,
                                              std::function<void(engine::Image*)>, bool) {
            sprites.push_back(name);
        };
        anim = buildUnlockCampaignAnim(*canvas);
        frame();
    }
    void TearDown() override {
        // The pending actions are reached through static calls and not through the fixture, so an
        // entry left by a failed case is marked done here.
        PendingActionsManager::donePendingAction(PendingAction::UnlockCampaignShowBoss);
        CampaignViewTest::TearDown();
    }
    // Searches the container anew instead of reading _currentBoss, so a second boss started by
    // mistake would be counted.
    std::vector<UnlockCampaignBossUI*> bosses() {
        return anim->_container->getComponentsInChildren<UnlockCampaignBossUI>(false);
    }

    UnlockCampaignAnim* anim = nullptr;
    std::vector<std::string> sprites;
};

TEST_F(UnlockCampaignAnimTest, APendingBossShowsAfterTheBlockAndATapMarksItDone) {
    struct Case {
        const char* campaign;
        const char* side;
        const char* sprite;
        const char* bubble;
    };
    for (const Case& c :
         {Case{testing::kStory, "Left", "campaign_unlock_virode_ro_zazizar", "Come, then."},
          Case{testing::kSecondStory, "Right", "campaign_unlock_the_ash_road", "Ash remembers."}}) {
        SCOPED_TRACE(c.campaign);
        // Both cases share one fixture, so the first campaign's sprite must go before the exact
        // comparison below.
        sprites.clear();
        PendingActionsManager::setPendingText(PendingAction::UnlockCampaignShowBoss, c.campaign);
        anim->checkShowAnims();
        frame();
        EXPECT_TRUE(manager().isBlockedInput());
        EXPECT_TRUE(bosses().empty());
        anim->checkShowAnims();
        // Just past kCheckWait: 0.35 s against 0.3 s. The input block has ended and the boss is
        // up.
        advance(0.35);
        EXPECT_FALSE(manager().isBlockedInput());
        ASSERT_EQ(bosses().size(), 1u) << "a check while one is due starts no second boss";
        UnlockCampaignBossUI* boss = bosses()[0];
        EXPECT_NE(boss->gameObject().name().find(c.side), std::string::npos)
            << boss->gameObject().name();
        EXPECT_EQ(anim->campaignUnlock()->idString, c.campaign);
        EXPECT_EQ(sprites, std::vector<std::string>{c.sprite});
        EXPECT_EQ(boss->_bubble->_text->text(), c.bubble);
        anim->checkShowAnims();
        advance(0.5);
        EXPECT_EQ(bosses().size(), 1u) << "nor while one is shown";
        boss->onClick();
        // The second tap falls within the 0.3 s fade, when the boss still exists, and must change
        // nothing.
        boss->onClick();
        EXPECT_FALSE(PendingActionsManager::hasPendingAction(PendingAction::UnlockCampaignShowBoss));
        advance(0.5);
        EXPECT_TRUE(bosses().empty()) << "faded out and gone";
    }
}

TEST_F(UnlockCampaignAnimTest, ABossNamingNoCampaignIsDoneWithoutABoss) {
    PendingActionsManager::setPendingText(PendingAction::UnlockCampaignShowBoss, "no_such_campaign");
    anim->checkShowAnims();
    advance(0.5);
    EXPECT_TRUE(bosses().empty());
    // The action has to be used up even though nothing was shown; otherwise the unknown id would
    // come back at the next check.
    EXPECT_FALSE(PendingActionsManager::hasPendingAction(PendingAction::UnlockCampaignShowBoss));
    EXPECT_FALSE(manager().isBlockedInput());
}

TEST_F(UnlockCampaignAnimTest, WithTheTutorialCampaignSelectedTheFirstCampaignIsSelectedFirst) {
    CampaignManager::selectCampaign(CampaignManager::getCampaignById(testing::kTutorialCampaign),
                                    false);
    // An empty text makes the action pending without naming a campaign, which leads to the
    // selected one.
    PendingActionsManager::setPendingText(PendingAction::UnlockCampaignShowBoss, "");
    anim->checkShowAnims();
    advance(0.5);
    // ASSERT, because the next line dereferences the selection.
    ASSERT_NE(CampaignManager::getCampaignSelected(), nullptr);
    EXPECT_FALSE(CampaignManager::getCampaignSelected()->isTutorialCampaign());
    ASSERT_EQ(bosses().size(), 1u);
    EXPECT_EQ(anim->campaignUnlock(), CampaignManager::getCampaignSelected())
        << "no id: the selected campaign";
}

}  // namespace
}  // namespace qm
