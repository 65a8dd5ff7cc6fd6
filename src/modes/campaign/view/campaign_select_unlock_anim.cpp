/*
 * Presents a pending unlock by holding the Play area in chains until Play breaks them. `init`
 * turns the pending action into `_unlockedCampaign` and `_startedDifficulty`; each later selection
 * is compared with these two to choose between the waiting and the unlocked state.
 * `playUnlockAnim` ends the wait by releasing the campaign and marking the actions done, after
 * which a delayed notification reports the finish. `init` must come before the buttons are offered
 * to `hasToShowUnlockDifficulty`.
 */
#include "modes/campaign/view/campaign_select_unlock_anim.h"

#include <string_view>

#include "core/content/campaign.h"
#include "core/services/notification_manager.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/task.h"
#include "modes/campaign/campaign_manager.h"
#include "modes/campaign/view/campaign_select_button.h"
#include "shell/menus/pending_actions_manager.h"
#include "ui/ui_hooks.h"

namespace qm {

void UnlockButtonUI::playUnlock() {
    // Tells `showWaiting` to leave the chains active when `play("Unlocked")` follows in the same
    // press. It stays set until the chains are next shown waiting.
    _breaking = true;
    gameObject().setActive(true);
    if (engine::anim::Animator* animator = _animator.get()) {
        animator->setEnabled(true);
        animator->play("CampaignBtn_chains");
    }
}

void UnlockButtonUI::showWaiting(bool waiting) {
    if (waiting) {
        _breaking = false;
        // The breaking animation fades the chains, so they must be made opaque again before
        // another wait.
        if (auto* group = getComponent<engine::CanvasGroup>())
            group->alpha = 1.f;
    }
    // Breaking chains play out their own fade.
    if (waiting || !_breaking)
        gameObject().setActive(waiting);
}

void CampaignSelectUnlockAnim::init() {
    checkUnlockedCampaign();
}

void CampaignSelectUnlockAnim::checkUnlockedCampaign() {
    // An action that carries no id falls back to the campaign selected at the moment.
    const auto byAction = [](PendingAction action) {
        const std::string id = PendingActionsManager::getActionData(action, std::string());
        return id.empty() ? CampaignManager::getCampaignSelected()
                          : CampaignManager::getCampaignById(id);
    };
    // A new campaign wins over a new difficulty. The other action stays pending until
    // `playUnlockAnim` marks both done.
    if (PendingActionsManager::hasPendingAction(PendingAction::UnlockCampaignShowAnim)) {
        _unlockedCampaign = byAction(PendingAction::UnlockCampaignShowAnim);
        _unlockedDifficulty = false;
    } else if (PendingActionsManager::hasPendingAction(PendingAction::UnlockCampaignDifficulty)) {
        _unlockedCampaign = byAction(PendingAction::UnlockCampaignDifficulty);
        _unlockedDifficulty = true;
    }
    // Nothing pending, or no campaign found: the player's selection and difficulty are left as
    // they are.
    if (!_unlockedCampaign)
        return;
    CampaignManager::selectCampaign(_unlockedCampaign, true);
    const auto difficulty = _unlockedCampaign->getLastUnlockedDifficulty();
    _startedDifficulty = static_cast<int>(difficulty);
    _unlockedCampaign->setSelectedDifficulty(difficulty);
    onSelectedButton(_unlockedCampaign, _startedDifficulty);
}

bool CampaignSelectUnlockAnim::hasToShowUnlockDifficulty(const Campaign& campaign,
                                                         CampaignSelectButton* button) {
    // Stays false when a new campaign is being presented, so `_unlockedSelectButton` remains empty
    // and Play runs no difficulty effect.
    if (!_unlockedDifficulty || _unlockedCampaign.get() != &campaign)
        return false;
    _unlockedSelectButton = button;
    return true;
}

void CampaignSelectUnlockAnim::onSelectedButton(const std::shared_ptr<Campaign>& campaign,
                                                int difficulty) {
    // The chains belong to one pair of campaign and difficulty: with Hard (2) just unlocked,
    // switching the row to 1 shows "Unlocked" and going back to 2 brings them back. The first test
    // matters once the campaign is released, since a null argument with difficulty 0 would
    // otherwise match the defaults.
    const bool waiting =
        _unlockedCampaign && campaign == _unlockedCampaign && difficulty == _startedDifficulty;
    play(waiting ? "ToUnlock" : "Unlocked");
}

bool CampaignSelectUnlockAnim::isWaitingForUnlockAnim(const Campaign& campaign,
                                                      int difficulty) const {
    // Wider than the check in `onSelectedButton`: any selectable difficulty of the unlocked
    // campaign counts, not just the one it opened with, so Play runs the animation even while the
    // chains are hidden.
    return _unlockedCampaign.get() == &campaign &&
           campaign.canSelectDifficulty(static_cast<Campaign::Difficulty>(difficulty));
}

void CampaignSelectUnlockAnim::playUnlockAnim() {
    // Releases `_unlockedCampaign`, so nothing after this call may read it; the button for the
    // effect is kept in its own reference.
    playUnlockedPlayButtonAnim();
    play("Unlocked");
    if (CampaignSelectButton* button = _unlockedSelectButton.get())
        button->playUnlockAnim();
    PendingActionsManager::donePendingAction(PendingAction::UnlockCampaignDifficulty);
    PendingActionsManager::donePendingAction(PendingAction::UnlockCampaignShowAnim);
}

void CampaignSelectUnlockAnim::playUnlockedPlayButtonAnim() {
    if (auto& sfx = UiHooks::current().playSfx)
        sfx("ui_world_map_mode_unlock", "UI_GAME");
    // The task captures nothing and only posts, so it does not depend on the state reset below.
    startTask([]() -> engine::Task {
        co_await engine::seconds(kFinishDelay);
        NotificationManager::post(NotificationManager::FINISH_UNLOCK_CAMPAIGN_ANIM);
    });
    if (UnlockButtonUI* chains = _unlockButton.get())
        chains->playUnlock();
    // From here `isWaitingForUnlockAnim` answers false, which is what lets a second Play leave the
    // popup.
    _unlockedCampaign.reset();
}

void CampaignSelectUnlockAnim::play(const char* state) {
    // The state name decides about the chains as well, compared by its text and not by its
    // pointer; a name other than "ToUnlock" ends the wait.
    if (UnlockButtonUI* chains = _unlockButton.get())
        chains->showWaiting(std::string_view(state) == "ToUnlock");
    if (engine::anim::Animator* animator = _animator.get()) {
        animator->setEnabled(true);
        animator->play(state);
    }
}

}  // namespace qm
