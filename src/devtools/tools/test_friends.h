#pragma once
// Fake friend lists for the friends screens: ten online and ten offline friends, five received
// and five sent requests and four recently played users. Main thread only.
#include <memory>
#include <string>

#include "core/content/friend_data.h"

namespace qm {

class TestFriends {
  public:
    // A friend of that name and status with a new random user id.
    static std::shared_ptr<FriendData> createFriend(const std::string& name,
                                                    FriendData::OnlineStatus status);
    static void addFriend(const std::string& name, FriendData::OnlineStatus status);
    static void setTestData();
};

}  // namespace qm
