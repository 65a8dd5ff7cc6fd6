/*
 * Decides whether the won battle's reward scroll is visible, fills it, and plays its closing
 * animation. checkShowRewardScroll reads the session's battle record, while setReward works from
 * the reward it is given, so neither needs the other to have run.
 */
#include "progression/view/ranks/victory_reward_scroll_ui.h"

#include "battle/flow/battle_info.h"
#include "core/content/item.h"
#include "core/services/data_store.h"
#include "core/user/reward.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "progression/view/glory/glory_bar_level_ui.h"
#include "progression/view/rewards_loader_ui.h"

namespace qm {

bool VictoryRewardScrollUI::showsFor(const BattleInfo* battle) {
    if (!battle || battle->isChallenge())
        return false;
    const auto& expected = battle->expectedReward;
    const bool resources = expected && expected->hasReward(ItemType::Resource, nullptr);
    // A versus battle passes even without an expected reward. A campaign battle expecting 20 Gold
    // passes through resources, while one expecting just a card does not.
    return resources || (!battle->isCampaign() && !battle->isTutorial());
}

void VictoryRewardScrollUI::checkShowRewardScroll() {
    const auto battle = DataStore::session().GetData<BattleInfo>();
    // The visible case changes nothing, so a scroll hidden by an earlier call is not brought back
    // here.
    if (showsFor(battle.get()))
        return;
    gameObject().getOrAddComponent<engine::CanvasGroup>()->alpha = 0.f;
    showingScroll = false;
}

void VictoryRewardScrollUI::setReward(std::shared_ptr<Reward> won) {
    reward = std::move(won);
    if (engine::Text* text = _maxGloryText.get())
        text->gameObject().setActive(false);
    // The max glory text is already hidden at this point, also for a null reward; the list and the
    // bar keep their state.
    if (!reward)
        return;
    if (RewardsLoaderUI* list = _rewardsLoader.get())
        list->setReward(reward, false, nullptr);
    const int glory = reward->getResource("Glory");
    GloryBarLevelUI* bar = _gloryBarLevelUI.get();
    if (!bar)
        return;
    // The bar is activated before its animation starts, and a reward without glory switches it
    // off.
    bar->gameObject().setActive(glory > 0);
    if (glory > 0)
        bar->playAnimIncreaseGlory(glory);
}

void VictoryRewardScrollUI::startCloseAnim() {
    startTask(closeRoutine());
}

engine::Task VictoryRewardScrollUI::closeRoutine() {
    co_await engine::seconds(kCloseDelay);
    if (auto* animator = getComponent<engine::anim::Animator>())
        animator->play(CLOSE);
}

}  // namespace qm
