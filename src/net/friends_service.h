#pragma once
// The friends list, friend requests, online status and friend notifications. Friend requests are
// direct frames at the USER level ending with "token", the stored login token as a text
// ("updateOnlineStatus" carries none); their replies, the push "friendNotification" and the
// friends part of "gameStarted" are applied to the session's friends record through the friends
// manager, then "FRIEND_STATE_UPDATED" and "CREATEAD_CHALLANGE" are posted. A reply or push
// that does not read is logged and changes nothing. A friend request's failure reaches the
// caller's error callback, which decides whether the popups follow; the friends list's own
// failure is only logged. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/content/friend_data.h"
#include "core/content/json_enum.h"
#include "net/message_handler.h"

namespace qm {

class NodeConnector;

class FriendsService : public WebsocketServiceBase {
  public:
    QM_NESTED_ENUM(RequestIdType, userId = 0, email = 1)

    class ResponseFriendsService {
      public:
        QM_NESTED_ENUM(NotificationType, NONE = 0, REQUEST_RECEIVED = 1, REQUEST_ACCEPTED = 2,
                       REQUEST_REJECTED = 3, FRIEND_REMOVED = 4, STATUS_UPDATED = 5)

        std::shared_ptr<FriendData> acceptedFriend;
        std::shared_ptr<FriendData> receiverRequest;
        std::shared_ptr<FriendData> payload;
        std::string type;
        std::shared_ptr<FriendData> challengerFriend;
        std::shared_ptr<FriendData> challengedFriend;

        // `type` by its exact name; NONE when absent or unknown.
        NotificationType notificationType() const;
        void updateData(bool showDebug) const;

        template <class V>
        void fields(V& v) {
            v("acceptedFriend", acceptedFriend);
            v("receiverRequest", receiverRequest);
            v("payload", payload);
            v("type", type);
            v("challengerFriend", challengerFriend);
            v("challengedFriend", challengedFriend);
        }
    };

    static constexpr std::string_view FRIEND_NOTIFICATION_PUSH = "friendNotification";

    static inline bool hasSetListeners = false;
    // Every friend push also shows a toast.
    static inline bool debugEnable = false;
    // False after init; true once the list was asked for, and again once it arrived.
    static inline bool _firstCallRequesteFriends = false;

    using OnSuccess = std::function<void()>;

    static void init(NodeConnector& connector);
    static void onReconnected();
    static void onGameStartedReceived(const nlohmann::json& json, const std::string& message);

    static void getUserFriends();
    static void sendFriendRequest(const std::string& id, RequestIdType idType, OnSuccess onSuccess,
                                  ServiceErrorCallback errorCallback);
    static void acceptFriendRequest(const FriendData& friendRequest, OnSuccess onSuccess,
                                    ServiceErrorCallback errorCallback);
    static void rejectFriendRequest(const FriendData& friendRequest, OnSuccess onSuccess,
                                    ServiceErrorCallback errorCallback);
    static void removeFriend(const FriendData& friendRequest, OnSuccess onSuccess,
                             ServiceErrorCallback errorCallback);
    static void deleteFriendRequest(const FriendData& friendRequest, OnSuccess onSuccess,
                                    ServiceErrorCallback errorCallback);
    static void updateOnlineStatus(FriendData::OnlineStatus status, OnSuccess onSuccess,
                                   ServiceErrorCallback errorCallback);

    // Reads `message` as a friend update and applies it; false when it does not read.
    static bool updateUserFriends(const std::string& message, bool showDebug);
    static void friendNotification(const nlohmann::json& json, const std::string& message);
    static void onSuccessGetUserFriends();
    static bool onErrorGetFriends(const std::string& error, int code);

  private:
    static void callService(JsonBuilder& msg, OnSuccess onSuccess,
                            ServiceErrorCallback errorCallback, bool updateFriends,
                            bool addToken);
    // Accept, reject and delete name the request by its user and its request id.
    static void answerRequest(std::string_view message, const FriendData& friendRequest,
                              OnSuccess onSuccess, ServiceErrorCallback errorCallback);
};

}  // namespace qm
