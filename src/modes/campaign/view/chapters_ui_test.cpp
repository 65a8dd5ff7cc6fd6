// The chapter panel: headers per run of a chapter, opening, the map's choices, collapsing and
// the entrance of the campaign screen.
#include "modes/campaign/view/chapters_ui.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/services/user_preferences.h"
#include "engine/ui/text.h"
#include "modes/campaign/view/campaign_difficulty_ui.h"
#include "modes/campaign/view/campaign_view_fixture.h"
#include "modes/campaign/view/chapter_item_ui.h"
#include "modes/campaign/view/mission_brief_controller.h"
#include "modes/campaign/view/mission_item_ui.h"
#include "shell/platform_selectors.h"

namespace qm {
namespace {

// Drives the chapter panel through the campaign screen of the shared fixture, so the tests cover
// the screen, the map and the panel working together.
class ChaptersTest : public testing::CampaignViewTest {
  protected:
    // The campaign is selected before the screen starts, and three frames then let the entrance
    // run. Tests that look at single steps of the entrance call startShowCampaign themselves
    // instead.
    ChaptersUI* openCampaign(bool anim = false) {
        CampaignManager::selectCampaign(story(), false);
        screen->startShowCampaign(anim);
        frames(3);
        return screen->_chapters.get();
    }
    // Lists the chapter numbers in panel order, so a repeated chapter shows up twice.
    static std::vector<int> headers(const ChaptersUI& panel) {
        std::vector<int> out;
        for (const auto& c : panel.chapters())
            out.push_back(c->pos);
        return out;
    }
};

TEST_F(ChaptersTest, AChapterThatComesBackGetsAHeaderOfItsOwn) {
    progress({{"1", 1}});
    // Missions in content order 1, 3, 2 (chapter 1), 4, 5 (chapter 2); moving 4 before 2 gives
    // chapters 1, 1, 2, 1, 2.
    auto campaign = story();
    // Indexes 2 and 3 hold missions 2 and 4. The swap has to come before openCampaign, because the
    // panel reads the list while it builds its headers.
    std::swap(campaign->missions[2], campaign->missions[3]);
    ChaptersUI* panel = openCampaign();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(headers(*panel), (std::vector<int>{1, 2, 1, 2}));
    // The third header holds mission 2 alone, since mission 4 before it ended the first run of
    // chapter 1.
    EXPECT_EQ(panel->chapters()[2]->missions().size(), 1u);
    EXPECT_EQ(panel->chapters()[0]->_text->text(), "Chapter one") << "campaign_{0}_chapter_{1}";
}

TEST_F(ChaptersTest, OpeningTheScreenOpensTheCurrentMissionsChapterAndMarksItsEntry) {
    progress({{"1", 2}, {"2", 2}, {"3", 2}, {"4", 1}});
    // Stored before the screen opens, because the panel's init reads the preference.
    UserPreferences::saveUnCollapsedChapters(true);
    ChaptersUI* panel = openCampaign();
    ASSERT_NE(panel, nullptr);
    // The open header is shared by all headers, so it is read from the class and not from the
    // panel.
    ChapterItemUI* open = ChapterItemUI::currentSelectedChapter();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->pos, 2);
    ASSERT_NE(MissionItemUI::currentSelected(), nullptr);
    EXPECT_EQ(MissionItemUI::currentSelected()->mission()->id, 4u);
    // The map's choice opens its chapter and leaves only its entry marked.
    screen->selectMission(story()->getMission(2), true);
    EXPECT_EQ(ChapterItemUI::currentSelectedChapter()->pos, 1);
    EXPECT_EQ(MissionItemUI::currentSelected()->mission()->id, 2u);
    // The count runs over the entries of all chapters, so a mark left on mission 4 in the closed
    // chapter would make it 2. An entry counts once whether its normal or its won mark is on.
    int marked = 0;
    for (const auto& chapter : panel->chapters())
        for (const auto& item : chapter->missions())
            marked += item->_selectedNormal->activeSelf() || item->_selectedWon->activeSelf();
    EXPECT_EQ(marked, 1);
}

TEST_F(ChaptersTest, ALockedChapterPlaysTheLockedSoundAndOpensNothing) {
    progress({{"1", 2}, {"2", 1}});
    UserPreferences::saveUnCollapsedChapters(true);
    ChaptersUI* panel = openCampaign();
    ChapterItemUI* second = panel->getChapter(2);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->isLocked());
    // Drops the sounds of the opening, so the comparison below sees those of the click alone.
    sounds.clear();
    second->onClick();
    EXPECT_EQ(sounds, (std::vector<std::string>{"ui_gen_locked"}));
    EXPECT_FALSE(second->showingMissions());
    // A map choice in the locked chapter highlights nothing there.
    panel->onClickMissionButton(story()->getMission(4));
    // The header is not the open one and is locked, so its onClickMissionButton returns before
    // showMissions.
    EXPECT_FALSE(second->showingMissions());
}

TEST_F(ChaptersTest, CollapsingIsStoredAndTheNextOpeningStartsCollapsed) {
    progress({{"1", 1}});
    UserPreferences::saveUnCollapsedChapters(true);
    ChaptersUI* panel = openCampaign();
    ASSERT_TRUE(panel->isUnCollapsed());
    // The click plays the collapse with animation, yet the state and the preference change within
    // the call, so no frames are needed before the checks.
    panel->onClick();
    EXPECT_FALSE(panel->isUnCollapsed());
    EXPECT_FALSE(UserPreferences::getUnCollapsedChapters()) << "0 stored";
    // A new screen (a new main menu) starts collapsed, without animation.
    rebuildScreen();
    // The pointer has to be fetched again, as the old one belongs to the screen that was replaced.
    panel = openCampaign();
    EXPECT_FALSE(panel->isUnCollapsed());
    // The start without animation sets both objects directly, so their active state can be checked
    // as it stands.
    EXPECT_FALSE(panel->_collapseContent->activeSelf());
    EXPECT_TRUE(panel->_collapsedTitle->activeSelf());
}

TEST_F(ChaptersTest, TheSameCampaignAndDifficultyKeepThePanelAndADifficultyClickRebuildsIt) {
    progress({{"1", 2}, {"2", 2}, {"3", 2}, {"4", 2}, {"5", 2}});
    ChaptersUI* panel = openCampaign();
    // Builds are compared with this starting count, because opening the screen has already built
    // the panel.
    const int built = panel->builds();
    panel->init(story());
    EXPECT_EQ(panel->builds(), built);
    const int mapBuilds = screen->getCurrentCampaignMap()->builds();
    // The click travels from the row's callback to onSelectedDifficulty, which changes the
    // screen's difficulty and then builds the chapters again.
    panel->_difficultyUI->getDifficultButton(2)->onClick();
    EXPECT_EQ(panel->builds(), built + 1);
    EXPECT_EQ(screen->getCurrentCampaignMap()->builds(), mapBuilds + 1) << "the map follows";
    EXPECT_EQ(story()->selectedDifficulty(), Campaign::Difficulty::Hard);
}

TEST_F(ChaptersTest, TheEntranceShowsTheMarkThenThePanelThenTheLogo) {
    progress({{"1", 1}});
    CampaignManager::selectCampaign(story(), false);
    CampaignShowAnim* show = screen->_showAnim.get();
    engine::GameObject* panel = screen->_chaptersPlatformSelect->getUI();
    // Both are switched off by hand, so that the entrance has to be what turns them on.
    panel->setActive(false);
    show->_mark->setActive(false);
    screen->startShowCampaign(true);
    EXPECT_FALSE(show->_logo->activeSelf());
    EXPECT_FALSE(show->_mark->activeSelf()) << "the mark waits for the end of the frame";
    frame();
    EXPECT_TRUE(show->_mark->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    frame();
    EXPECT_TRUE(panel->activeSelf()) << "the panel at the end of the next frame";
    EXPECT_FALSE(show->_logo->activeSelf());
    // The first 0.1 s is short of the 0.15 s delay and the second brings the total to 0.2 s, so
    // the logo has to appear between the two checks.
    advance(0.1);
    EXPECT_FALSE(show->_logo->activeSelf());
    advance(0.1);
    EXPECT_TRUE(show->_logo->activeSelf()) << "the logo 0.15 s later";
}

TEST_F(ChaptersTest, TheTutorialsFormShowsTheMapAndMarkOnlyAndTheCampaignModeTheRest) {
    progress({{"1", 1}});
    CampaignManager::selectCampaign(story(), false);
    CampaignShowAnim* show = screen->_showAnim.get();
    ASSERT_NE(show->_switch.get(), nullptr) << "the screen's switch to the other campaigns";
    engine::GameObject* panel = screen->_chaptersPlatformSelect->getUI();
    // The order of the values is the one the expectations below rely on; the logo is third and the
    // panel fourth.
    const auto shown = [&] {
        return std::vector<bool>{show->_content->activeSelf(), show->_mark->activeSelf(),
                                 show->_logo->activeSelf(), panel->activeSelf(),
                                 show->_switch->activeSelf()};
    };
    // The second pass starts from the full campaign form, so it also checks that the tutorial form
    // hides what was showing.
    for (bool anim : {false, true}) {
        SCOPED_TRACE(anim ? "animated entrance" : "entrance at once");
        screen->startShowTutorial();
        frames(2);
        EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false, false}))
            << "content, mark, logo, chapter panel, switch";
        screen->startShowCampaign(anim);
        frames(3);
        // Long enough for the logo's 0.15 s delay in the animated pass.
        advance(0.2);
        EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true, true}));
    }
}

TEST_F(ChaptersTest, ABriefAskedByTheDeckChoiceOpensAfterAThirdOfASecond) {
    progress({{"1", 2}, {"2", 1}});
    open(ViewType::MAIN);
    story()->setSelectedMission(story()->getMission(1));
    // Only leaves a request in the shared flag; the brief opens once the campaign screen starts.
    CampaignUI::showMissionBriefCurrentSelected();
    CampaignManager::selectCampaign(story(), false);
    screen->startShowCampaign(true);
    EXPECT_FALSE(screen->_showAnimIntro) << "no animated scroll";
    // The request is taken at the start of the show, so it cannot open the brief a second time.
    EXPECT_FALSE(CampaignUI::showBriefSelected);
    // 0.25 s is still below a third of a second; the 0.1 s further down makes 0.35 s, which is
    // past it.
    advance(0.25);
    EXPECT_EQ(manager().getPopup(ViewType::MISSION_BRIEF), nullptr);
    advance(0.1);
    frames(3);
    engine::GameObject* brief = manager().getPopup(ViewType::MISSION_BRIEF);
    ASSERT_NE(brief, nullptr);
    EXPECT_EQ(brief->getComponent<MissionBriefController>()->mission(), story()->getMission(1));
}

TEST_F(ChaptersTest, ABriefAskedWhileTheScreenIsHiddenOpensOnceItShows) {
    progress({{"1", 2}, {"2", 1}});
    open(ViewType::MAIN);
    story()->setSelectedMission(story()->getMission(1));
    CampaignUI::showMissionBriefCurrentSelected();
    CampaignManager::selectCampaign(story(), false);
    screen->gameObject().setActive(false);
    screen->startShowCampaign(true);
    EXPECT_TRUE(CampaignUI::showBriefSelected) << "kept for the screen's return";
    // Half a second is longer than the brief's delay, so a wait that ran while the screen was
    // hidden would show here.
    advance(0.5);
    EXPECT_EQ(manager().getPopup(ViewType::MISSION_BRIEF), nullptr);
    // Switching the screen on takes the request at once, and the delay counts from here: 0.35 s is
    // just over a third of a second.
    screen->gameObject().setActive(true);
    EXPECT_FALSE(CampaignUI::showBriefSelected);
    advance(0.35);
    frames(3);
    engine::GameObject* brief = manager().getPopup(ViewType::MISSION_BRIEF);
    ASSERT_NE(brief, nullptr);
    EXPECT_EQ(brief->getComponent<MissionBriefController>()->mission(), story()->getMission(1));
}

}  // namespace
}  // namespace qm
