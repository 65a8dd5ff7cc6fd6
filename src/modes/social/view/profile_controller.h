#pragma once
// The profile popup (PROFILE for the player, PROFILE_FRIEND for a friend): the player's card,
// best arena rank (hidden behind the locked-rank object while arenas are locked for the user,
// except on someone else's profile), highest ascension, and the badge grid. On the player's own
// profile the grid chooses the badge every avatar shows: choosing sends "setFavoriteBadge" and
// posts "UPDATE_SELECTED_BADGE", and opening it selects the current badge again, so both happen
// on every opening. A friend's grid takes no clicks. The edit-name buttons show only on the
// player's own profile, never for a guest: the free one while the first change is free.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class BadgesPanelUI;
class Cosmetic;
class FriendData;
class FriendsUserUI;
class RankIconUI;
class ShowAscImg;
class UserProfile;

class ProfileController : public engine::Component {
  public:
    engine::Ref<BadgesPanelUI> _badgePanel;
    engine::Ref<RankIconUI> _rankIcon;
    engine::Ref<ShowAscImg> ascensionIcon;
    engine::Ref<FriendsUserUI> _friendUI;
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::GameObject> _lockedRank;
    engine::Ref<engine::GameObject> _rankContainer;
    std::shared_ptr<UserProfile> _userProfile;
    engine::Ref<engine::GameObject> _editNameButton;
    engine::Ref<engine::GameObject> _editNameBuyButton;

    void init(std::shared_ptr<UserProfile> profile);
    void init(const FriendData& friendData);
    void onClickedBadge(const std::shared_ptr<Cosmetic>& badge);
    void onClickExit();
    void updateEditNameButton();

  private:
    bool listening_ = false;
};

}  // namespace qm
