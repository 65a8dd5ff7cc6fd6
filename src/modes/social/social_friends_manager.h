#pragma once
// The friends area's service behind every friends screen: the user's four friend lists (the
// session's UserFriends record), the friend requests wrapped with local list updates, logging and
// toasts, the online status told to the server as the user enters and leaves battles, and the
// queue of friend notifications the header shows as banners. init() installs it as the friends
// service's manager (net/friends_manager.h), so every friend push and reply lands here.
//
// Answering a received request or removing an entry changes the local list at once; a failed
// request puts nothing back (the next user status replaces the record). Every error callback
// answers false, so the shell's error popup never opens: the user sees at most a toast. Static;
// main thread only.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/content/friend_data.h"
#include "net/friends_service.h"

namespace qm {

class UserFriends;

class SocialFriendsManager {
  public:
    using Status = FriendData::OnlineStatus;
    using Type = FriendData::Type;
    using List = std::vector<std::shared_ptr<FriendData>>;

    // The connection error: never toasted.
    static constexpr int CONNECTION_ERROR_CODE = 10000;

    // Registers on the event bus (a second call registers nothing twice) and becomes the friends
    // service's manager; the status last told to the server goes back to NONE.
    static void init();
    // Only becomes the friends service's manager (no event registration).
    static void installService();
    // Asks for the lists; the server then takes the user as ONLINE, so that is not sent.
    static void sendGetFriends();
    static bool isEnableFeature();

    static std::shared_ptr<UserFriends> getUserFriends();
    static List& getFriends(Type type);
    // friendships, sent, received, recently played, one after the other.
    static List getAllFriendsType();
    static std::shared_ptr<FriendData> getFriend(const std::string& userId);
    static std::shared_ptr<FriendData> getFriend(const std::string& userId, Type type);
    // Friends with that status; ONLINE also counts those PLAYING.
    static List getFriendsOnState(Status state);

    static void addFriend(std::shared_ptr<FriendData> friendData, Type type);
    static void removeFriend(const std::string& userId, Type type);
    static void removeFriendByRequestid(const std::string& requestId, Type type);
    // Out of its own list, then "FRIEND_REMOVED".
    static void removeFriend(const FriendData& friendData);
    static void addStartedBattle(const std::shared_ptr<FriendData>& challenger,
                                 const std::shared_ptr<FriendData>& challenged);

    static void sendUpdateOnlineStatus(Status status);
    static void sendRequestFriend(const std::string& text, FriendsService::RequestIdType idType,
                                  FriendsService::OnSuccess onSuccess,
                                  ServiceErrorCallback errorCallback);
    static void sendAcceptInvitation(const std::shared_ptr<FriendData>& friendData);
    static void sendDeclineInvitation(const std::shared_ptr<FriendData>& friendData);
    static void sendSRemoveFriend(const std::shared_ptr<FriendData>& friendData);
    static void sendDeleteFriendRequest(const std::shared_ptr<FriendData>& friendData);

    static bool onError(const std::string& error, int code);
    static bool showError(const std::string& error, int code);
    // The toast of "error_friends_code_<code>", else of `generalError` when given; none for the
    // connection error or when both texts are empty.
    static void showErrorToastText(int code, const std::string& generalError = {});
    static void showSuccess();

    static void addFriendNotification(std::shared_ptr<FriendData> friendData);
    // The oldest queued notification, taken out of the queue; null when none waits.
    static std::shared_ptr<FriendData> popLastFriendNotification();

    // "WS_ON_CONNECT": the lists again (with a stored token); the status is not resent.
    static void onReconnected();
    static Status currentStatusSet() { return _currentStatusSet; }
    // Back to the state of a new application run (tests and tools).
    static void unload();

  private:
    static void log(const std::string& text);

    static inline std::optional<std::deque<std::shared_ptr<FriendData>>> _friendsNotifications;
    static inline Status _currentStatusSet = Status::NONE;
};

}  // namespace qm
