/*
 * Resolves a player's badge to a picture and shows the online status beside it. Setting by
 * profile, friend or id ends in the same badge setter, which also records the id shown. The status
 * is handled separately, so it can change without reloading the badge.
 */
#include "modes/social/view/player_avatar_ui.h"

#include "core/content/cosmetic.h"
#include "core/user/user.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "shell/asset_manager.h"

namespace qm {

void PlayerAvatarUI::setBadge(const Cosmetic* cosmetic) {
    // Owns the default badge until the function returns, since the code below uses only a raw
    // pointer to it.
    std::shared_ptr<Cosmetic> fallback;
    if (!cosmetic) {
        fallback = CosmeticManager::getDefault(Cosmetic::type::Badge, std::nullopt);
        cosmetic = fallback.get();
    }
    // Marked even when there is no image, so the start step does not replace a badge chosen
    // earlier with the default.
    set_ = true;
    shownBadge_ = cosmetic ? cosmetic->idString : std::string();
    if (!_avatar)
        return;
    if (cosmetic)
        CosmeticManager::setCosmeticSprite(cosmetic, _avatar.get(), _sizeAvatar);
    else
        AssetManager::showStandIn("avatar badge", _avatar.get());
}

void PlayerAvatarUI::start() {
    if (!set_)
        setBadge(nullptr);
}

void PlayerAvatarUI::setBadgeById(const std::string& id) {
    const auto badge = id.empty() ? nullptr : CosmeticManager::getCosmetic(id);
    // Only a badge may stand as avatar: any other cosmetic's id falls back to the default.
    setBadge(badge && badge->getCosmeticType() == Cosmetic::type::Badge ? badge.get() : nullptr);
}

void PlayerAvatarUI::setProfile(const UserProfile& profile) {
    setBadgeById(profile.favoriteBadge);
}

void PlayerAvatarUI::setFriend(const FriendData& friendData) {
    updateState(friendData);
    setBadgeById(friendData.favoriteBadge);
}

void PlayerAvatarUI::updateState(const FriendData& friendData) {
    const Status status = friendData.getStatus();
    if (status == _state)
        return;
    const bool shown = friendData.showFriendState();
    if (_statusContainer)
        _statusContainer->setActive(shown);
    // A status with no pair in the table keeps the previous colour.
    if (shown && _statusImage)
        for (const auto& [state, colour] : colorState)
            if (state == status) {
                _statusImage->setColor(colour);
                break;
            }
    _state = status;
}

}  // namespace qm
