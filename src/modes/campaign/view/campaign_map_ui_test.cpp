// The campaign map: the layout grid, the buttons' states, taps, the sign and the scroll.
#include "modes/campaign/view/campaign_map_ui.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "modes/campaign/view/campaign_view_fixture.h"
#include "modes/campaign/view/campaigns_maps_ui.h"
#include "modes/campaign/view/mission_button.h"
#include "modes/campaign/view/mission_button_sign.h"
#include "ui/scroll/pinchable_scroll_rect.h"

namespace qm {
namespace {

using State = MissionButton::State;

// Progress is set before the map is shown in these tests, because the buttons take their states
// from it. The number given for a mission id is 1 when it is only opened, and 2, 3 or 4 when it
// was won on Normal, Hard or Fearless.
class CampaignMapTest : public testing::CampaignViewTest {};

TEST(CampaignMapLayout, GridUnitsFromTheLowerLeftCornerWithOneStepOnBothAxes) {
    struct Case {
        const char* name;
        engine::Vector2 icon, size, expected;
    };
    // For 67, 40 the sums are 67 * 20 - 1350 = -10 and 40 * 20 - 750 = 50. In the narrower
    // container y is 100 * 10 - 1000 = 0; a step taken from the height would give about 481, so
    // this row catches a mix-up of the axes.
    for (const Case& c : {
             // Step 2700 / 135 = 20 on both axes.
             Case{.name = "the lower-left corner",
             .icon = {0, 0},
             .size = {2700, 1500},
             .expected = {-1350, -750}},
             Case{.name = "the lower-right corner",
             .icon = {135, 0},
             .size = {2700, 1500},
             .expected = {1350, -750}},
             Case{.name = "67, 40 near the centre",
             .icon = {67, 40},
             .size = {2700, 1500},
             .expected = {-10, 50}},
             // Step 1350 / 135 = 10: y uses the width's step too.
             Case{.name = "a narrower container",
             .icon = {10, 100},
             .size = {1350, 2000},
             .expected = {-575, 0}},
         }) {
        SCOPED_TRACE(c.name);
        const engine::Vector2 at = CampaignMapUI::layoutPosition(c.icon, c.size);
        EXPECT_FLOAT_EQ(at.x, c.expected.x);
        EXPECT_FLOAT_EQ(at.y, c.expected.y);
    }
}

TEST_F(CampaignMapTest, ButtonsAreNamedAndPlacedInIdOrderWithTheBossTemplateForBosses) {
    progress({{"1", 1}});
    CampaignMapUI* map = showStory();
    ASSERT_NE(map, nullptr);
    const auto buttons = map->getMissionButtons();
    ASSERT_EQ(buttons.size(), 5u);
    // The position counts from 0, the name and the ids here from 1. The name comes from the place
    // in the sorted list, not from the id, although the two agree in this campaign.
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(buttons[k]->gameObject().name(), "mission" + std::to_string(k + 1));
        EXPECT_EQ(buttons[k]->getPos(), k);
        EXPECT_EQ(buttons[k]->getMission()->id, static_cast<std::uint64_t>(k + 1));
    }
    // The same numbers as the 67, 40 row of the layout test, this time read from a button that
    // buildButtons placed.
    const engine::Vector3 first = buttons[0]->transform().localPosition();
    EXPECT_FLOAT_EQ(first.x, -10.f);
    EXPECT_FLOAT_EQ(first.y, 50.f);
    // The boss button is the bigger template.
    EXPECT_FLOAT_EQ(buttons[2]->gameObject().rectTransform()->sizeDelta().x, 130.f);
    EXPECT_FLOAT_EQ(buttons[1]->gameObject().rectTransform()->sizeDelta().x, 90.f);
}

TEST_F(CampaignMapTest, StatesFollowTheProgressAtTheSelectedDifficulty) {
    struct Case {
        const char* name;
        std::map<std::string, int> progress;
        int difficulty;
        std::vector<State> states;  // missions 1..3
    };
    // A mission is won at a difficulty when its number is greater than that difficulty, and it
    // opens only when the one before is won there. In the third case both numbers are 2, so on
    // Hard neither mission is won: the first is open and the second stays locked.
    const std::vector<Case> cases = {
        {.name = "only opened",
         .progress = {{"1", 1}},
         .difficulty = 1,
         .states = {State::UnLocked, State::Locked, State::Locked}},
        {.name = "won on Normal opens the next on Normal",
         .progress = {{"1", 2}, {"2", 1}},
         .difficulty = 1,
         .states = {State::Defeated, State::UnLocked, State::Locked}},
        {.name = "a Normal win opens nothing on Hard",
         .progress = {{"1", 2}, {"2", 2}},
         .difficulty = 2,
         .states = {State::UnLocked, State::Locked, State::Locked}},
        {.name = "a Fearless win counts on Hard",
         .progress = {{"1", 4}, {"2", 3}},
         .difficulty = 2,
         .states = {State::Defeated, State::Defeated, State::UnLocked}},
        {.name = "the first mission is never locked",
         .progress = {},
         .difficulty = 3,
         .states = {State::UnLocked, State::Locked, State::Locked}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        progress(c.progress);
        // A map keeps its buttons while campaign and difficulty stay the same. The first two cases
        // both use difficulty 1, so without a new screen the second could see the buttons of the
        // first.
        rebuildScreen();
        CampaignMapUI* map = showStory(c.difficulty);
        ASSERT_NE(map, nullptr);
        for (std::uint64_t id = 1; id <= 3; ++id) {
            MissionButton* button = buttonOf(*map, id);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->shownState(), c.states[id - 1]) << "mission " << id;
            // Exactly the state's picture shows.
            for (const char* name : {"Defeated", "Locked", "UnLocked"}) {
                engine::GameObject* picture = button->_stateContainer->find(name);
                ASSERT_NE(picture, nullptr);
                EXPECT_EQ(picture->activeSelf(),
                          name == std::string(MissionStatePictures::name(c.states[id - 1])))
                    << name;
            }
        }
    }
}

TEST_F(CampaignMapTest, ButtonsAreRebuiltOnlyForAnotherCampaignOrDifficulty) {
    progress({{"1", 2}, {"2", 1}, {"101", 1}});
    CampaignMapUI* map = showStory(1);
    ASSERT_NE(map, nullptr);
    // Later counts are compared with this one, so the test does not depend on how many builds the
    // first show took.
    const int built = map->builds();
    MissionButton* before = buttonOf(*map, 1);
    showStory(1);
    EXPECT_EQ(map->builds(), built) << "the same campaign and difficulty keep the buttons";
    // The same pointer shows that the button itself was kept, which the build count alone would
    // not prove.
    EXPECT_EQ(buttonOf(*map, 1), before);
    showStory(2);
    EXPECT_EQ(map->builds(), built + 1) << "another difficulty rebuilds";
    CampaignManager::selectCampaign(CampaignManager::getCampaignById(testing::kSecondStory), false);
    screen->showCurrentCampaign(true);
    EXPECT_EQ(map->builds(), built + 2) << "another campaign rebuilds";
    EXPECT_EQ(map->getMissionButtons().size(), 1u);
}

TEST_F(CampaignMapTest, TheFirstTapSelectsAndScrollsTheSecondOpensTheBrief) {
    progress({{"1", 2}, {"2", 1}});
    CampaignMapUI* map = showStory();
    std::vector<std::uint64_t> heard;
    // The map holds a single listener, and this one is set after the show, so selections made
    // before it are not in the list.
    map->addListenerOnClickMission(
        [&](std::shared_ptr<Mission> m) { heard.push_back(m ? m->id : 0); });
    // The current mission is the first not won (2); the tap goes to the won first one.
    MissionButton* won = buttonOf(*map, 1);
    ASSERT_NE(won, nullptr);
    // A precondition: if the first mission were selected already, the first tap would count as the
    // second and open the brief.
    ASSERT_NE(map->getCurrentMissionSelected(), won);
    sounds.clear();

    won->onClick();
    frames(3);
    EXPECT_EQ(map->getCurrentMissionSelected(), won);
    EXPECT_EQ(popupCount(), 0u) << "the first tap opens nothing";
    EXPECT_EQ(sounds,
              (std::vector<std::string>{"ui_campaign_mission_select", "ui_campaign_map_shift"}));
    auto* pinch = screen->getCampaignMaps()->_scrollMap.get();
    EXPECT_TRUE(pinch->animatingZoom()) << "a 1 s scroll to the mission";
    MissionButtonSign* sign = map->_sign.get();
    // The sign moves in the hierarchy, under the selected button, which is why a rebuild has to
    // take it back first.
    EXPECT_TRUE(sign->gameObject().isChildOf(won->gameObject()));
    EXPECT_EQ(sign->mission(), won->getMission());

    sounds.clear();
    won->onClick();
    frames(3);
    EXPECT_TRUE(sounds.empty() || sounds.front() == "ui_campaign_mission_open")
        << "no selection sounds";
    engine::GameObject* brief = manager().getPopup(ViewType::MISSION_BRIEF);
    EXPECT_NE(brief, nullptr);
    // Both taps arrive because selectMission calls the listener before it compares the button with
    // the selection.
    EXPECT_EQ(heard, (std::vector<std::uint64_t>{1, 1})) << "the listener hears the repeat too";
}

TEST_F(CampaignMapTest, ASelectedLockedMissionPlaysTheLockedSoundsOnEveryTap) {
    progress({{"1", 2}, {"2", 1}});
    CampaignMapUI* map = showStory();
    MissionButton* locked = buttonOf(*map, 3);
    ASSERT_TRUE(locked->isLocked());
    // The first round selects the mission and the next two repeat the tap, which on an open
    // mission would lead to the brief. The sounds are cleared in each round, so every tap must
    // bring its own pair.
    for (int tap = 0; tap < 3; ++tap) {
        SCOPED_TRACE(tap);
        sounds.clear();
        locked->onClick();
        frames(2);
        EXPECT_EQ(sounds, (std::vector<std::string>{"ui_gen_locked", "ui_campaign_map_shift"}));
        EXPECT_EQ(manager().getPopup(ViewType::MISSION_BRIEF), nullptr);
    }
}

TEST_F(CampaignMapTest, AWonTutorialMissionIgnoresTaps) {
    progress({{"1001", 2}});
    const auto tutorial = CampaignManager::getTutorialCampaign();
    ASSERT_NE(tutorial, nullptr);
    CampaignManager::selectCampaign(tutorial, false);
    screen->showCurrentCampaign(false);
    CampaignMapUI* map = screen->getCurrentCampaignMap();
    MissionButton* won = buttonOf(*map, 1001);
    ASSERT_NE(won, nullptr);
    // Without this check the test could pass for the wrong reason, with a mission that was never
    // won.
    ASSERT_EQ(won->shownState(), State::Defeated);
    sounds.clear();
    won->onClick();
    // The second tap matters because on a selectable mission it is the one that opens the brief.
    won->onClick();
    frames(3);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(map->getCurrentMissionSelected(), nullptr);
    EXPECT_EQ(manager().getPopup(ViewType::MISSION_BRIEF), nullptr);
}

TEST_F(CampaignMapTest, TheSignReadsTheNumberAndTitleOrTheLockedTitle) {
    progress({{"1", 2}, {"2", 1}});
    CampaignMapUI* map = showStory();
    struct Case {
        std::uint64_t id;
        const char* text;
    };
    // Mission 2 is the first one not won, so it may be selected already, and the call then leaves
    // the sign as it is. The other two rows make it move: to a won mission, which keeps its title,
    // and to a locked one, which shows only its number.
    for (const Case& c :
         {Case{.id = 2, .text = "2. Mire Lights"}, Case{.id = 1, .text = "1. The Reed Gate"},
          Case{.id = 4, .text = "4. Locked"}}) {
        SCOPED_TRACE(c.id);
        map->selectMission(buttonOf(*map, c.id), false, false);
        EXPECT_EQ(map->_sign->_title->text(), c.text);
    }
}

TEST_F(CampaignMapTest, ScrollingJumpsWithoutTimeAndTakesTheMissionZoomForMinusOne) {
    showStory();
    CampaignsMapsUI* maps = screen->getCampaignMaps();
    PinchableScrollRect* pinch = maps->_scrollMap.get();
    // The zoom of -1 is not used as a zoom but stands for ZOOM_ON_MISSION, as the check below
    // shows.
    maps->scrollToPosition({0.f, 0.f, 0.f}, 0.f, -1.f);
    EXPECT_FALSE(pinch->animatingZoom()) << "time 0 jumps";
    EXPECT_FLOAT_EQ(pinch->currentZoom(), CampaignsMapsUI::ZOOM_ON_MISSION);
    maps->scrollToPosition({0.f, 0.f, 0.f}, 1.f, 1.1f);
    EXPECT_TRUE(pinch->animatingZoom());
    // The target zoom is reported as soon as the animation starts, not when it arrives.
    EXPECT_FLOAT_EQ(pinch->currentZoom(), 1.1f);
    // 0.2 s more than the scroll's length, so the check does not hang on the exact last frame.
    advance(1.2);
    EXPECT_FALSE(pinch->animatingZoom()) << "the animation ends after its second";
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Two separate faults in the set-up, each of which must give an error line and leave the objects
// usable: a maps view with no map, and a button without one of its state pictures.
TEST_F(CampaignMapTest, BadTemplatesGiveAnErrorLineAndNothingSelected) {
    progress({{"1", 1}});
    // A maps view without a registered map.
    engine::GameObject* empty = engine::UiFactory::object("EmptyMaps", canvas);
    auto* maps = empty->addComponent<CampaignsMapsUI>();
    maps->init();
    maps->showCampaign(story(), false, true);
    EXPECT_EQ(maps->getCurrentCampaignMap(), nullptr);
    EXPECT_EQ(maps->getSelectedPosition().x, 0.f) << "the origin without a selection";
    EXPECT_TRUE(log.contains("showCampaign: no campaign map registered"));
    // A state container without its "Defeated" picture.
    CampaignMapUI* map = showStory();
    MissionButton* first = buttonOf(*map, 1);
    engine::Object::destroy(first->_stateContainer->find("Defeated"));
    // The frame lets the destroy take effect before initStates looks for the pictures again.
    frame();
    // Cleared so that the line found below can only come from the two calls that follow.
    log.clear();
    first->initStates();
    first->setState(State::Defeated);
    EXPECT_TRUE(log.contains("no picture for the state Defeated"));
    // The state is taken over even though there is no picture to show for it.
    EXPECT_EQ(first->shownState(), State::Defeated);
}

}  // namespace
}  // namespace qm
