/*
 * Keeps the friends button in step with the friend lists and the recruit reward. setup() registers
 * the observers once; after that, each data notification and each activation runs updateState(),
 * which computes the count and the mark anew, so no refresh depends on an earlier one.
 */
#include "modes/social/view/friends_button.h"

#include "core/content/friend_data.h"
#include "core/services/notification_listener_behaviour.h"
#include "core/services/notification_manager.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "modes/social/recruit_friend_manager.h"
#include "modes/social/social_friends_manager.h"
#include "ui/tooltip_core.h"

namespace qm {

void FriendsButton::setup() {
    // setup() can be called both by awake() and directly; without the guard the observers would be
    // added again.
    if (registered_)
        return;
    registered_ = true;
    auto& listener = NotificationListenerBehaviour::addTo(*this);
    for (const auto event :
         {NotificationManager::FRIEND_REQUESTS_UPDATED, NotificationManager::FRIEND_STATE_UPDATED,
          NotificationManager::FRIEND_REMOVED, NotificationManager::CLAIMED_RECRUIT_REWARD})
        listener.addObserver(event, NotificationCallback::bind<&FriendsButton::updateState>(this));
    listener.addObserver(NotificationManager::MENU_TRANSITION,
                         NotificationCallback::bind<&FriendsButton::onMenuTransition>(this));
    if (!_tools)
        _tools = getComponent<TooltipCore>();
    // Written once, because setCount only shows or hides this counter.
    if (_counterOff)
        _counterOff->setText("0");
}

void FriendsButton::updateState() {
    stopShowingTip();
    setCount(static_cast<int>(
        SocialFriendsManager::getFriendsOnState(FriendData::OnlineStatus::ONLINE).size()));
    // The recruit reward is asked about only when no request is waiting, since one reason is
    // enough for the mark.
    const bool requests = !SocialFriendsManager::getFriends(FriendData::Type::RECEIVED).empty();
    setActionRequired(requests || RecruitFriendManager::hasToShowNotification());
}

// A count of 3 shows "3" on the on counter and hides the off one; 0 swaps them and leaves the old
// number in the hidden text.
void FriendsButton::setCount(int count) {
    const bool some = count > 0;
    if (_counterOn) {
        _counterOn->gameObject().setActive(some);
        if (some)
            _counterOn->setText(std::to_string(count));
    }
    if (_counterOff)
        _counterOff->gameObject().setActive(!some);
}

void FriendsButton::setActionRequired(bool set) {
    // Recorded even when there is no mark object to switch.
    _actionRequired = set;
    if (_notifications)
        _notifications->setActive(set);
}

bool FriendsButton::checkCanShowFriends() {
    return SocialFriendsManager::isEnableFeature();
}

void FriendsButton::stopShowingTip() {
    if (TooltipCore* tooltip = _tools.get())
        tooltip->hide();
}

void FriendsButton::show(bool aShow) {
    gameObject().setActive(aShow);
}

}  // namespace qm
