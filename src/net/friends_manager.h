#pragma once
// What the friends service asks of the friends manager (the friends area above). The default
// works on the session's friends record (UserFriends, made and stored when missing) and writes
// every call that changes something to ManagerCallLog; the friends area installs its own with
// FriendsManager::set. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/content/friend_data.h"

namespace qm {

class UserFriends;

class FriendsManager {
  public:
    virtual ~FriendsManager() = default;

    // Appends the record to the list of that kind.
    virtual void addFriend(std::shared_ptr<FriendData> friendData, FriendData::Type type);
    // Removes the records with that user id (or request id) from the list of that kind.
    virtual void removeFriend(const std::string& userId, FriendData::Type type);
    virtual void removeFriendByRequestid(const std::string& requestId, FriendData::Type type);
    // The first record with that user id across all lists; null when none.
    virtual std::shared_ptr<FriendData> getFriend(const std::string& userId);
    // Keeps the friend among the pending notifications and posts "FRIEND_NOTIFICATION" and
    // "FRIEND_STATE_UPDATED".
    virtual void addFriendNotification(std::shared_ptr<FriendData> friendData);
    // The one of the two that is not the logged-in user joins the recently played list unless
    // it is a known friend already.
    virtual void addStartedBattle(std::shared_ptr<FriendData> challenger,
                                  std::shared_ptr<FriendData> challenged);
    // The friend debug switch's toast; the default only records it (no toast view down here).
    virtual void showDebugToast(const std::string& text);

    // The default's pending notifications, oldest first.
    const std::vector<std::shared_ptr<FriendData>>& notifications() const {
        return notifications_;
    }

    // The session's friends record, made and stored when there is none.
    static std::shared_ptr<UserFriends> userFriends();
    // The list of that kind in `friends`.
    static std::vector<std::shared_ptr<FriendData>>& listOf(UserFriends& friends,
                                                            FriendData::Type type);

    static FriendsManager& current();
    // A null manager restores the default.
    static void set(std::shared_ptr<FriendsManager> manager);

  private:
    std::vector<std::shared_ptr<FriendData>> notifications_;
};

}  // namespace qm
