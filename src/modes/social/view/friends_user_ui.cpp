/*
 * Fills a player card and keeps it current through notifications. Initialising from a profile goes
 * through the plain name and id version first, then adds the avatar and the stored profile that
 * the nickname update and the click depend on. Each subscription is made once per card, so a card
 * can be filled again for another player without its handlers running twice.
 */
#include "modes/social/view/friends_user_ui.h"

#include "core/services/data_store.h"
#include "core/services/notification_listener_behaviour.h"
#include "core/services/notification_manager.h"
#include "core/services/format.h"
#include "core/user/user.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "modes/social/view/friends_panel_ui.h"
#include "modes/social/view/player_avatar_ui.h"
#include "modes/social/view/profile_controller.h"
#include "modes/social/view/profiles_manager.h"
#include "shell/menu_manager.h"

namespace qm {

void FriendsUserUI::init(std::shared_ptr<UserProfile> profile) {
    if (!profile)
        return;
    // The name and id are read before the pointer is moved into the member, because the move
    // leaves the parameter null.
    init(profile->userName, {}, profile->userId);
    _profile = std::move(profile);
    if (_avatar)
        _avatar->setProfile(*_profile);
    if (!listeningBadge_) {
        listeningBadge_ = true;
        NotificationListenerBehaviour::addTo(*this).addObserver(
            NotificationManager::UPDATE_SELECTED_BADGE,
            NotificationCallback::bind<&FriendsUserUI::onUpdatedBadge>(this));
    }
}

// Usable without a profile; the avatar argument is ignored. An id of 2001 is written as "ID:
// 2001".
void FriendsUserUI::init(const std::string& aName, const std::string&, std::int64_t uid) {
    setServerName(_nameText.get(), aName);
    if (_userIdText)
        _userIdText->setText(formatText("ID: {0}", uid));
    if (!listeningName_) {
        listeningName_ = true;
        NotificationListenerBehaviour::addTo(*this).addObserver(
            NotificationManager::UPDATED_NAME_USER,
            NotificationCallback::bind<&FriendsUserUI::onUpdatePlayerName>(this));
    }
}

// The new nickname comes from the session's user, not from the stored profile, whose name is left
// as it was.
void FriendsUserUI::onUpdatePlayerName() {
    if (!_profile || !_profile->isPlayer())
        return;
    if (const auto user = DataStore::session().GetData<User>())
        setServerName(_nameText.get(), user->getNickName());
}

void FriendsUserUI::onUpdatedBadge() {
    if (_avatar)
        _avatar->setProfile(*ProfilesManager::getProfileUser());
}

void FriendsUserUI::setFriendStatus(const FriendData& friendData) {
    if (_avatar)
        _avatar->updateState(friendData);
}

void FriendsUserUI::onClickShowProfile() {
    MenuManager* menus = MenuManager::Instance();
    if (!menus || !_profile)
        return;
    // The callback holds its own share of the profile, so the popup gets the one clicked even if
    // the card is refilled before it opens.
    menus->goToDialog<ProfileController>(ViewType::PROFILE,
                                         [profile = _profile](ProfileController* popup) {
                                             if (popup)
                                                 popup->init(profile);
                                         });
}

}  // namespace qm
