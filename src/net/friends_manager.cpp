/*
 * Keeps the session's friend lists and writes each call that changes them to a call log. The lists
 * live in a UserFriends object in the session's data store and not in the manager, so replacing
 * the manager through set does not touch them; pending friend notifications are held by the
 * manager itself. Methods that work on one list pick it by type through listOf.
 */
#include "net/friends_manager.h"

#include <algorithm>

#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "core/user/user.h"
#include "core/user/user_progress.h"
#include "core/user/user_services.h"
#include "engine/recorder.h"

namespace qm {

namespace {
// The static is built on first use, so a manager exists even if set is not called.
std::shared_ptr<FriendsManager>& installed() {
    static std::shared_ptr<FriendsManager> manager = std::make_shared<FriendsManager>();
    return manager;
}

std::string typeName(FriendData::Type type) {
    return std::string(enumName(type));
}

std::string idOf(const std::shared_ptr<FriendData>& f) {
    return f ? f->userId : std::string("null");
}

template <class Pred>
void removeWhere(std::vector<std::shared_ptr<FriendData>>& list, Pred pred) {
    // Null entries are stepped over and kept, so the predicate can take a reference.
    std::erase_if(list, [&](const std::shared_ptr<FriendData>& f) { return f && pred(*f); });
}
}  // namespace

std::shared_ptr<UserFriends> FriendsManager::userFriends() {
    // Offers a new UserFriends on each call. The methods here rely on getting back the one already
    // stored, or an added friend would be lost to the next lookup.
    return DataStore::session().AddOrGetData(std::make_shared<UserFriends>());
}

std::vector<std::shared_ptr<FriendData>>& FriendsManager::listOf(UserFriends& friends,
                                                                 FriendData::Type type) {
    switch (type) {
        case FriendData::Type::SENT:
            return friends.requestsSent;
        case FriendData::Type::RECEIVED:
            return friends.requestsReceived;
        case FriendData::Type::RECENT_PLAYED:
            return friends.recentlyPlayed;
        case FriendData::Type::FRIEND:
            break;
    }
    // FRIEND and any value outside the enumeration end here.
    return friends.friendships;
}

void FriendsManager::addFriend(std::shared_ptr<FriendData> friendData, FriendData::Type type) {
    // Recorded before the null test, so a null friend is logged as "null" and then dropped.
    ManagerCallLog::record("FriendsManager.addFriend(" + idOf(friendData) + ", " +
                           typeName(type) + ")");
    if (friendData)
        listOf(*userFriends(), type).push_back(std::move(friendData));
}

void FriendsManager::removeFriend(const std::string& userId, FriendData::Type type) {
    ManagerCallLog::record("FriendsManager.removeFriend(" + userId + ", " + typeName(type) + ")");
    removeWhere(listOf(*userFriends(), type),
                [&](const FriendData& f) { return f.userId == userId; });
}

void FriendsManager::removeFriendByRequestid(const std::string& requestId,
                                             FriendData::Type type) {
    ManagerCallLog::record("FriendsManager.removeFriendByRequestid(" + requestId + ", " +
                           typeName(type) + ")");
    removeWhere(listOf(*userFriends(), type),
                [&](const FriendData& f) { return f.requestId == requestId; });
}

// The lists are searched in this order, so someone who is both a friend and recently played is
// found as the friend.
std::shared_ptr<FriendData> FriendsManager::getFriend(const std::string& userId) {
    auto friends = userFriends();
    for (auto* list : {&friends->friendships, &friends->requestsSent, &friends->requestsReceived,
                       &friends->recentlyPlayed})
        for (const auto& f : *list)
            if (f && f->userId == userId)
                return f;
    return nullptr;
}

void FriendsManager::addFriendNotification(std::shared_ptr<FriendData> friendData) {
    ManagerCallLog::record("FriendsManager.addFriendNotification(" + idOf(friendData) + ")");
    if (!friendData)
        return;
    notifications_.push_back(std::move(friendData));
    NotificationManager::post(NotificationManager::FRIEND_NOTIFICATION);
    NotificationManager::post(NotificationManager::FRIEND_STATE_UPDATED);
}

void FriendsManager::addStartedBattle(std::shared_ptr<FriendData> challenger,
                                      std::shared_ptr<FriendData> challenged) {
    ManagerCallLog::record("FriendsManager.addStartedBattle(" + idOf(challenger) + ", " +
                           idOf(challenged) + ")");
    if (!challenger || !challenged)
        return;
    // FriendData holds ids as strings, hence the conversion. If self is 7, challenger "7" selects
    // the challenged player; if neither side is self, the challenger is selected.
    const std::string self = std::to_string(User::getCurrentUserId());
    auto other = challenger->userId == self ? challenged : challenger;
    // Someone already in one of the four lists is not added again.
    if (getFriend(other->userId))
        return;
    listOf(*userFriends(), FriendData::Type::RECENT_PLAYED).push_back(std::move(other));
}

void FriendsManager::showDebugToast(const std::string& text) {
    engine::Recorder::current().record("toast", text);
}

FriendsManager& FriendsManager::current() {
    return *installed();
}

void FriendsManager::set(std::shared_ptr<FriendsManager> manager) {
    // Null installs a fresh default manager, so current() has one to return. A reference taken
    // from current() earlier must not be used after this, as the old manager may be gone.
    installed() = manager ? std::move(manager) : std::make_shared<FriendsManager>();
}

}  // namespace qm
