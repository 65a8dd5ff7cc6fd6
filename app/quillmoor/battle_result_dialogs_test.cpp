// The start-up's wiring of the victory popup's reward step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/view/session/battle_result_popup.h"
#include "core/user/reward.h"
#include "engine/test_support.h"
#include "progression/progression_hooks.h"
#include "shell/menu_manager.h"
#include "startup_program.h"

namespace {

// Calls the wired hook twice: without a MenuManager it must refuse and open nothing, and with one
// it must open exactly the reward item view. `openView` is replaced by a recorder, so only the
// view's name is kept.
TEST(BattleResultDialogs, TheRewardStepOpensTheRewardDialogOnlyOverTheMenus) {
    qm::engine::testing::TestWorld world;
    qm::app::wireBattleResultDialogs();
    auto& progression = qm::ProgressionHooks::current();
    const auto previous = progression.openView;
    std::vector<std::string> opened;
    progression.openView = [&opened](const std::string& view, auto) { opened.push_back(view); };
    const auto& show = qm::BattleResultPopup::hooks().showRewardDialog;
    const qm::Reward reward;
    EXPECT_FALSE(show(reward, "reward_boss_win_title", "body")) << "no menus: the step goes on";
    EXPECT_TRUE(opened.empty());
    world.engine.createObject("Menus")->addComponent<qm::MenuManager>();
    EXPECT_TRUE(show(reward, "reward_boss_win_title", "body"));
    EXPECT_EQ(opened, std::vector<std::string>{qm::ProgressionViews::REWARD_ITEM});
    // The hooks are shared beyond this test, so both are put back. The checks above are EXPECTs,
    // which do not leave the test on failure, so these lines are still reached.
    progression.openView = previous;
    qm::BattleResultPopup::restoreDefaults();
}

}  // namespace
