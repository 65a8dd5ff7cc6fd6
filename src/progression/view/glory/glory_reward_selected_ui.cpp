/*
 * Keeps a panel in step with one selected track node. setReward stores the node, the glory and the
 * premium flag, updateState derives a state from them through GloryPathManager, and setState turns
 * that state into active and inactive objects. The info and claim handlers read the node again
 * from its Ref and do nothing once it yields null. No method here shows the panel again after
 * hiding it, so that takes a call of show(true).
 */
#include "progression/view/glory/glory_reward_selected_ui.h"

#include "core/content/card_pack_definition.h"
#include "core/content/glory_path.h"
#include "core/user/user_services.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "progression/glory_path_manager.h"
#include "progression/progression_hooks.h"
#include "progression/view/glory/glory_progress_bar_ui.h"
#include "progression/view/glory/glory_reward_ui.h"
#include "progression/view/rewards_loader_ui.h"
#include "shell/factory_popups.h"

namespace qm {

void GloryRewardSelectedUI::setReward(GloryRewardUI* node, int glory, bool premium) {
    _premium = premium;
    if (!node)
        return;
    rewardUI = node;
    _currentGlory = glory;
    if (RewardsLoaderUI* view = _reward.get())
        view->setReward(node->getReward(), true, nullptr);
    updateState();
    if (engine::GameObject* info = _infoButton.get())
        info->setActive(showInfoButton());
}

// A node whose step is not a GloryPathReward hides the panel just as a missing node does.
void GloryRewardSelectedUI::updateState() {
    GloryRewardUI* node = rewardUI.get();
    GloryPathReward* step = node ? node->gloryStep() : nullptr;
    if (!step) {
        show(false);
        return;
    }
    setState(GloryPathManager::getGloryRewardState(*step, _currentGlory, _premium));
}

void GloryRewardSelectedUI::disableAllStateObjects() {
    for (const auto& ref : _statesObjects)
        if (engine::GameObject* object = ref.get())
            object->setActive(false);
    if (engine::GameObject* claim = _buttonClaim.get())
        claim->setActive(false);
}

void GloryRewardSelectedUI::enableStateObject(StateGloryReward state) {
    // Objects are matched by name alone, so a state object renamed in the layout stays off without
    // an error.
    const std::string wanted = "State" + std::string(enumName(state));
    for (const auto& ref : _statesObjects)
        if (engine::GameObject* object = ref.get(); object && object->name() == wanted)
            object->setActive(true);
}

void GloryRewardSelectedUI::setState(StateGloryReward state) {
    _state = state;
    // Clearing must come first: run after enableStateObject or initStateForClaim, it would switch
    // the new state's objects and claim button off again.
    disableAllStateObjects();
    enableStateObject(state);
    if (state == StateGloryReward::ForClaim)
        initStateForClaim();
    else if (state == StateGloryReward::Locked)
        initStateLocked();
}

void GloryRewardSelectedUI::initStateForClaim() {
    if (engine::GameObject* claim = _buttonClaim.get())
        claim->setActive(true);
}

void GloryRewardSelectedUI::initStateLocked() {
    GloryRewardUI* node = rewardUI.get();
    if (engine::Text* text = _lockAmount.get(); text && node && node->rewardProgress)
        text->setText(std::to_string(node->rewardProgress->order));
}

void GloryRewardSelectedUI::show(bool visible) {
    gameObject().setActive(visible);
}

std::string GloryRewardSelectedUI::seasonPackId() const {
    const GloryRewardUI* node = rewardUI.get();
    const auto reward = node ? node->getReward() : nullptr;
    if (!reward || !reward->cardPack)
        return {};
    // The cast yields null for a missing definition or one of another kind, and both count as no
    // season pack.
    const auto pack = std::dynamic_pointer_cast<CardPackDefinition>(
        UserServices::items().getPackDefinition(reward->cardPack->id));
    return pack && pack->isSeasonPack() ? pack->idString : std::string();
}

bool GloryRewardSelectedUI::showInfoButton() const {
    return !seasonPackId().empty();
}

void GloryRewardSelectedUI::onClickInfo() {
    const std::string id = seasonPackId();
    if (id.empty())
        return;
    if (const auto& open = ProgressionHooks::current().openSeasonPackInfo)
        open(id);
    show(false);
}

void GloryRewardSelectedUI::onClickClaim() {
    GloryRewardUI* node = rewardUI.get();
    // The node is asked at click time instead of trusting _state, which dates from the last
    // updateState.
    if (!node || !node->isForClaim())
        return;
    node->claim(true);
    show(false);
}

void GloryRewardSelectedUI::onClaimed() {
    FactoryPopups::hideTopmostLoading();
}

void GloryRewardSelectedUI::setGloryProgress(GloryProgressBarUI* bar) {
    _gloryProgress = bar;
}

}  // namespace qm
