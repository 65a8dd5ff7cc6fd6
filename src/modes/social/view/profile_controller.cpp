/*
 * Fills the popup from one UserProfile, whose isPlayer() separates the player's own view from a
 * friend's. The FriendData overload has ProfilesManager build the profile, runs the main init and
 * then adds the friend's status. Later changes arrive two ways: a click in the badge grid calls
 * back into onClickedBadge, and a name update notification runs updateEditNameButton again.
 */
#include "modes/social/view/profile_controller.h"

#include "core/content/cosmetic.h"
#include "core/content/mode_records.h"
#include "core/content/json_tools.h"
#include "core/services/data_store.h"
#include "core/services/notification_listener_behaviour.h"
#include "core/services/notification_manager.h"
#include "core/text/text_manager.h"
#include "core/user/user.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "market/cosmetic_manager.h"
#include "modes/social/view/badges_panel_ui.h"
#include "modes/social/view/friends_user_ui.h"
#include "modes/social/view/profiles_manager.h"
#include "progression/quest_manager.h"
#include "progression/view/ranks/rank_icon_ui.h"
#include "shell/menu_controller.h"
#include "ui/show_asc_img.h"

namespace qm {

void ProfileController::init(std::shared_ptr<UserProfile> profile) {
    if (!profile)
        return;
    _userProfile = std::move(profile);
    const bool own = _userProfile->isPlayer();
    if (_friendUI)
        _friendUI->init(_userProfile);
    // A profile without stats counts as rank 0 here and ascension 0 further down.
    const int rank = _userProfile->stats ? _userProfile->stats->maxArenaRank : 0;
    // The unlock check concerns the signed-in player, so it is skipped for a friend's profile.
    const bool showRank = !own || QuestManager::isFeatureUnlocked();
    if (_rankIcon) {
        _rankIcon->gameObject().setActive(showRank);
        if (showRank)
            _rankIcon->setRank(rank, false);
    }
    if (_lockedRank)
        _lockedRank->setActive(!showRank);
    if (_rankContainer)
        _rankContainer->setActive(showRank);
    if (ascensionIcon)
        ascensionIcon->showAscensionLevel(_userProfile->stats ? _userProfile->stats->maxAscension
                                                              : 0);
    if (_badgePanel) {
        // The grid keeps this callback, so it holds a Ref and checks it before use instead of
        // capturing a raw this.
        engine::Ref<ProfileController> self(this);
        _badgePanel->init(
            [self](const std::shared_ptr<Cosmetic>& badge) {
                if (ProfileController* popup = self.get())
                    popup->onClickedBadge(badge);
            },
            own);
    }
    if (_title)
        _title->setText(TextManager::getText(own ? "profile_title_select_badge" : "profile_title"));
    updateEditNameButton();
    // init can run again on the same popup; the flag keeps the observer from being added twice.
    if (!listening_) {
        listening_ = true;
        NotificationListenerBehaviour::addTo(*this).addObserver(
            NotificationManager::UPDATED_NAME_USER,
            NotificationCallback::bind<&ProfileController::updateEditNameButton>(this));
    }
}

void ProfileController::init(const FriendData& friendData) {
    init(ProfilesManager::getProfileFriend(&friendData));
    // This has to follow the main init, which fills the same card from the profile.
    if (_friendUI)
        _friendUI->setFriendStatus(friendData);
}

void ProfileController::onClickedBadge(const std::shared_ptr<Cosmetic>& badge) {
    if (!badge)
        return;
    // The profile object is shared, so other holders of the pointer see the new badge too.
    if (_userProfile)
        _userProfile->favoriteBadge = badge->idString;
    CosmeticManager::setBadge(*badge);
    // Posted after setBadge, so observers run once the choice has been made.
    NotificationManager::Instance()->postNotification(NotificationManager::UPDATE_SELECTED_BADGE);
}

void ProfileController::onClickExit() {
    if (auto* controller = getComponent<MenuController>())
        controller->onExit({});
}

// At most one button shows. A signed-in player on their own profile gets the first button with a
// counter of 0 and the buy button with 1; a guest, a missing user or a friend's profile hides
// both.
void ProfileController::updateEditNameButton() {
    const auto user = DataStore::session().GetData<User>();
    const bool own = _userProfile && _userProfile->isPlayer();
    const bool allowed = user && !user->isGuest() && own;
    const bool freeChange = user && user->nickNameChangeCounter == 0;
    if (_editNameButton)
        _editNameButton->setActive(allowed && freeChange);
    if (_editNameBuyButton)
        _editNameBuyButton->setActive(allowed && !freeChange);
}

}  // namespace qm
