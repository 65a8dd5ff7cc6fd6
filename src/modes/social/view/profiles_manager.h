#pragma once
// The profiles the profile screens show: the signed-in player's (name, id, favourite badge, the
// best champion's ascension and arena rank) and a friend's (from its list entry). Each build
// replaces the last one kept. A friend's id that is not a number gives a profile of id 0.
#include <memory>

#include "core/user/user.h"

namespace qm {

class FriendData;

class ProfilesManager {
  public:
    static std::shared_ptr<UserProfile> getProfileUser();
    // An empty profile without a friend.
    static std::shared_ptr<UserProfile> getProfileFriend(const FriendData* friendData);
    static std::shared_ptr<UserProfile> lastProfile() { return _userProfile; }

  private:
    static inline std::shared_ptr<UserProfile> _userProfile;
};

}  // namespace qm
