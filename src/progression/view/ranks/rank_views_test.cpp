/*
 * Drives the installed hooks from the outside, through victory popups and an elixir panel, and
 * checks what the bar, scroll and follow-up views show. The battle tests give the battle one
 * champion record and the inventory another, and the difference between the two is what the bar
 * plays. Time moves only when a test steps or advances the world.
 */
#include "progression/view/ranks/rank_views.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/flow/battle_info.h"
#include "battle/rules/state/game_over_notification.h"
#include "battle/view/session/defeat_popup.h"
#include "battle/view/session/exit_battle.h"
#include "battle/view/session/victory_popup.h"
#include "engine/game_object.h"
#include "market/buying/buying_hooks.h"
#include "progression/view/glory/glory_bar_level_ui.h"
#include "progression/view/ranks/ascension_anim.h"
#include "progression/view/ranks/ascension_level_ui.h"
#include "progression/view/ranks/ascension_notify_controller.h"
#include "progression/view/ranks/ascension_reward_animation.h"
#include "progression/view/ranks/ranks_test_fixture.h"
#include "progression/view/ranks/victory_reward_scroll_ui.h"
#include "ui/show_asc_img.h"

namespace qm::testing {
namespace {

class RankViewsTest : public RanksTest {
  protected:
    void SetUp() override {
        RanksTest::SetUp();
        ExitBattle::reset();
        BattleResultPopup::restoreDefaults();
        BuyingHooks::restoreDefaults();
        // Installed after the defaults are restored, so the hooks saved for uninstalling are the
        // defaults and not leftovers of another test.
        installRankViews();
        RankViewHooks::current().setBlockInput = [this](bool on) { blocks.push_back(on); };
        registerResultPopupTemplates();
    }
    void TearDown() override {
        // Uninstalling comes first, while the saved hooks still belong to this test; it also
        // clears the install flag, without which the next SetUp would not install its hooks.
        uninstallRankViews();
        ExitBattle::reset();
        BattleResultPopup::restoreDefaults();
        BuyingHooks::restoreDefaults();
        RanksTest::TearDown();
    }
};

TEST_F(RankViewsTest, AWonBattleFillsTheBarAscendsAndCountsTheGlory) {
    paths(nlohmann::json::array({{{"idString", "S1"}, {"rewards", numberedSteps(5)}}}));
    onPath("S1");
    progress(140, {});
    auto battle = std::make_shared<BattleInfo>();
    // Level 4 with 90 points is measured against the 150 that the level 5 row asks for, hence
    // "90/150" below.
    battle->userChampion = record(4, 90);  // as it started
    DataStore::session().UpdateOrAddData(battle);
    // The battle keeps its own record at 4/90 while the inventory moves to 5/20. It has to happen
    // before the result arrives, because the level hook reads the owned record when it starts the
    // fill.
    setOwned(5, 20);  // the server's push after the win
    auto* victory = make<VictoryPopup>(VictoryPopup::TEMPLATE);
    ASSERT_NE(victory, nullptr);
    auto* bar = victory->gameObject().getComponentInChildren<AscensionLevelUI>();
    auto* scroll = victory->gameObject().getComponentInChildren<VictoryRewardScrollUI>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->showingScroll) << "a versus battle";
    EXPECT_EQ(text(bar->_text.get()), "90/150");
    victory->onFinishStartDialog();
    auto result = std::make_shared<GameOverNotification>();
    result->winnerReward = reward(R"({"resources": {"Gold": 30, "Glory": 40}})");
    victory->endBattleResponseReceived(result);
    EXPECT_EQ(victory->_currentStep, VictoryPopup::Step::LevelBarAnim);
    EXPECT_TRUE(scroll->_gloryBarLevelUI->gameObject().activeSelf());
    EXPECT_EQ(scroll->_rewardsLoader->getRewards().size(), 2u) << "a row for the Gold and the Glory";
    EXPECT_FALSE(scroll->_maxGloryText->gameObject().activeSelf());
    // The 60 points left to level 5 take 0.75 seconds, so the icon has already changed after 0.8.
    advance(0.8);  // 60 points at 80 a second
    EXPECT_EQ(bar->_icon->shownLevel(), 5);
    // The remaining 20 points take 0.25 seconds, which leaves time for the exit; the next target
    // is the 200 of level 6.
    advance(0.6);  // 20 points, then the exit
    EXPECT_EQ(text(bar->_text.get()), "20/200");
    EXPECT_EQ(victory->_currentStep, VictoryPopup::Step::Ascend);
    auto* notice = popup<AscensionNotifyController>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->_icon->shownLevel(), 5);
    notice->onClickContinue();
    step();
    auto* presented = popup<AscensionRewardAnimation>();
    ASSERT_NE(presented, nullptr);
    // The table's slot count goes from 2 at level 4 to 3 at level 5, so the step to level 5
    // presents an ability.
    EXPECT_EQ(presented->presentation(), "ability") << "level 5 adds the third slot";
    // The earlier level comes from the battle's record, as the inventory already says 5.
    EXPECT_EQ(presented->_previousUserChampion->level, 4);
    advance(1.6);
    presented->onClick();
    step();
    EXPECT_EQ(victory->_currentStep, VictoryPopup::Step::Finish) << "no quests: done";
}

TEST_F(RankViewsTest, AResultHandedOverBeforeTheStartStillFillsTheScroll) {
    auto battle = std::make_shared<BattleInfo>();
    battle->userChampion = record(2, 10);
    DataStore::session().UpdateOrAddData(battle);
    // Instantiated directly because make() would step the world, and the result has to arrive
    // before that first step.
    engine::GameObject* made = world.engine.instantiate(VictoryPopup::TEMPLATE, world.canvas);
    ASSERT_NE(made, nullptr);
    auto result = std::make_shared<GameOverNotification>();
    result->winnerReward = reward(R"({"resources": {"Gold": 30, "Glory": 40}})");
    made->getComponent<VictoryPopup>()->endBattleResponseReceived(result);
    step();
    auto* scroll = made->getComponentInChildren<VictoryRewardScrollUI>();
    ASSERT_NE(scroll, nullptr);
    // Compares pointers: the scroll must hold the very reward object of the result.
    EXPECT_EQ(scroll->reward, result->winnerReward);
    EXPECT_EQ(scroll->_rewardsLoader->getRewards().size(), 2u);
    EXPECT_TRUE(scroll->_gloryBarLevelUI->gameObject().activeSelf());
}

TEST_F(RankViewsTest, AVictoryWithoutLevelUpGoesPastTheAscension) {
    auto battle = std::make_shared<BattleInfo>();
    battle->userChampion = record(2, 10);
    DataStore::session().UpdateOrAddData(battle);
    // Both records are at level 2, so the champion has not ascended: the ascend hook returns false
    // and the popup goes on to its last step without a notice.
    setOwned(2, 40);
    auto* victory = make<VictoryPopup>(VictoryPopup::TEMPLATE);
    victory->onFinishStartDialog();
    victory->endBattleResponseReceived(std::make_shared<GameOverNotification>());
    victory->onClickContinue();  // skips the fill
    EXPECT_EQ(text(victory->gameObject().getComponentInChildren<AscensionLevelUI>()->_text.get()),
              "40/100");
    EXPECT_EQ(victory->_currentStep, VictoryPopup::Step::Finish);
    EXPECT_EQ(popup<AscensionNotifyController>(), nullptr);
}

TEST_F(RankViewsTest, TheElixirPanelsBarIsAnAscensionSequence) {
    setOwned(3, 20);
    // The panel has no "AscensionSlot" child, so the first hook call makes the bar directly under
    // it, unscaled.
    engine::GameObject* panel = engine::UiFactory::object("ElixirPanel", world.canvas);
    auto& hooks = BuyingHooks::current();
    hooks.ascensionInit(panel, "ch_vessa");
    auto* anim = panel->getComponentInChildren<AscensionAnim>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(hooks.ascensionIcon(panel), &anim->_ascension->_icon->gameObject());
    int done = 0;
    // Changed before the hook runs so that there is something to fill: 40 points, from 20 to 60 of
    // the 100 needed for level 4.
    setOwned(3, 60);
    hooks.ascensionShowBarIncreaseXP(panel, [&] { ++done; });
    // No time is advanced, so the callback count and the final text can only come from the click.
    hooks.ascensionOnClick(panel);
    EXPECT_EQ(done, 1) << "a click skips to the end within the level";
    EXPECT_EQ(text(anim->_ascension->_text.get()), "60/100");
    engine::LogCapture log;
    hooks.ascensionInit(panel, "nobody");
    EXPECT_TRUE(log.contains("unknown champion nobody"));
    // An empty id also finds no record but logs no warning, unlike the unknown name above; the bar
    // is reset all the same.
    hooks.ascensionInit(panel, "");
    EXPECT_EQ(anim->_ascension->_currentUserChampion, nullptr)
        << "an unowned champion's bar is reset, not left at the last owned one";
    EXPECT_FALSE(anim->_ascension->_text->gameObject().activeSelf());
}

}  // namespace
}  // namespace qm::testing
