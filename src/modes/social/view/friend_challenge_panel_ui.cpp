/*
 * Holds one friend and derives the button's look and sound from a single status test. setFriend
 * draws a new friend, while updateFriend replaces the entry with the one now in the lists; both
 * finish with checkEnableChallenge so that the button matches the entry held.
 */
#include "modes/social/view/friend_challenge_panel_ui.h"

#include "core/content/friend_data.h"
#include "engine/game_object.h"
#include "engine/ui/sprite_effect.h"
#include "engine/ui/text.h"
#include "modes/social/challenge_manager.h"
#include "modes/social/social_friends_manager.h"
#include "modes/social/view/player_avatar_ui.h"
#include "modes/social/view/profile_controller.h"
#include "shell/audio_widgets.h"
#include "shell/menu_manager.h"

namespace qm {

void FriendChallengePanelUI::setFriend(std::shared_ptr<FriendData> friendData) {
    if (!friendData)
        return;
    if (_avatar)
        _avatar->setFriend(*friendData);
    setServerName(_nameText.get(), friendData->username);
    // Moved last because the avatar and name above still read it; after this line friendData is
    // empty.
    _friend = std::move(friendData);
    checkEnableChallenge();
}

bool FriendChallengePanelUI::canPlayFriend() const {
    return _friend && _friend->getStatus() == FriendData::OnlineStatus::ONLINE;
}

void FriendChallengePanelUI::checkEnableChallenge() {
    const bool locked = !canPlayFriend();
    if (_greyScale)
        _greyScale->setEnabled(locked);
    if (_buttonSound)
        _buttonSound->setDisableButton(locked);
}

// Makes no status check of its own: the grey look doesn't block the press, and createChallange
// receives it for any status.
void FriendChallengePanelUI::onClickChallenge() {
    if (_friend)
        ChallengeManager::createChallange(*_friend);
}

void FriendChallengePanelUI::onClickClose() {
    show(false, true);
}

void FriendChallengePanelUI::onClickProfile() {
    MenuManager* menus = MenuManager::Instance();
    if (!menus || !_friend)
        return;
    menus->goToDialog<ProfileController>(ViewType::PROFILE_FRIEND,
                                         [friendData = _friend](ProfileController* popup) {
                                             if (popup)
                                                 popup->init(*friendData);
                                         });
}

void FriendChallengePanelUI::updateFriend() {
    if (!_isShowing)
        return;
    // Looked up by user id because the lists may now hold a different object for the same friend.
    // Only the button is refreshed from it; name and avatar stay as setFriend drew them.
    const auto current = _friend ? SocialFriendsManager::getFriend(_friend->userId) : nullptr;
    if (!current) {
        show(false, false);
        return;
    }
    _friend = current;
    checkEnableChallenge();
}

}  // namespace qm
