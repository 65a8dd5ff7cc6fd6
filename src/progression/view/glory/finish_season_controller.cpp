/*
 * Drives the end-of-season dialog in two parts. The controller picks what to show from the
 * claimable steps and hands them to the list, which builds its nodes in a task spread over time. A
 * press on claim sends one request; its reply exits the dialog, and the end of the exit opens the
 * next screen. Callbacks that may arrive late hold a weak reference and do nothing once the dialog
 * is gone.
 */
#include "progression/view/glory/finish_season_controller.h"

#include <algorithm>

#include "core/content/glory_path.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "net/requests/progression_requests.h"
#include "progression/glory_path_manager.h"
#include "progression/view/view_template_parts.h"
#include "progression/progression_hooks.h"
#include "progression/view/glory/glory_reward_ui.h"
#include "shell/factory_popups.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"

namespace qm {

namespace {

using view_parts::setShown;

}  // namespace

void RewardsGloryPathUI::scrollToStart() {
    if (engine::ScrollRect* scroll = _scrollRect.get())
        scroll->setHorizontalNormalizedPosition(0.f);
}

void RewardsGloryPathUI::loadRewards(Steps& steps) {
    // The task keeps its own copy; the caller's list is changed at once, as the task's first
    // step runs now.
    loading_ = steps;
    // The task works on a reference, so it is given the member, which outlives this call, and not
    // the caller's list. By the time startTask returns, null and bonus steps are erased from the
    // member, and that is what the caller gets back.
    startTask(loadRewardsCourutine(loading_));
    steps = loading_;
}

engine::Task RewardsGloryPathUI::loadRewardsCourutine(Steps& steps) {
    scrollToStart();
    // Strictly more than six: seven steps move the pivot to the left edge, six leave it as it is.
    // The count is taken before null and bonus steps are dropped.
    if (steps.size() > kLeftAlignedFrom)
        if (engine::GameObject* content = _content.get(); content && content->rectTransform())
            content->rectTransform()->setPivot({0.f, 1.f});
    std::erase_if(steps, [](const auto& step) {
        return !step || GloryPathManager::isBonusReward(*step);
    });
    // A copy of its own, because `steps` is the member: another loadRewards during one of the
    // waits would replace the list under the loop.
    const Steps list = steps;
    for (const auto& step : list) {
        // One node per track that has a reward: a step with only a free reward gives one node,
        // since addReward skips the other.
        addReward(step, false);
        addReward(step, true);
        co_await engine::seconds(kStepWait);
        // The content has grown by then, so the position is set again after each wait to keep the
        // first step in view.
        scrollToStart();
    }
    co_await engine::seconds(kStepWait);
    scrollToStart();
    addBonusRewards();
}

GloryRewardUI* RewardsGloryPathUI::addReward(const std::shared_ptr<GloryPathReward>& step,
                                             bool premium) {
    if (!step || !step->getReward(premium))
        return nullptr;
    engine::GameObject* object = gameObject().engine().instantiate(_template, _content.get());
    GloryRewardUI* node = object ? object->getComponent<GloryRewardUI>() : nullptr;
    if (!node) {
        // A template without the component would leave an empty object in the list, so it is
        // destroyed again.
        if (object)
            engine::Object::destroy(object);
        return nullptr;
    }
    RewardProgressUI::watchIn(*object, _scrollRect.get());
    object->setActive(true);
    node->init(step, {}, kListGlory, nullptr, premium);
    return node;
}

void RewardsGloryPathUI::addBonusRewards() {
    const auto active = GloryPathManager::getActiveBonusReward();
    // Only the free track's state decides here; unless it is ForClaim, the list ends without a
    // bonus node.
    if (!active || GloryPathManager::getGloryRewardState(*active, false) != StateGloryReward::ForClaim)
        return;
    // A fresh step carries the consolidated reward, so the path's own bonus step is not changed.
    // It goes through addReward as a free reward like the others.
    auto merged = std::make_shared<GloryPathReward>();
    merged->glory = active->glory;
    merged->order = active->order;
    merged->setReward(GloryPathManager::consolidateBonusForClaimReward());
    addReward(merged, false);
}

std::vector<GloryRewardUI*> RewardsGloryPathUI::nodes() const {
    std::vector<GloryRewardUI*> out;
    if (engine::GameObject* content = _content.get())
        for (engine::GameObject* child : content->children())
            if (auto* node = child->getComponent<GloryRewardUI>())
                out.push_back(node);
    return out;
}

// Everything optional is hidden first, since setRewards then shows only what applies and, for an
// empty prologue, returns without touching the other two.
void FinishSeasonController::start() {
    setShown(_prologue.get(), false);
    if (RewardsGloryPathUI* list = _rewards.get())
        list->gameObject().setActive(false);
    setShown(_noRewards.get(), false);
    setRewards();
    const auto current = GloryPathManager::getCurrentGloryPath();
    if (engine::Text* title = _textTitle.get())
        title->setText(TextManager::getText(current && current->prologue ? kPrologueTitle
                                                                          : kSeasonTitle));
    if (auto* controller = gameObject().getComponent<MenuController>()) {
        engine::Ref<FinishSeasonController> self(this);
        controller->addFinishExitingListener([self] {
            if (FinishSeasonController* dialog = self.get())
                dialog->onFinishExiting();
        });
    }
    // Without a following path there is no subtitle to fill into the text, so the line is hidden.
    const auto next = GloryPathManager::getNextGloryPath();
    if (engine::Text* ended = _textSeasonEnded.get()) {
        if (next) {
            ended->setText(TextManager::getText(
                kSeasonEnded, std::vector<std::string>{current ? current->subtitle() : std::string(),
                                                       next->subtitle()}));
        } else {
            ended->gameObject().setActive(false);
        }
    }
    GloryPathManager::setToShowNewSeason(true);
}

void FinishSeasonController::setRewards() {
    const auto current = GloryPathManager::getCurrentGloryPath();
    GloryPathManager::Steps list = GloryPathManager::getRewardsForClaim(current.get());
    // Drops null steps and those whose free reward unlocks seasons. A step without a free reward
    // stays, as its premium one may be claimable.
    std::erase_if(list, [](const auto& step) {
        const auto& free = step ? step->getReward(false) : nullptr;
        return !step || (free && free->unlockSeasons);
    });
    const bool prologue = current && current->prologue;
    // An ended prologue with nothing to claim has a panel of its own; a season in the same case
    // shows the "no rewards" one below.
    if (list.empty() && prologue) {
        setShown(_prologue.get(), true);
        return;
    }
    if (RewardsGloryPathUI* view = _rewards.get())
        view->gameObject().setActive(!list.empty());
    setShown(_noRewards.get(), list.empty());
    if (list.empty())
        return;
    // Called after the list's object was made active above, and it removes bonus steps from `list`
    // too, so the emptiness checks come before it.
    if (RewardsGloryPathUI* view = _rewards.get())
        view->loadRewards(list);
    if (engine::Text* body = _textBodyRewards.get())
        body->setText(TextManager::getText(prologue ? kPrologueClaim : kSeasonClaim));
}

// Uses no member of the dialog, because onExit also calls it after destroying the object. Without
// an installed hook nothing opens.
void FinishSeasonController::onFinishExiting() {
    if (const auto& open = ProgressionHooks::current().openViewForced)
        open(ProgressionViews::GLORY_PATH);
}

void FinishSeasonController::onClickClaim() {
    // One request per dialog: a second press while the first waits would move the user twice.
    if (sent_)
        return;
    sent_ = true;
    engine::Ref<FinishSeasonController> self(this);
    GloryPathService::progressGloryPath([self] {
        if (FinishSeasonController* dialog = self.get())
            dialog->onFinishClaim();
    });
    FactoryPopups::showTopmostLoading("", nullptr);
}

// The loading icon lies over everything, so it goes before the exit starts.
void FinishSeasonController::onFinishClaim() {
    FactoryPopups::hideTopmostLoading();
    onExit();
}

void FinishSeasonController::onExit() {
    auto* controller = gameObject().getComponent<MenuController>();
    if (controller && MenuManager::Instance()) {
        // The listener added in start() calls onFinishExiting when this exit ends, so it must not
        // be called here as well.
        controller->onExit(nullptr);
        return;
    }
    // Without the view manager no exit animation runs: the dialog goes and the screen follows.
    engine::Object::destroy(&gameObject());
    onFinishExiting();
}

}  // namespace qm
