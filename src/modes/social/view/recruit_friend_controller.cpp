/*
 * Switches the recruit screen between its pages and keeps the arrows and the recruit scroll in
 * step with them. start picks the first page and asks for the recruitment data; after that every
 * page change goes through showPanel, which sends the old page out, records the new one and
 * refreshes the arrows. _isShowingRecuitScroll carries the scroll's state from the recruit click
 * to the hide callback, and showPanel reads it in between.
 */
#include "modes/social/view/recruit_friend_controller.h"

#include "core/services/notification_manager.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "modes/social/recruit_friend_manager.h"
#include "modes/social/view/recruit_scroll_ui.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"

namespace qm {

void RecruitFriendController::start() {
    if (started_)
        return;
    started_ = true;
    // Every page is switched off first, so only the one chosen next is visible.
    for (const auto& panel : panels)
        if (panel)
            panel->gameObject().setActive(false);
    showPanel(RecruitFriendManager::getAmountRecruitedReward() > 0 ? PanelType::Rewards
                                                                   : PanelType::Info,
              true, false);
    if (_recruitScroll) {
        engine::Ref<RecruitFriendController> self(this);
        _recruitScroll->init([self] {
            if (RecruitFriendController* screen = self.get())
                screen->onHideRecruitScroll();
        });
        _recruitScroll->gameObject().setActive(false);
    }
    RecruitFriendManager::loadRecruitmentData();
}

// left is the side the old page leaves by, and the new page enters from the opposite one. Next
// passes true: the information page plays AnimOutLeft and the rewards page AnimInRight.
void RecruitFriendController::showPanel(PanelType info, bool left, bool showAnim) {
    RecruitFriendPanelUI* next = getPanel(info);
    // A page shown again must not be hidden, since its out animation ends by deactivating it.
    if (RecruitFriendPanelUI* current = _currentPanelShow.get(); current && current != next)
        current->hide(left);
    // If no panel has the requested type, this becomes null and both arrows disappear.
    _currentPanelShow = next;
    if (next) {
        next->show(!left, showAnim);
        // Comes after show and without animation, so the page enters with its scroll already in
        // the right state.
        next->showScroll(!_isShowingRecuitScroll, false);
    }
    checkShowArrows();
}

RecruitFriendPanelUI* RecruitFriendController::getPanel(PanelType type) const {
    for (const auto& panel : panels)
        if (panel && panel->getType() == type)
            return panel.get();
    return nullptr;
}

void RecruitFriendController::checkShowArrows() {
    const RecruitFriendPanelUI* current = _currentPanelShow.get();
    if (_arrowLeft)
        _arrowLeft->setActive(current && current->getType() == PanelType::Rewards);
    if (_arrowRight)
        _arrowRight->setActive(current && current->getType() == PanelType::Info);
}

void RecruitFriendController::onClickClose() {
    if (auto* controller = getComponent<MenuController>())
        controller->onExit({});
}

void RecruitFriendController::onCLickRecruit() {
    if (_recruitScroll)
        _recruitScroll->show();
    _isShowingRecuitScroll = true;
    // The page's own scroll slides down to make way for the recruit scroll; onHideRecruitScroll
    // brings it back up.
    if (RecruitFriendPanelUI* current = _currentPanelShow.get())
        current->playAnimScroll(RecruitFriendPanelUI::kScrollDown);
}

void RecruitFriendController::onHideRecruitScroll() {
    if (RecruitFriendPanelUI* current = _currentPanelShow.get())
        current->playAnimScroll(RecruitFriendPanelUI::kScrollUp);
    if (_recruitScroll)
        _recruitScroll->hide();
    _isShowingRecuitScroll = false;
}

void RecruitFriendButton::onEnable() {
    // onEnable can run many times, but the listener must be added once or a single click would
    // open the screen repeatedly. The notification mark is refreshed on each enable.
    if (!bound_) {
        bound_ = true;
        if (auto* button = getComponent<engine::Button>()) {
            engine::Ref<RecruitFriendButton> self(this);
            button->onClick.addListener([self] {
                if (RecruitFriendButton* b = self.get())
                    b->onClick();
            });
        }
    }
    checkShowNotification();
}

void RecruitFriendButton::checkShowNotification() {
    if (_notification)
        _notification->setActive(RecruitFriendManager::hasToShowNotification());
}

void RecruitFriendButton::onClick() {
    NotificationManager::Instance()->postNotification(NotificationManager::FRIEND_HIDE_PANEL);
    if (MenuManager* menus = MenuManager::Instance())
        menus->goToDialog(ViewType::RECRUIT_FRIENDS);
}

}  // namespace qm
