#include "tutorial/view/tutorial_main_menu_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "modes/campaign/view/campaign_view_fixture.h"
#include "tutorial/tutorial_services.h"

namespace qm {
namespace {

// The tutorial campaign with four missions, 1001 to 1004, the first listed first.
constexpr const char* kTutorialCampaign = R"([
  {"idString":"5d9f4bf50be82060a6117d53","name":"First Steps","itemType":"Campaign",
   "missions":[
     {"id":1001,"chapter":1,"enemy":{"id":"c1"},"iconPosition":{"x":10,"y":10},
      "definitions":[{"difficulty":1,"tutorial":true,"championLevel":1}]},
     {"id":1002,"chapter":1,"enemy":{"id":"c1"},"iconPosition":{"x":40,"y":20},
      "definitions":[{"difficulty":1,"tutorial":true,"championLevel":1}]},
     {"id":1003,"chapter":1,"enemy":{"id":"c2"},"iconPosition":{"x":70,"y":30},
      "definitions":[{"difficulty":1,"tutorial":true,"championLevel":1}]},
     {"id":1004,"chapter":1,"enemy":{"id":"c2"},"iconPosition":{"x":100,"y":40},
      "definitions":[{"difficulty":1,"tutorial":true,"championLevel":1}]}]}])";

class MainMenuTutorialTest : public testing::CampaignViewTest {
  protected:
    void SetUp() override {
        CampaignViewTest::SetUp();
        setList("Campaign", kTutorialCampaign);
        CampaignManager::unload();
        rebuildScreen();
        TutorialServices::restoreDefaults();
        TutorialServices::current().setBlockInputLayer = [this](bool block) {
            blocks.push_back(block);
        };
        CampaignManager::selectCampaign(CampaignManager::getTutorialCampaign(), false);
        engine::GameObject* holder = engine::UiFactory::object("MainMenu", canvas);
        ui = holder->addComponent<TutorialMainMenuUI>();
        ui->_campaignUi = screen;
        ui->_shardsButton = engine::UiFactory::object("Crystal", holder);
        screen->_showAnim->showContent(false);
        screen->showCurrentCampaign(true);
        frame();
    }
    void TearDown() override {
        TutorialServices::restoreDefaults();
        CampaignViewTest::TearDown();
    }
    CampaignMapUI& map() { return *screen->getCurrentCampaignMap(); }
    std::vector<std::uint64_t> shownMissions() {
        std::vector<std::uint64_t> ids;
        for (MissionButton* b : map().getMissionButtons())
            if (b->gameObject().activeSelf())
                ids.push_back(b->getMission()->id);
        return ids;
    }
    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.05)
            world.engine.step(0.05);
    }
    int markerSounds() const {
        return static_cast<int>(
            std::count(sounds.begin(), sounds.end(), TutorialMainMenuUI::kMarkerSound));
    }

    std::vector<bool> blocks;
    TutorialMainMenuUI* ui = nullptr;
};

TEST_F(MainMenuTutorialTest, TheRevealVisitsTheMissionsLastToFirstWithInputBlocked) {
    ASSERT_EQ(map().getMissionButtons().size(), 4u);
    sounds.clear();
    ui->startShowingMissionsFirstTime();
    EXPECT_EQ(blocks, std::vector<bool>{true});
    EXPECT_TRUE(shownMissions().empty()) << "every marker hidden first";
    std::vector<std::vector<std::uint64_t>> seen;
    for (int marker = 0; marker < 4; ++marker) {
        run(TutorialMainMenuUI::kMissionPauseSeconds);
        seen.push_back(shownMissions());
        EXPECT_EQ(markerSounds(), marker + 1);
    }
    const std::vector<std::vector<std::uint64_t>> expected = {
        {1004}, {1003, 1004}, {1002, 1003, 1004}, {1001, 1002, 1003, 1004}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(blocks, (std::vector<bool>{true, false}));
    ASSERT_TRUE(screen->getSelectedMission());
    EXPECT_EQ(screen->getSelectedMission()->id, 1001u) << "the map's first mission";
}

TEST_F(MainMenuTutorialTest, LosingTheFocusMidRevealReleasesInputAndShowsEveryMarker) {
    ui->startShowingMissionsFirstTime();
    run(TutorialMainMenuUI::kMissionPauseSeconds);
    ASSERT_EQ(shownMissions().size(), 1u);
    ui->onOutOfFocus();
    EXPECT_EQ(blocks, (std::vector<bool>{true, false}));
    EXPECT_EQ(shownMissions().size(), 4u);
    run(2.0);
    EXPECT_EQ(blocks, (std::vector<bool>{true, false})) << "the reveal is over";
}

// Entering the menu again at a later checkpoint (after a battle, or at start-up) finds the map
// hidden: part 2 shows it in its tutorial form at the current mission.
TEST_F(MainMenuTutorialTest, PartTwoShowsTheHiddenMapAtTheCurrentMission) {
    engine::GameObject* content = screen->_showAnim->_content.get();
    ASSERT_NE(content, nullptr);
    content->setActive(false);
    frame();
    ui->setPart2();
    frame();
    EXPECT_TRUE(content->activeSelf());
    EXPECT_TRUE(map().gameObject().activeInHierarchy());
    ASSERT_TRUE(screen->getSelectedMission());
}

}  // namespace
}  // namespace qm
