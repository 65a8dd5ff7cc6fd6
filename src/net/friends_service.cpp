/*
 * Sends the friend requests and applies what comes back to the session's friends record. Each
 * request builds its frame and hands it to callService, which attaches the reply handler. Replies,
 * friend pushes and game starts meet in updateUserFriends: it reads the text into a Response, lets
 * updateData change the lists and only then posts. The list request is the exception, as its reply
 * skips that path and only announces new state. The flags are static, so the whole process shares
 * them, and friend pushes are handled once init has registered the callback.
 */
#include "net/friends_service.h"

#include "core/content/record_json.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/text/unicode_text.h"
#include "core/user/user_progress.h"
#include "engine/recorder.h"
#include "net/friends_manager.h"
#include "net/json_builder.h"
#include "net/login_data.h"
#include "net/node_connector.h"
#include "net/ws_controller.h"

namespace qm {

namespace {
constexpr std::string_view kPrefix = "FriendsService";

using Response = FriendsService::ResponseFriendsService;
using Type = FriendData::Type;

}  // namespace

// The enumerators' spelling is part of the wire format: "REQUEST_RECEIVED" gives 1, while
// "request_received" matches no entry and ends as NONE.
Response::NotificationType Response::notificationType() const {
    for (const auto& entry : enumEntries<NotificationType>())
        if (entry.name == type)
            return static_cast<NotificationType>(entry.value);
    return NotificationType::NONE;
}

// The list fields and the battle pair are applied whatever `type` says; the type counts only
// together with a payload. One message can do both, such as appending an accepted friend and
// listing a received request.
void Response::updateData(bool showDebug) const {
    FriendsManager& manager = FriendsManager::current();
    const auto friends = FriendsManager::userFriends();
    // This append and the next go straight to the session record, not through the manager, so a
    // manager installed with set is not called for them.
    if (receiverRequest)
        friends->requestsSent.push_back(receiverRequest);
    if (acceptedFriend)
        friends->friendships.push_back(acceptedFriend);
    if (challengerFriend && challengedFriend)
        manager.addStartedBattle(challengerFriend, challengedFriend);
    // The cases below and the toast dereference the payload, so a message without one ends here,
    // even with the debug switch on.
    if (!payload)
        return;
    switch (notificationType()) {
        case NotificationType::REQUEST_RECEIVED:
            manager.addFriend(payload, Type::RECEIVED);
            manager.addFriendNotification(payload);
            break;
        case NotificationType::REQUEST_ACCEPTED:
            // The payload's user id links the new friend to the request that was sent, which must
            // leave the sent list.
            manager.removeFriend(payload->userId, Type::SENT);
            manager.addFriend(payload, Type::FRIEND);
            break;
        case NotificationType::REQUEST_REJECTED:
            // The server names the rejected request by its id in the payload's user id.
            manager.removeFriendByRequestid(payload->userId, Type::SENT);
            break;
        case NotificationType::FRIEND_REMOVED:
            manager.removeFriend(payload->userId, Type::FRIEND);
            break;
        case NotificationType::STATUS_UPDATED: {
            const auto known = manager.getFriend(payload->userId);
            if (!known) {
                // Leaves only the switch, so the debug toast still appears for an unknown user.
                Logger::warn(kPrefix, "Status update of an unknown friend {0}", payload->userId);
                break;
            }
            // Taken before setStatus overwrites it. PLAYING to ONLINE stays quiet, while OFFLINE
            // to ONLINE and ONLINE to ONLINE both notify.
            const auto before = known->getStatus();
            known->setStatus(payload->getStatus());
            // Coming back from a battle is no news.
            if (before != FriendData::OnlineStatus::PLAYING &&
                known->getStatus() == FriendData::OnlineStatus::ONLINE)
                manager.addFriendNotification(known);
            break;
        }
        case NotificationType::NONE:
            break;
    }
    if (showDebug)
        manager.showDebugToast("Friends update received type:" + type + " userId" + payload->userId);
}

void FriendsService::init(NodeConnector& connector) {
    // The handler goes through friendNotification, which reads debugEnable at each push, so the
    // switch also works when flipped after init.
    connector.setCallbackForMessage(
        std::string(FRIEND_NOTIFICATION_PUSH),
        std::make_shared<MessageHandler>(
            [](const nlohmann::json& json, const std::string& message) {
                friendNotification(json, message);
            },
            true));
    hasSetListeners = true;
    _firstCallRequesteFriends = false;
}

void FriendsService::onReconnected() {
    if (LoginData::token())
        getUserFriends();
}

void FriendsService::onGameStartedReceived(const nlohmann::json&, const std::string& message) {
    updateUserFriends(message, false);
}

bool FriendsService::updateUserFriends(const std::string& message, bool showDebug) {
    Response response;
    // The whole text is read before the record is touched, so a message that fails halfway leaves
    // no partial change and posts nothing.
    try {
        response = fromJsonText<Response>(message);
    } catch (const std::exception& e) {
        Logger::error(kPrefix, "A friends update that does not read is ignored: {0}",
                      std::string(e.what()));
        return false;
    }
    response.updateData(showDebug);
    // Posted after the lists have changed, so listeners find the new state. Both go out for every
    // message that reads, even one that changed nothing.
    NotificationManager::post(NotificationManager::FRIEND_STATE_UPDATED);
    NotificationManager::post(NotificationManager::CREATEAD_CHALLANGE);
    return true;
}

void FriendsService::friendNotification(const nlohmann::json&, const std::string& message) {
    updateUserFriends(message, debugEnable);
}

void FriendsService::callService(JsonBuilder& msg, OnSuccess onSuccess,
                                 ServiceErrorCallback errorCallback, bool updateFriends,
                                 bool addToken) {
    // The token goes in last, so callers must add their own fields before calling.
    if (addToken)
        msg.addStringField("token", LoginData::token());
    WSController* controller = WSController::Instance();
    if (!controller) {
        Logger::error(kPrefix, "No request controller: {0} is not sent",
                      msg.getMessage().value_or("?"));
        return;
    }
    controller->sendMessage(
        msg,
        [onSuccess = std::move(onSuccess), updateFriends](const nlohmann::json&,
                                                          const std::string& text) {
            // The record is updated first, so onSuccess already sees the change. The result is not
            // checked: onSuccess also runs when the reply does not read as a friends update.
            if (updateFriends)
                updateUserFriends(text, false);
            if (onSuccess)
                onSuccess();
        },
        std::move(errorCallback), WSMessageLevel::USER);
}

void FriendsService::answerRequest(std::string_view message, const FriendData& friendRequest,
                                   OnSuccess onSuccess, ServiceErrorCallback errorCallback) {
    JsonBuilder frame(message);
    frame.addStringField("userId", friendRequest.userId);
    // The wire's "requestId" carries friendRequestId, not the record's own requestId field.
    frame.addStringField("requestId", friendRequest.friendRequestId);
    callService(frame, std::move(onSuccess), std::move(errorCallback), true, true);
}

void FriendsService::getUserFriends() {
    _firstCallRequesteFriends = true;
    JsonBuilder frame("getUserFriends");
    // updateFriends is false, so the reply's text is not applied here; the success handler only
    // posts.
    callService(frame, onSuccessGetUserFriends, onErrorGetFriends, false, true);
}

void FriendsService::onSuccessGetUserFriends() {
    _firstCallRequesteFriends = true;
    NotificationManager::post(NotificationManager::FRIEND_STATE_UPDATED);
}

// Returning false keeps the error popup from opening.
bool FriendsService::onErrorGetFriends(const std::string& error, int) {
    Logger::debug(kPrefix, "Error on getUserFriends: {0}", error);
    return false;
}

void FriendsService::sendFriendRequest(const std::string& id, RequestIdType idType,
                                       OnSuccess onSuccess, ServiceErrorCallback errorCallback) {
    JsonBuilder frame("sendFriendRequest");
    frame.addStringField(enumName(idType), text::toLower(id));
    callService(frame, std::move(onSuccess), std::move(errorCallback), true, true);
}

void FriendsService::acceptFriendRequest(const FriendData& friendRequest, OnSuccess onSuccess,
                                         ServiceErrorCallback errorCallback) {
    answerRequest("acceptFriendRequest", friendRequest, std::move(onSuccess), std::move(errorCallback));
}

void FriendsService::rejectFriendRequest(const FriendData& friendRequest, OnSuccess onSuccess,
                                         ServiceErrorCallback errorCallback) {
    answerRequest("rejectFriendRequest", friendRequest, std::move(onSuccess), std::move(errorCallback));
}

void FriendsService::deleteFriendRequest(const FriendData& friendRequest, OnSuccess onSuccess,
                                         ServiceErrorCallback errorCallback) {
    answerRequest("deleteFriendRequest", friendRequest, std::move(onSuccess), std::move(errorCallback));
}

void FriendsService::removeFriend(const FriendData& friendRequest, OnSuccess onSuccess,
                                  ServiceErrorCallback errorCallback) {
    // Nothing leaves the list here; the record changes only when a reply or push says so.
    JsonBuilder frame("removeFriend");
    frame.addStringField("userId", friendRequest.userId);
    callService(frame, std::move(onSuccess), std::move(errorCallback), true, true);
}

void FriendsService::updateOnlineStatus(FriendData::OnlineStatus status, OnSuccess onSuccess,
                                        ServiceErrorCallback errorCallback) {
    JsonBuilder frame("updateOnlineStatus");
    frame.addStringField("status", enumName(status));
    // The last argument leaves the token out of this frame.
    callService(frame, std::move(onSuccess), std::move(errorCallback), true, false);
}

}  // namespace qm
