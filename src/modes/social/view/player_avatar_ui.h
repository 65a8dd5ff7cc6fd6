#pragma once
// The badge a player shows as avatar, with the online-status dot of a friend entry. The picture
// is the badge's "{image}_{size}" sprite; no badge, or an id no cosmetic has, shows the default
// badge. The dot shows only for a friend-list entry whose status is not NONE, in the colour of
// the first `colorState` pair of that status; a status equal to the one shown changes nothing.
// An avatar that nobody set by its first frame shows the default badge, never a blank picture.
#include <utility>
#include <vector>

#include "core/content/friend_data.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/color.h"
#include "market/cosmetic_manager.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class Cosmetic;
class UserProfile;

class PlayerAvatarUI : public engine::Component {
  public:
    using Status = FriendData::OnlineStatus;

    engine::Ref<engine::Image> _avatar;
    CosmeticManager::SizeImage _sizeAvatar = CosmeticManager::SizeImage::small;
    engine::Ref<engine::GameObject> _statusContainer;
    engine::Ref<engine::Image> _statusImage;
    Status _state = Status::IDLE;
    std::vector<std::pair<Status, engine::Color>> colorState;

    void setBadge(const Cosmetic* cosmetic);
    void setProfile(const UserProfile& profile);
    void setFriend(const FriendData& friendData);
    void updateState(const FriendData& friendData);
    // The badge id the picture was last set from (the default badge's when none or unknown).
    const std::string& shownBadge() const { return shownBadge_; }
    void start() override;

  private:
    void setBadgeById(const std::string& id);
    std::string shownBadge_;
    bool set_ = false;
};

}  // namespace qm
