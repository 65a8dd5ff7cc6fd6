/*
 * Runs the campaign selection: the play and locked buttons ask the scroll list for the selected
 * campaign and then start it, play its unlock animation or explain the lock. A pending unlock
 * changes how the screen opens. init() then blocks input and holds back the landing report until
 * FINISH_UNLOCK_CAMPAIGN_ANIM arrives; otherwise it reports at once. init() can run again on the
 * same object without doubling its listeners.
 */
#include "modes/campaign/view/campaign_select_controller.h"

#include "core/content/campaign.h"
#include "engine/game_object.h"
#include "modes/campaign/campaign_manager.h"
#include "modes/campaign/view/campaign_difficulty_ui.h"
#include "modes/campaign/view/campaign_rewards_help_ui.h"
#include "modes/campaign/view/campaign_select_scroll_ui.h"
#include "modes/campaign/view/campaign_select_unlock_anim.h"
#include "modes/modes_hooks.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "shell/menus/main_menu_controller.h"
#include "shell/menus/pending_actions_manager.h"
#include "shell/toast_text.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

bool unlockPending() {
    return PendingActionsManager::hasPendingAction(PendingAction::UnlockCampaignShowAnim) ||
           PendingActionsManager::hasPendingAction(PendingAction::UnlockCampaignDifficulty);
}

void setBlockInput(bool on) {
    if (MenuManager* menus = MenuManager::Instance())
        menus->setBlockInputLayer(on);
}

// Without the hook the hint counts as not viewed, which keeps onClickPlay() from leaving the
// screen.
bool hintViewed(const char* hint) {
    const auto& viewed = UiHooks::current().isHintAlreadyViewed;
    return viewed && viewed(hint);
}

void goToCampaign(const std::shared_ptr<Campaign>& campaign) {
    CampaignManager::selectCampaign(campaign, true);
    // The current view is read here, after the selection has closed, because it has to be the main
    // menu by then. With another view the campaign is still selected but its map isn't opened.
    MenuManager* menus = MenuManager::Instance();
    engine::GameObject* view = menus ? menus->getCurrentView() : nullptr;
    if (auto* main = view ? view->getComponent<MainMenuController>() : nullptr)
        main->showCampaignMode(true);
}

}  // namespace

void CampaignSelectController::reportLanding() {
    if (auto& land = ModesHooks::current().onLandSelectCampaign)
        land();
}

void CampaignSelectController::init() {
    if (unlockPending())
        setBlockInput(true);
    else
        reportLanding();
    if (CampaignSelectScrollUI* scroll = _campaignScroll.get())
        scroll->init();
    // A second listener would handle one Escape twice: the first call would close the help and the
    // second would leave the screen.
    if (!_escapeRegistered)
        if (auto* menu = getComponent<MenuController>()) {
            _escapeRegistered = true;
            menu->addKeyListener(engine::KeyCode::Escape,
                                 [this](engine::KeyCode key) { onKeyEscape(key); });
        }
    if (NotificationManager* bus = NotificationManager::Instance()) {
        // The old callback is removed before the member is overwritten, since the handle is needed
        // to remove it. Otherwise a repeated init() would run onFinishUnlockAnim() twice per
        // event.
        if (_finishListener)
            bus->removeObserver(FINISH_UNLOCK_CAMPAIGN_ANIM, _finishListener);
        _finishListener =
            NotificationCallback::bind<&CampaignSelectController::onFinishUnlockAnim>(this);
        bus->addObserver(FINISH_UNLOCK_CAMPAIGN_ANIM, _finishListener);
    }
}

void CampaignSelectController::onClickPlay() {
    CampaignSelectScrollUI* scroll = _campaignScroll.get();
    const auto campaign = scroll ? scroll->getSelectedCampaign() : nullptr;
    if (!campaign)
        return;
    CampaignSelectUnlockAnim* unlock = _unlockAnim.get();
    // While an unlock is waiting to be shown, the click plays it and stops there; starting the
    // campaign takes another click once nothing is waiting.
    if (unlock && unlock->isWaitingForUnlockAnim(*campaign, campaign->getSelectedDifficultyPos())) {
        unlock->playUnlockAnim();
        return;
    }
    if (!hintViewed("campaign"))
        return;
    // The campaign is captured by value, so it stays alive until the exit has finished and
    // goToCampaign() runs.
    if (auto* menu = getComponent<MenuController>())
        menu->onExit([campaign] { goToCampaign(campaign); });
}

void CampaignSelectController::onClickLocked() {
    if (auto& play = UiHooks::current().playSfx)
        play("ui_gen_locked", "UI_GAME");
    CampaignSelectScrollUI* scroll = _campaignScroll.get();
    const auto campaign = scroll ? scroll->getSelectedCampaign() : nullptr;
    if (!campaign)
        return;
    // An available campaign means that the chosen difficulty is what's locked, so Hard gives
    // "toast_click_locked_hard". Otherwise the campaign itself is locked and its own text is
    // shown.
    if (CampaignManager::isCampaignAvailable(*campaign))
        ToastText::showById("toast_click_locked_" +
                            difficultyNameLower(campaign->getSelectedDifficultyPos()));
    else
        ToastText::showById("campaign_locked_toast_" + campaign->getNameReference());
}

void CampaignSelectController::onClickHelp() {
    if (engine::GameObject* help = _contentHelp.get())
        help->setActive(true);
    if (engine::GameObject* select = _contentSelect.get())
        select->setActive(false);
    CampaignSelectScrollUI* scroll = _campaignScroll.get();
    // No campaign is passed here, so the panel must already hold the selected one; show() rebuilds
    // it if that changed.
    if (CampaignRewardsHelpUI* panel = scroll ? scroll->_help.get() : nullptr)
        panel->show();
}

void CampaignSelectController::onClickCloseHelp() {
    if (engine::GameObject* help = _contentHelp.get())
        help->setActive(false);
    if (engine::GameObject* select = _contentSelect.get())
        select->setActive(true);
}

void CampaignSelectController::clickClose() {
    if (auto* menu = getComponent<MenuController>())
        menu->onExit({});
}

void CampaignSelectController::onKeyEscape(engine::KeyCode) {
    // Escape goes back one level at a time: an open help returns to the selection, and the next
    // press leaves the screen.
    if (engine::GameObject* help = _contentHelp.get(); help && help->activeSelf()) {
        onClickCloseHelp();
        return;
    }
    if (auto* menu = getComponent<MenuController>())
        menu->onClickBack();
}

// The second half of the path that init() puts off: the landing is reported while input is still
// blocked, then the block is lifted.
void CampaignSelectController::onFinishUnlockAnim(const std::any&) {
    reportLanding();
    setBlockInput(false);
}

void CampaignSelectController::onDestroy() {
    // The callback is bound to this object, so it has to leave the bus before the object is gone.
    // The bus itself may already be missing at shutdown.
    if (NotificationManager* bus = NotificationManager::Instance(); bus && _finishListener)
        bus->removeObserver(FINISH_UNLOCK_CAMPAIGN_ANIM, _finishListener);
}

}  // namespace qm
