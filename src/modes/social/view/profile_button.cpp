/*
 * Shows and hides the profile button, keeps its avatar on the selected badge and opens the
 * player's own profile. The first showing loads the badge, and later changes arrive through the
 * observer that init registers once.
 */
#include "modes/social/view/profile_button.h"

#include "core/services/notification_listener_behaviour.h"
#include "core/services/notification_manager.h"
#include "engine/game_object.h"
#include "market/cosmetic_manager.h"
#include "modes/social/view/player_avatar_ui.h"
#include "modes/social/view/profile_controller.h"
#include "modes/social/view/profiles_manager.h"
#include "shell/menu_manager.h"

namespace qm {

void ProfileButton::init() {
    if (listening_)
        return;
    listening_ = true;
    NotificationListenerBehaviour::addTo(*this).addObserver(
        NotificationManager::UPDATE_SELECTED_BADGE,
        NotificationCallback::bind<&ProfileButton::onUpdateSelectedBadge>(this));
}

void ProfileButton::onUpdateSelectedBadge() {
    if (playerAvatar)
        playerAvatar->setProfile(*ProfilesManager::getProfileUser());
}

void ProfileButton::show(bool visible) {
    engine::GameObject* shown = _content ? _content.get() : &gameObject();
    shown->setActive(visible);
    if (playerAvatar)
        playerAvatar->gameObject().setActive(visible);
    // The flag is set only when an avatar exists, so a button shown without one still loads the
    // badge on a later showing.
    if (visible && !_initAvatar && playerAvatar) {
        _initAvatar = true;
        playerAvatar->setBadge(CosmeticManager::getSelectedBadge().get());
    }
}

// Only hides: entering the main view leaves the button as it is, and showing it is up to the
// caller.
void ProfileButton::onNewView(ViewType viewType) {
    if (viewType != ViewType::MAIN)
        show(false);
}

void ProfileButton::onClick() {
    MenuManager* menus = MenuManager::Instance();
    if (!menus)
        return;
    menus->goToDialog<ProfileController>(ViewType::PROFILE, [](ProfileController* popup) {
        if (popup)
            popup->init(ProfilesManager::getProfileUser());
    });
}

void ProfileButton::onDestroy() {
    // A newer button may already have taken the slot when it awoke, and its entry must survive.
    if (instance.get() == this)
        instance = nullptr;
}

}  // namespace qm
