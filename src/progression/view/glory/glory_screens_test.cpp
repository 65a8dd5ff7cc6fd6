// The glory path screen's start and new-season message, the season-pass panel, the header's
// glory path button, the glory level bar and the season-end dialog.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/services/date_utils.h"
#include "core/services/notification_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "progression/progress_bar_level_ui.h"
#include "progression/view/glory/finish_season_controller.h"
#include "progression/view/glory/glory_bar_level_ui.h"
#include "progression/view/glory/glory_bonus_reward_ui.h"
#include "progression/view/glory/glory_buy_panel.h"
#include "progression/view/glory/glory_path_button.h"
#include "progression/view/glory/glory_progress_bar_ui.h"
#include "progression/view/glory/glory_reward_ui.h"
#include "progression/view/glory/glory_view_test_fixture.h"
#include "progression/view/glory/glory_views.h"
#include "progression/view/glory/path_of_glory_controller.h"
#include "shell/audio_manager.h"
#include "shell/menu_controller.h"
#include "shell/menus/header_controller.h"
#include "shell/menus/header_item_ui.h"
#include "shell/menus/menu_hooks.h"
#include "shell/menus/menu_templates.h"
#include "ui/timer_text.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

using nlohmann::json;
using State = StateGloryReward;

// Template loading is replaced by a recorder, so a background arrives only when a test calls
// pendingLoad. That lets a test look at the screen before the arrival, or close it first.
class GloryScreenTest : public testing::GloryViewTest {
  protected:
    void SetUp() override {
        GloryViewTest::SetUp();
        UiHooks::current().loadTemplate = [this](const std::string& name, const std::string& tag,
                                                 std::function<void(const std::string&)> done) {
            // Requests add up in loads as the name, a space and the tag, while pendingLoad keeps
            // just the latest callback. A test with several cases has to clear loads itself.
            loads.push_back(name + " " + tag);
            pendingLoad = std::move(done);
        };
        world.engine.registerTemplate("bg_s1", [](engine::GameObject& root) {
            root.ensureRectTransform();
        });
        setTexts({{"path_of_glory_title", "Path of Glory"},
                  {"glory_path_prologue_name", "Prologue"},
                  {"season_ends", "Ends in "},
                  {"prologue_end_title", "Prologue complete"},
                  {"season_end_title", "Season over"},
                  {"season_ended_subtext", "{0} is over, {1} begins"},
                  {"season_ended_claim_rewards", "Rewards left"},
                  {"prologue_ended_claim_rewards", "Prologue rewards left"},
                  {"S1_sub", "First"},
                  {"S1_name", "Season One"},
                  {"S2_name", "Season Two"},
                  {"S2_sub", "Second"}});
    }
    void TearDown() override {
        // The load hook captures this fixture and a test's clock may refer to a local variable, so
        // both are removed before the fixture goes away.
        UiHooks::restoreDefaults();
        DateUtils::setClock({});
        GloryViewTest::TearDown();
    }

    // A prologue, two seasons (S1 priced); `steps` each.
    void seasons(int steps, const std::string& background = "bg_s1") {
        // Only S1 has a price and a background, and only P0 is a prologue. S2 is the last path, so
        // it stands for a season that has no successor, no price and no art. P0 keeps two steps
        // whatever the argument says.
        paths(json::array(
            {{{"idString", "P0"}, {"prologue", true}, {"rewards", numberedSteps(2)},
              {"subtitleKey", "S1_sub"}},
             {{"idString", "S1"}, {"rewards", numberedSteps(steps)}, {"background", background},
              {"subtitleKey", "S1_sub"}, {"nameKey", "S1_name"},
              {"monetization", {{"price", 500}, {"type", "Emeralds"}}}},
             {{"idString", "S2"}, {"rewards", numberedSteps(steps)}, {"subtitleKey", "S2_sub"},
              {"nameKey", "S2_name"}}}));
    }
    // No step runs here, so a caller can look at the screen before its first frame or choose how
    // many frames pass. The result is null when the view could not be made.
    PathOfGloryController* openScreen() {
        engine::GameObject* view = world.engine.instantiate(kGloryPathView, world.canvas);
        return view ? view->getComponent<PathOfGloryController>() : nullptr;
    }

    std::vector<std::string> loads;
    std::function<void(const std::string&)> pendingLoad;
};

// Checks the order of the start. The first step sets the title, requests the background and
// reports the landing to the tutorial, but leaves the bar empty; the next one gives the bar its 6
// rewards. The background stays null until the load callback runs, so a slow load does not hold
// the bar back.
TEST_F(GloryScreenTest, StartShowsTitleThenTheBarThenTheChestAndTheArrivingBackground) {
    seasons(6);
    onPath("S1");
    progress(600, {});
    PathOfGloryController* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    step();
    EXPECT_EQ(screen->_title->text(), "Path of Glory");
    EXPECT_EQ(loads, std::vector<std::string>{"bg_s1 menusDialog"});
    EXPECT_EQ(calls("TutorialEventsHandler.onLandGloryPath()").size(), 1u);
    EXPECT_TRUE(screen->_gloryBar->_rewards.empty()) << "the bar waits 0.01 s";
    step();
    EXPECT_EQ(screen->_gloryBar->_rewards.size(), 6u);
    EXPECT_EQ(screen->background(), nullptr);
    ASSERT_TRUE(pendingLoad);
    pendingLoad("bg_s1");
    ASSERT_NE(screen->background(), nullptr);
    EXPECT_EQ(screen->background()->parent(), screen->_backgroundContainer.get());
    // The nodes take longer than the reward list: 6 steps with a free and a premium track each
    // make 12 nodes in the end.
    advance(3.0);
    EXPECT_EQ(screen->_gloryBar->_rewardsUI.size(), 12u);
}

// The template is the same for both paths and takes its art from the current one. S1's background
// bg_s1 leads to a request for the sprite bg_s1_art, while S2 has no background and so asks for
// nothing, though its Art object still exists.
TEST_F(GloryScreenTest, TheSharedBackgroundTemplateShowsTheCurrentPathsArt) {
    std::vector<std::string> asked;
    UiHooks::current().setSprite = [&asked](const std::string& name, engine::Image*,
                                            std::function<void(engine::Image*)>, bool) {
        asked.push_back(name);
    };
    struct Case {
        const char* name;
        const char* path;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {.name = "a path with a background", .path = "S1", .asked = {"bg_s1_art"}},
        {.name = "a path without one", .path = "S2", .asked = {}},
    };
    seasons(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        // The path has to be set before the template is instantiated, because the sprite requests
        // are compared with no step in between.
        onPath(c.path);
        engine::GameObject* made = world.engine.instantiate(kGloryPathBackground, world.canvas);
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made->find("Art"), nullptr);
        EXPECT_EQ(asked, c.asked);
        engine::Object::destroy(made);
        step();
    }
}

// The fixture still holds the load callback after the screen is destroyed, as a slow load would.
// Running it then must neither touch the dead screen nor leave an object under the canvas.
TEST_F(GloryScreenTest, ABackgroundArrivingAfterTheScreenClosedIsDropped) {
    seasons(3);
    onPath("S1");
    progress(0, {});
    PathOfGloryController* screen = openScreen();
    step();
    engine::Object::destroy(&screen->gameObject());
    step();
    ASSERT_TRUE(pendingLoad);
    // Counted after the screen is gone, so that its own removal cannot hide a background added by
    // the late callback.
    const std::size_t roots = world.canvas->childCount();
    pendingLoad("bg_s1");
    step();
    EXPECT_EQ(world.canvas->childCount(), roots);
}

// A background name holding a slash, starting with two dots or being empty must not reach the
// loader at all. The three steps give the screen time to ask: with a valid name the request is
// already there after one.
TEST_F(GloryScreenTest, ABackgroundThatIsNoAssetKeyIsRefused) {
    struct Case {
        const char* name;
        const char* background;
    };
    const Case cases[] = {
        {.name = "a path", .background = "art/bg"},
        {.name = "a parent folder", .background = "..bg"},
        {.name = "nothing", .background = ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases would otherwise leave their requests in loads and be blamed on this one.
        loads.clear();
        seasons(2, c.background);
        onPath("S1");
        progress(0, {});
        PathOfGloryController* screen = openScreen();
        step(3);
        EXPECT_TRUE(loads.empty());
        EXPECT_EQ(screen->_backgroundContainer->childCount(), 0u);
        engine::Object::destroy(&screen->gameObject());
        step();
    }
}

// Opening the screen uses up the new-season flag, which is why the second opening below shows no
// message and plays no sound. While the message runs, the selected reward panel stays off, and it
// comes on only when the message's time is over.
TEST_F(GloryScreenTest, TheNewSeasonMessagePlaysOnceWithItsTiming) {
    seasons(3);
    onPath("S1");
    progress(0, {});
    GloryPathManager::setToShowNewSeason(true);
    PathOfGloryController* screen = openScreen();
    step(3);
    EXPECT_FALSE(GloryPathManager::hasToShowNewSeason());
    EXPECT_FALSE(screen->_selectedReward->activeSelf());
    EXPECT_EQ(sounds(), std::vector<std::string>{"mus_campaign_completed"});
    EXPECT_EQ(screen->seasonMessage(), nullptr);
    // The sound plays at once but the message object follows about a quarter of a second later.
    // The panel is still off 4.5 s after that and on after another 0.92 s, which pins its return
    // to a narrow span near the end.
    advance(0.26);
    ASSERT_NE(screen->seasonMessage(), nullptr);
    auto* message = screen->seasonMessage()->getComponent<GloryPathNewSeasonUI>();
    // The subtitle is read only after one more step, which lets the new message component fill its
    // text. The expected First comes from S1's subtitleKey, not from its nameKey.
    step();
    EXPECT_EQ(message->_subTitle->text(), "First");
    advance(4.5);
    EXPECT_FALSE(screen->_selectedReward->activeSelf());
    advance(0.92);
    EXPECT_TRUE(screen->_selectedReward->activeSelf());
    engine::Object::destroy(&screen->gameObject());
    step();
    // The first opening's sound is forgotten here, so that the empty list at the end speaks for
    // the second opening alone.
    clips.requests.clear();
    PathOfGloryController* again = openScreen();
    advance(1.0);
    EXPECT_EQ(again->seasonMessage(), nullptr);
    EXPECT_TRUE(sounds().empty());
}

// The screen opens without the pass, then the pass is added and announced on the bus. The nodes
// must follow during the notification itself, since no step runs before they are counted.
TEST_F(GloryScreenTest, APurchasedSeasonOnTheBusUnlocksThePremiumNodes) {
    seasons(3);
    onPath("S1");
    progress(200, {"S1-100-p", "S1-200-p"});
    PathOfGloryController* screen = openScreen();
    advance(3.0);
    onPath("S1", true, {"S1"});
    bus.postNotification(NotificationManager::PURCHASED_SEASON);
    int unlocked = 0;
    for (const auto& ref : screen->_gloryBar->_rewardsUI)
        if (ref->isPremium() && ref->getState() == State::ForClaim)
            ++unlocked;
    // With 200 glory, the premium tracks of the steps at 100 and 200 are pending and become
    // claimable. The third step lies at 300 and stays out of the count.
    EXPECT_EQ(unlocked, 2);
    // A listener left on the bus after this would be called for a destroyed screen, so the
    // observer count has to drop to zero.
    engine::Object::destroy(&screen->gameObject());
    step();
    EXPECT_EQ(bus.observerCount(NotificationManager::PURCHASED_SEASON), 0u)
        << "its listeners leave with the screen";
}

// The path is S1 in the first case too, yet the unfinished prologue takes precedence and hides
// timer, buy button and premium icon. Owning the pass removes the buy button and turns the flag
// white. S2 has neither a timer nor a buy button, being last and without a price.
TEST_F(GloryScreenTest, ThePassPanelShowsThePrologueOrTheSeasonAndItsPass) {
    struct Case {
        const char* name;
        const char* path;
        bool prologueDone;
        std::vector<std::string> passes;
        const char* title;
        bool prologueText, timer, buy, premiumIcon, whiteFlag;
    };
    const Case cases[] = {
        {.name = "the prologue", .path = "S1", .prologueDone = false, .passes = {},
         .title = "Prologue", .prologueText = true, .timer = false, .buy = false,
         .premiumIcon = false, .whiteFlag = false},
        {.name = "a season with its pass", .path = "S1", .prologueDone = true, .passes = {"S1"},
         .title = "Season One", .prologueText = false, .timer = true, .buy = false,
         .premiumIcon = true, .whiteFlag = true},
        {.name = "a priced season without pass", .path = "S1", .prologueDone = true,
         .passes = {}, .title = "Season One", .prologueText = false, .timer = true, .buy = true,
         .premiumIcon = false, .whiteFlag = false},
        {.name = "the last season, not priced", .path = "S2", .prologueDone = true, .passes = {},
         .title = "Season Two", .prologueText = false, .timer = false, .buy = false,
         .premiumIcon = false, .whiteFlag = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seasons(3);
        onPath(c.path, c.prologueDone, c.passes);
        progress(0, {});
        PathOfGloryController* screen = openScreen();
        // No step runs between opening and checking, so the panel must be filled while the screen
        // is being made.
        auto* panel = screen->gameObject().getComponentInChildren<GloryBuyPanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->_textTitle->text(), c.title);
        EXPECT_EQ(panel->_prologueText->gameObject().activeSelf(), c.prologueText);
        EXPECT_EQ(panel->_timer->gameObject().activeSelf(), c.timer);
        EXPECT_EQ(panel->_buttonBuyUpgrade->activeSelf(), c.buy);
        EXPECT_EQ(panel->_premiumIcon->activeSelf(), c.premiumIcon);
        EXPECT_EQ(panel->_premiumFlag->color() == engine::Color::white(), c.whiteFlag);
        engine::Object::destroy(&screen->gameObject());
        step();
    }
}

// The clock reads a local variable, so time moves for the countdown only when the test changes it.
// The season ends 3000 after the start value: the first three steps leave the clock still and open
// nothing, then adding 4000 puts it 1000 past the end.
TEST_F(GloryScreenTest, ThePassPanelsBuyButtonAndCountdownOpenTheirDialogs) {
    std::int64_t now = 1'800'000'000'000;
    DateUtils::setClock([&now] { return now; });
    seasons(3);
    // The end date is computed here once and does not move with later changes of now.
    paths(json::array({{{"idString", "S1"}, {"rewards", numberedSteps(2)},
                        {"endDate", now + 3000}, {"monetization", {{"price", 5}}}},
                       {{"idString", "S2"}, {"rewards", numberedSteps(2)}}}));
    onPath("S1");
    progress(0, {});
    PathOfGloryController* screen = openScreen();
    auto* panel = screen->gameObject().getComponentInChildren<GloryBuyPanel>();
    step();
    ManagerCallLog::clear();
    panel->onClickBuyUpdated();
    EXPECT_EQ(calls("ViewManager.openView("),
              std::vector<std::string>{"ViewManager.openView(PURCHASE_SEASON)"});
    ManagerCallLog::clear();
    step(3);
    EXPECT_TRUE(calls("ViewManager.openView(FINISH_SEASON)").empty());
    now += 4000;
    step(3);
    // Three steps run past the end, yet the dialog may be opened just once; a countdown that fired
    // on each frame would give a larger count.
    EXPECT_EQ(calls("ViewManager.openView(FINISH_SEASON)").size(), 1u);
}

class GloryButtonTest : public testing::GloryViewTest {
  protected:
    // The holder is switched off while the component is added, so that its content and marker are
    // assigned before it first becomes active. init is called by hand afterwards, and the button
    // comes back with its content hidden.
    GloryPathButton* button() {
        engine::GameObject* holder = engine::UiFactory::object("GloryPath", world.canvas);
        content = engine::UiFactory::object("Content", holder);
        marker = engine::UiFactory::object("ForClaim", content);
        holder->setActive(false);
        auto* made = holder->addComponent<GloryPathButton>();
        made->_content = content;
        made->_vfxHasForClaim = marker;
        holder->setActive(true);
        made->init();
        return made;
    }
    engine::GameObject* content = nullptr;
    engine::GameObject* marker = nullptr;
};

// The threshold is checkpoint 7: at 6 a request to show is refused, at 7 it is granted, and a
// request to hide holds at 7 as well. Only the content is switched, so the button object stays
// active and can answer later calls.
TEST_F(GloryButtonTest, ItsContentWaitsForTheTutorialWhateverShowAsks) {
    struct Case {
        const char* name;
        int checkpoint;
        bool show;
        bool shown;
    };
    const Case cases[] = {
        {.name = "checkpoint 6 hides", .checkpoint = 6, .show = true, .shown = false},
        {.name = "checkpoint 7 shows", .checkpoint = 7, .show = true, .shown = true},
        {.name = "hidden when asked", .checkpoint = 7, .show = false, .shown = false},
        {.name = "checkpoint 1 hides", .checkpoint = 1, .show = true, .shown = false},
    };
    GloryPathButton* made = button();
    EXPECT_FALSE(content->activeSelf()) << "hidden when made";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hook refers to the current case, which is local to this test, so it is replaced in
        // each round and removed at the end.
        UiHooks::current().tutorialCheckpoint = [&c] { return c.checkpoint; };
        made->show(c.show);
        EXPECT_TRUE(made->gameObject().activeSelf());
        EXPECT_EQ(content->activeSelf(), c.shown);
    }
    UiHooks::restoreDefaults();
}

// The marker has two causes: a pending reward, or a prologue at its maximum even with nothing
// pending. P0 has two steps, so 300 glory is past its end and 100 is not. In a finished prologue,
// 200 glory without a pending entry leaves the marker off.
TEST_F(GloryButtonTest, ItsMarkerShowsWhatWaitsAndFollowsTheResources) {
    paths(json::array({{{"idString", "P0"}, {"prologue", true}, {"rewards", numberedSteps(2)}},
                       {{"idString", "S1"}, {"rewards", numberedSteps(3)}}}));
    struct Case {
        const char* name;
        bool prologueDone;
        int glory;
        std::vector<std::string> pending;
        bool marker;
    };
    const Case cases[] = {
        {.name = "a claimable step", .prologueDone = true, .glory = 200,
         .pending = {"S1-200-f"}, .marker = true},
        {.name = "nothing to claim", .prologueDone = true, .glory = 200, .pending = {},
         .marker = false},
        {.name = "the prologue at its maximum with nothing to claim", .prologueDone = false,
         .glory = 300, .pending = {}, .marker = true},
        {.name = "the prologue on its way", .prologueDone = false, .glory = 100, .pending = {},
         .marker = false},
    };
    GloryPathButton* made = button();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onPath("S1", c.prologueDone);
        progress(c.glory, c.pending);
        made->onNewView();
        EXPECT_EQ(marker->activeSelf(), c.marker);
    }
    // The last case left the marker off, so finding it on below proves that the resource change
    // caused a new check.
    onPath("S1", true);
    progress(200, {"S1-200-f"});
    UserResources changed;
    bus.notifyUserResourcesChanged(changed);
    EXPECT_TRUE(marker->activeSelf()) << "re-checked on a resource change";
    // Nothing is pending any more, so a check would now switch the marker off. It stays on because
    // the button is inactive when the notification arrives, which shows that a hidden button
    // ignores it.
    progress(200, {});
    made->gameObject().setActive(false);
    bus.notifyUserResourcesChanged(changed);
    EXPECT_TRUE(marker->activeSelf()) << "not while hidden";
    ManagerCallLog::clear();
    made->onClick();
    EXPECT_EQ(calls("ViewManager.openView("),
              std::vector<std::string>{"ViewManager.openView(GLORY_PATH)"});
}

// The argument is the glory gained, not the total: with 140 stored and 40 won, the bar starts at
// 140 - 40 = 100 and climbs back to 140.
TEST_F(GloryButtonTest, TheLevelBarCountsUpFromTheGloryBeforeTheWin) {
    paths(json::array({{{"idString", "S1"}, {"rewards", numberedSteps(5)}}}));
    onPath("S1");
    progress(140, {});
    engine::GameObject* object = engine::UiFactory::object("GloryBar", world.canvas);
    object->addComponent<ProgressBarLevelUI>();
    auto* anim = object->addComponent<ProgressBarLevelAnim>();
    anim->time = 1.f;
    auto* bar = object->addComponent<GloryBarLevelUI>();
    bar->playAnimIncreaseGlory(40);
    ASSERT_TRUE(anim->_progressData);
    EXPECT_FLOAT_EQ(anim->_progressData->currentProgress(), 100.f);
    // Slightly longer than the animation time of 1 set above, so the count has surely finished.
    advance(1.1);
    EXPECT_FLOAT_EQ(anim->_progressData->currentProgress(), 140.f);
}

// Builds on the screen fixture for its season texts and its paths. openDialog runs one step so
// that the dialog can start, whereas the reward list needs the half second of settleList before
// its nodes can be read.
class FinishSeasonTest : public GloryScreenTest {
  protected:
    FinishSeasonController* openDialog() {
        engine::GameObject* popup = world.engine.instantiate(kFinishSeasonPopup, world.canvas);
        FinishSeasonController* dialog = popup->getComponent<FinishSeasonController>();
        step();
        return dialog;
    }
    void settleList() { advance(0.5); }
};

// Glory 500 reaches all five steps, and the pending entries decide what is listed. Step 2 has none
// on either track and is absent. Step 3 has only its premium reward pending but still shows both
// nodes. The bonus starts at step 4, so steps 4 and 5 share one node.
TEST_F(FinishSeasonTest, TheListOmitsTheUnlockAndBonusStepsAndEndsWithTheMergedBonus) {
    paths(json::array(
        {{{"idString", "S1"},
          {"startBonus", 4},
          {"subtitleKey", "S1_sub"},
          {"rewards", numberedSteps(5, {{4, {{"reward", {{"resources", {{"Gold", 100}}}}},
                                             {"premiumReward", nullptr}}},
                                        {5, {{"reward", {{"resources", {{"Gold", 50}}}}},
                                             {"premiumReward", nullptr}}}})}},
         {{"idString", "S2"}, {"rewards", numberedSteps(2)}, {"subtitleKey", "S2_sub"}}}));
    onPath("S1", true, {"S1"});
    progress(500, {"S1-100-f", "S1-100-p", "S1-300-p", "S1-400-f", "S1-500-f"});
    FinishSeasonController* dialog = openDialog();
    settleList();
    EXPECT_EQ(dialog->_textTitle->text(), "Season over");
    EXPECT_EQ(dialog->_textSeasonEnded->text(), "First is over, Second begins");
    EXPECT_EQ(dialog->_textBodyRewards->text(), "Rewards left");
    // Opening the dialog raises the new-season flag, which the glory path screen uses up when it
    // next opens.
    EXPECT_TRUE(GloryPathManager::hasToShowNewSeason());
    std::vector<std::string> shown;
    for (GloryRewardUI* node : dialog->_rewards->nodes())
        shown.push_back(std::to_string(node->rewardProgress->order) + (node->isPremium() ? "p" : "f"));
    // One node per track with a reward, whatever its state; the bonus steps merge into the last.
    EXPECT_EQ(shown, (std::vector<std::string>{"1f", "1p", "3f", "3p", "4f"}));
    // Index 2 is the free node of step 3, which is not pending and so counts as claimed; index 3
    // is its premium node, which is still pending.
    EXPECT_EQ(dialog->_rewards->nodes()[2]->getState(), State::Claimed);
    EXPECT_EQ(dialog->_rewards->nodes()[3]->getState(), State::ForClaim);
    GloryRewardUI* merged = dialog->_rewards->nodes().back();
    // The merged node adds up the bonus steps: 100 Gold from step 4 and 50 from step 5 give 150.
    EXPECT_EQ(merged->getReward()->resources.at("Gold"), 150);
    EXPECT_FALSE(dialog->_noRewards->activeSelf());
}

// Eight steps with a pending free reward exceed the limit of six, so the content's pivot must have
// x 0, which makes it grow to the right. The premium tracks are not pending but get nodes too,
// hence 8 times 2, or 16.
TEST_F(FinishSeasonTest, MoreThanSixStepsGrowFromTheLeft) {
    seasons(8);
    onPath("S1");
    std::vector<std::string> pending;
    for (int i = 1; i <= 8; ++i)
        pending.push_back("S1-" + std::to_string(i * 100) + "-f");
    progress(800, pending);
    FinishSeasonController* dialog = openDialog();
    settleList();
    EXPECT_EQ(dialog->_rewards->nodes().size(), 16u) << "both tracks of each step";
    EXPECT_EQ(dialog->_rewards->_content->rectTransform()->pivot(), (engine::Vector2{0.f, 1.f}));
}

// With 900 glory and nothing pending, the list is hidden in both cases. What replaces it differs:
// a prologue shows its own object, a season the object for no rewards, never both. The text about
// remaining rewards must be empty in either case.
TEST_F(FinishSeasonTest, WhatIsShownWhenNothingIsLeft) {
    struct Case {
        const char* name;
        bool prologue;
        bool prologueObject, noRewards, list;
        const char* title;
    };
    const Case cases[] = {
        {.name = "a prologue with everything claimed", .prologue = true, .prologueObject = true,
         .noRewards = false, .list = false, .title = "Prologue complete"},
        {.name = "a season with nothing left", .prologue = false, .prologueObject = false,
         .noRewards = true, .list = false, .title = "Season over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seasons(3);
        onPath("S1", !c.prologue);
        progress(900, {});
        FinishSeasonController* dialog = openDialog();
        settleList();
        EXPECT_EQ(dialog->_prologue->activeSelf(), c.prologueObject);
        EXPECT_EQ(dialog->_noRewards->activeSelf(), c.noRewards);
        EXPECT_EQ(dialog->_rewards->gameObject().activeSelf(), c.list);
        EXPECT_EQ(dialog->_textTitle->text(), c.title);
        EXPECT_EQ(dialog->_textBodyRewards->text(), "");
        engine::Object::destroy(&dialog->gameObject());
        step();
    }
}

// The text names the season that ended and the one that begins. S2 has no successor to name, so
// the text object is switched off.
TEST_F(FinishSeasonTest, TheLastSeasonHidesTheSeasonEndedText) {
    seasons(2);
    onPath("S2");
    progress(0, {});
    FinishSeasonController* dialog = openDialog();
    EXPECT_FALSE(dialog->_textSeasonEnded->gameObject().activeSelf());
}

// A refused request must not close the dialog or move on to the glory path screen, because the
// season has not been advanced.
TEST_F(FinishSeasonTest, AFailedProgressLeavesTheDialogAndItsLoadingToTheErrorPopups) {
    seasons(2);
    onPath("S1");
    progress(0, {});
    FinishSeasonController* dialog = openDialog();
    // The Ref stops yielding the dialog if it is destroyed, so the check after the failure never
    // has to follow a dangling pointer.
    engine::Ref<FinishSeasonController> kept(dialog);
    // Whatever was sent while the dialog opened is discarded first, so the comparison below sees
    // only what the click sent.
    backendMessages();
    written.clear();
    dialog->onClickClaim();
    EXPECT_EQ(backendMessages(), std::vector<std::string>{"ProgressGloryPath"});
    answerLast("ProgressGloryPath", "ServerError", 1);
    step(2);
    EXPECT_TRUE(kept.get()) << "the dialog stays";
    EXPECT_TRUE(calls("ViewManager.openView(GLORY_PATH").empty());
}

// P0 has two steps, so 300 glory is past its maximum and 100 is not. At the maximum the back
// button goes away, which leaves the player no way back from the screen through the header.
TEST_F(GloryScreenTest, ThePrologueAtItsMaximumHidesTheBackButtons) {
    paths(json::array({{{"idString", "P0"}, {"prologue", true}, {"rewards", numberedSteps(2)}},
                       {{"idString", "S1"}, {"rewards", numberedSteps(2)}}}));
    struct Case {
        const char* name;
        int glory;
        bool back;
    };
    const Case cases[] = {
        {.name = "on its way", .glory = 100, .back = true},
        {.name = "at its maximum", .glory = 300, .back = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onPath("S1", false);
        progress(c.glory, {});
        PathOfGloryController* screen = openScreen();
        auto* menu = screen->gameObject().getComponent<MenuController>();
        // Set to true by hand, so that a false value afterwards can only come from
        // checkForceComplete.
        menu->showHeaderBackButton = true;
        screen->checkForceComplete();
        EXPECT_EQ(menu->showHeaderBackButton, c.back);
        engine::Object::destroy(&screen->gameObject());
        step();
    }
}

// Both buttons lead to the same request, so pressing one after the other must still send it once;
// a second message would ask to advance the season again. The screen reopens only after the reply,
// and with the force option.
TEST_F(FinishSeasonTest, ContinuingSendsProgressGloryPathOnceAndReopensTheScreenOnTheReply) {
    seasons(2);
    onPath("S1");
    progress(0, {});
    FinishSeasonController* dialog = openDialog();
    backendMessages();
    written.clear();
    dialog->onClickContinue();
    dialog->onClickClaim();
    EXPECT_EQ(backendMessages(), std::vector<std::string>{"ProgressGloryPath"});
    EXPECT_TRUE(calls("ViewManager.openView(GLORY_PATH").empty());
    answerLast("ProgressGloryPath");
    step(2);
    EXPECT_EQ(calls("ViewManager.openView(GLORY_PATH, force)").size(), 1u);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

class GloryTilesTest : public testing::GloryViewTest {};

// Two tiles take turns: one is current, and the other is placed on whichever side the window
// sticks out. The cases run in order on the same objects, so each starts from the tile positions
// the previous one left behind.
TEST_F(GloryTilesTest, TheTwoTilesLeapfrogToKeepTheWindowCovered) {
    // Tiles 100 wide at x 50 and 150; the window is [min, max].
    engine::GameObject* root = engine::UiFactory::object("Tiles", world.canvas, {10.f, 10.f});
    engine::GameObject* tiles[2];
    for (int i = 0; i < 2; ++i) {
        tiles[i] = engine::UiFactory::object("Tile" + std::to_string(i), root, {100.f, 10.f});
        tiles[i]->transform().setPosition({50.f + 100.f * static_cast<float>(i), 0.f, 0.f});
    }
    engine::GameObject* low = engine::UiFactory::object("Min", root, {1.f, 1.f});
    engine::GameObject* high = engine::UiFactory::object("Max", root, {1.f, 1.f});
    // Switched off until the tiles and both markers are assigned, because the tile width is worked
    // out when the component becomes active.
    root->setActive(false);
    auto* vfx = root->addComponent<ScrollGloryBarVFX>();
    vfx->_backgrounds[0] = tiles[0];
    vfx->_backgrounds[1] = tiles[1];
    vfx->_min = low;
    vfx->_max = high;
    root->setActive(true);
    EXPECT_FLOAT_EQ(vfx->wideBackground, 100.f);
    struct Case {
        const char* name;
        float min, max;
        int current;
        float otherX;
    };
    // A tile covers 50 to each side of its x. In the third case tile 1 ends at 200 but the window
    // reaches 260, so tile 0 moves to 150 + 100 = 250 and covers 200 to 300. In the last, the
    // window starts at 90, left of tile 1's edge at 100, so tile 0 returns to 50.
    const Case cases[] = {
        {.name = "the window inside tile 0 reaching right: tile 1 stays right of it", .min = 10.f,
         .max = 120.f, .current = 0, .otherX = 150.f},
        {.name = "the window past tile 0: tile 1 is current and covers it", .min = 110.f,
         .max = 190.f, .current = 1, .otherX = 50.f},
        {.name = "the window reaching past tile 1: tile 0 leaps to its right", .min = 160.f,
         .max = 260.f, .current = 1, .otherX = 250.f},
        {.name = "back to the left: tile 0 leaps back", .min = 90.f, .max = 180.f, .current = 1,
         .otherX = 50.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        low->transform().setPosition({c.min, 0.f, 0.f});
        high->transform().setPosition({c.max, 0.f, 0.f});
        step();
        EXPECT_EQ(vfx->current, c.current);
        // nextPos gives the index of the tile that is not current, so this checks the one that has
        // to move.
        EXPECT_FLOAT_EQ(tiles[vfx->nextPos()]->transform().position().x, c.otherX);
    }
}

}  // namespace
}  // namespace qm


namespace qm {
namespace {

// The menu hooks are reset before the glory views install theirs, so no hook from another test is
// left in place. The teardown goes the other way round and uninstalls the views first.
class GloryViewsTest : public testing::GloryViewTest {
  protected:
    void SetUp() override {
        GloryViewTest::SetUp();
        MenuHooks::restoreDefaults();
        installGloryViews();
    }
    void TearDown() override {
        uninstallGloryViews();
        MenuHooks::restoreDefaults();
        GloryViewTest::TearDown();
    }
};

// Drives the button through the menu hooks alone, as the header does. Placing it adds the
// component to the holder and registers it as the instance, and the existing Content button
// becomes its face, so a click there opens the glory path.
TEST_F(GloryViewsTest, TheHeadersGloryPathPartBecomesTheGloryPathButton) {
    paths(json::array({{{"idString", "S1"}, {"rewards", numberedSteps(3)}}}));
    onPath("S1");
    progress(100, {"S1-100-f"});
    engine::GameObject* left = engine::UiFactory::object("Left", world.canvas);
    engine::GameObject* holder = engine::UiFactory::object("GloryPath", left);
    engine::Button* face = engine::UiFactory::button("Content", holder, "Glory");
    holder->addComponent<HeaderItemUI>()->content = &face->gameObject();
    MenuHooks::current().placeQuestButton(*left, *holder);
    auto* button = holder->getComponent<GloryPathButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(GloryPathButton::instance.get(), button);
    EXPECT_FALSE(face->gameObject().activeSelf()) << "hidden until the header shows it";
    MenuHooks::current().showQuestButton(true);
    EXPECT_TRUE(face->gameObject().activeSelf());
    MenuHooks::current().refreshGloryPathButton();
    // The step at 100 is reached and pending, so the refresh has to switch the marker on.
    EXPECT_TRUE(button->_vfxHasForClaim->activeSelf());
    ManagerCallLog::clear();
    face->onClick.invoke();
    EXPECT_EQ(calls("ViewManager.openView("),
              std::vector<std::string>{"ViewManager.openView(GLORY_PATH)"});
    // Placing the same holder again must reuse the component; a second one would react to the same
    // events twice.
    MenuHooks::current().placeQuestButton(*left, *holder);
    EXPECT_EQ(holder->getComponents<GloryPathButton>().size(), 1u) << "made once";
}

// The header has more than one layout, each with a button of its own, while only one instance can
// be registered. A refresh has to find the button of the layout that getHeaderButtonsLeft returns.
TEST_F(GloryViewsTest, AtAViewChangeTheHooksTalkToTheButtonOfTheLayoutInUse) {
    paths(json::array({{{"idString", "S1"}, {"rewards", numberedSteps(3)}}}));
    onPath("S1");
    progress(0, {});
    registerMenuTemplates();
    engine::GameObject* header = world.engine.instantiate("Header", world.canvas);
    ASSERT_NE(header, nullptr);
    step();
    HeaderButtonsLeft* left = HeadersInstanceUI::getHeaderButtonsLeft();
    ASSERT_NE(left, nullptr);
    engine::GameObject* glory = left->gloryPath.get();
    ASSERT_NE(glory, nullptr);
    // Both layouts placed their buttons; the last one placed was registered.
    GloryPathButton::instance = nullptr;
    // With the instance cleared, the refresh cannot fall back on an earlier registration and must
    // register the button of the current layout again.
    MenuHooks::current().refreshGloryPathButton();
    ASSERT_NE(glory->getComponent<GloryPathButton>(), nullptr);
    EXPECT_EQ(GloryPathButton::instance.get(), glory->getComponent<GloryPathButton>());
}

}  // namespace
}  // namespace qm
