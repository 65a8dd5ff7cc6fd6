#pragma once
// A player's card (name, "ID: {0}", avatar) at the top of the friends panel and in the profile
// popup. The signed-in player's card follows a nickname change and a newly chosen badge; a
// friend's card keeps its name.
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Text;
}  // namespace engine
class FriendData;
class PlayerAvatarUI;
class UserProfile;

class FriendsUserUI : public engine::Component {
  public:
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _userIdText;  // may be absent
    engine::Ref<PlayerAvatarUI> _avatar;
    std::shared_ptr<UserProfile> _profile;

    void init(std::shared_ptr<UserProfile> profile);
    void init(const std::string& aName, const std::string& avatar, std::int64_t uid);
    void onUpdatePlayerName();
    void onUpdatedBadge();
    void setFriendStatus(const FriendData& friendData);
    void onClickShowProfile();

  private:
    bool listeningName_ = false;
    bool listeningBadge_ = false;
};

}  // namespace qm
