/*
 * Applies friend requests, server pushes and battle events to the session's friend lists, and
 * reports them as toasts, bus events and queued notifications. The lists are reached through
 * FriendsManager, so no second copy is kept here; the state held is the notification queue, the
 * last status sent and the listener objects. Calls from the friends service arrive through the
 * installed adapter, which forwards to the static methods, while outgoing requests go to
 * FriendsService. init() has to run before bus events have an effect, and unload() undoes it.
 */
#include "modes/social/social_friends_manager.h"

#include <algorithm>

#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/text/text_manager.h"
#include "core/user/user.h"
#include "core/user/user_progress.h"
#include "net/friends_manager.h"
#include "net/ws_connector.h"
#include "shell/toast_text.h"

namespace qm {

namespace {

constexpr std::string_view kPrefix = "Friends";

// What the friends service calls, answered on the session's lists.
class InstalledFriendsManager : public FriendsManager {
  public:
    // The class name in front is needed in these overrides: a bare addFriend would find this
    // override first and not the static method.
    void addFriend(std::shared_ptr<FriendData> friendData, FriendData::Type type) override {
        SocialFriendsManager::addFriend(std::move(friendData), type);
    }
    void removeFriend(const std::string& userId, FriendData::Type type) override {
        SocialFriendsManager::removeFriend(userId, type);
    }
    void removeFriendByRequestid(const std::string& requestId, FriendData::Type type) override {
        SocialFriendsManager::removeFriendByRequestid(requestId, type);
    }
    std::shared_ptr<FriendData> getFriend(const std::string& userId) override {
        return SocialFriendsManager::getFriend(userId);
    }
    void addFriendNotification(std::shared_ptr<FriendData> friendData) override {
        SocialFriendsManager::addFriendNotification(std::move(friendData));
    }
    void addStartedBattle(std::shared_ptr<FriendData> challenger,
                          std::shared_ptr<FriendData> challenged) override {
        SocialFriendsManager::addStartedBattle(challenger, challenged);
    }
    void showDebugToast(const std::string& text) override { ToastText::show(text); }
};

// One callback object per event, so that removing it before adding finds the earlier one.
struct Listeners {
    NotificationCallback startedBattle{
        [] { SocialFriendsManager::sendUpdateOnlineStatus(FriendData::OnlineStatus::PLAYING); }};
    // Must be declared before enterMainMenu, which is initialised from it; members are built in
    // the order of declaration.
    NotificationCallback exitBattle{
        [] { SocialFriendsManager::sendUpdateOnlineStatus(FriendData::OnlineStatus::ONLINE); }};
    NotificationCallback enterMainMenu{exitBattle};
    NotificationCallback reconnected{[] { SocialFriendsManager::onReconnected(); }};
};

// Built on first use and kept from then on, so init() and unload() hand the same callback objects
// to the bus.
Listeners& listeners() {
    static Listeners l;
    return l;
}

// Removing comes first so that an event still runs its callback once after two init() calls. The
// other way round, a first registration would be taken out again at once.
void listen(NotificationManager& bus, std::string_view event, const NotificationCallback& cb) {
    bus.removeObserver(event, cb);
    bus.addObserver(event, cb);
}

// For log lines: a null entry is printed as a word instead of being dereferenced.
std::string idOf(const std::shared_ptr<FriendData>& f) {
    return f ? f->userId : std::string("null");
}

}  // namespace

void SocialFriendsManager::init() {
    getUserFriends();
    installService();
    auto& l = listeners();
    // Without a bus the manager is still installed and the status reset; it just hears no events.
    if (auto* bus = NotificationManager::Instance()) {
        listen(*bus, NotificationManager::STARTED_BATTLE, l.startedBattle);
        listen(*bus, NotificationManager::FINISH_EXIT_BATTLE, l.exitBattle);
        listen(*bus, NotificationManager::ENTER_MAIN_MENU, l.enterMainMenu);
        listen(*bus, WSConnector::WS_ON_CONNECT, l.reconnected);
    }
    // Forgetting the status makes the next update go out even if it equals the one sent before.
    _currentStatusSet = Status::NONE;
}

// The adapter has no state of its own, so replacing an earlier one loses nothing.
void SocialFriendsManager::installService() {
    FriendsManager::set(std::make_shared<InstalledFriendsManager>());
}

void SocialFriendsManager::sendGetFriends() {
    log("sendGetFriends");
    FriendsService::getUserFriends();
    // Set without waiting for the reply, so an ENTER_MAIN_MENU that follows sends no ONLINE of its
    // own.
    _currentStatusSet = Status::ONLINE;
}

bool SocialFriendsManager::isEnableFeature() {
    const auto user = DataStore::session().GetData<User>();
    return user && !user->isGuest();
}

std::shared_ptr<UserFriends> SocialFriendsManager::getUserFriends() {
    return FriendsManager::userFriends();
}

SocialFriendsManager::List& SocialFriendsManager::getFriends(Type type) {
    // Relies on a record being there, since it is dereferenced unchecked. The result is a
    // reference into that record: changes through it reach the session's list, and it must not be
    // kept once the record may have been replaced.
    return FriendsManager::listOf(*getUserFriends(), type);
}

// The vector is new but its entries are shared: adding to or erasing from the result leaves the
// session's lists alone, while changing an entry changes it there too. A user who is in two lists
// appears twice.
SocialFriendsManager::List SocialFriendsManager::getAllFriendsType() {
    const auto friends = getUserFriends();
    List all;
    for (const auto* list : {&friends->friendships, &friends->requestsSent,
                             &friends->requestsReceived, &friends->recentlyPlayed})
        all.insert(all.end(), list->begin(), list->end());
    return all;
}

// The first match in the joined order wins, so for a friend who was also recently played this
// gives the friendship entry.
std::shared_ptr<FriendData> SocialFriendsManager::getFriend(const std::string& userId) {
    for (const auto& f : getAllFriendsType())
        if (f && f->userId == userId)
            return f;
    return nullptr;
}

std::shared_ptr<FriendData> SocialFriendsManager::getFriend(const std::string& userId,
                                                            Type type) {
    for (const auto& f : getFriends(type))
        if (f && f->userId == userId)
            return f;
    return nullptr;
}

SocialFriendsManager::List SocialFriendsManager::getFriendsOnState(Status state) {
    List found;
    for (const auto& f : getFriends(Type::FRIEND)) {
        if (!f)
            continue;
        const Status status = f->getStatus();
        // With friends 2 ONLINE, 5 PLAYING and 6 OFFLINE, asking for ONLINE gives 2 and 5, asking
        // for PLAYING gives 5 alone.
        if (status == state || (state == Status::ONLINE && status == Status::PLAYING))
            found.push_back(f);
    }
    return found;
}

void SocialFriendsManager::addFriend(std::shared_ptr<FriendData> friendData, Type type) {
    // Appends without looking for an entry with the same user; a caller that wants no duplicates
    // has to check first, as addStartedBattle does.
    if (friendData)
        getFriends(type).push_back(std::move(friendData));
}

void SocialFriendsManager::removeFriend(const std::string& userId, Type type) {
    // Erases all matches and does nothing when there is none. Null entries are skipped and stay,
    // and no event is posted, unlike in the overload that takes an entry.
    std::erase_if(getFriends(type), [&](const auto& f) { return f && f->userId == userId; });
}

void SocialFriendsManager::removeFriendByRequestid(const std::string& requestId, Type type) {
    std::erase_if(getFriends(type), [&](const auto& f) { return f && f->requestId == requestId; });
}

void SocialFriendsManager::removeFriend(const FriendData& friendData) {
    // A copy: the entry may be the list's own and is erased below.
    const std::string userId = friendData.userId;
    // The entry's own type picks the list; the others are not searched, so the type has to name
    // the list the entry is in.
    removeFriend(userId, friendData.getType());
    // Posted after the erase, so an observer that reads the lists no longer finds the entry. It is
    // posted even if nothing matched.
    NotificationManager::post(NotificationManager::FRIEND_REMOVED);
}

void SocialFriendsManager::addStartedBattle(const std::shared_ptr<FriendData>& challenger,
                                            const std::shared_ptr<FriendData>& challenged) {
    if (!challenger || !challenged)
        return;
    // Picks the player who is not the user. For user 7, challenger 7 and challenged 31 give 31,
    // while challenger 32 and challenged 7 give 32. The user's id is numeric, hence the
    // conversion.
    const auto& other =
        challenger->userId == std::to_string(User::getCurrentUserId()) ? challenged : challenger;
    // Looks through all four lists, so a friend or a player with an open request is not added, and
    // neither is one already recently played.
    if (!getFriend(other->userId))
        getFriends(Type::RECENT_PLAYED).push_back(other);
}

void SocialFriendsManager::sendUpdateOnlineStatus(Status status) {
    // Leaving a battle and then entering the main menu both ask for ONLINE; this lets just the
    // first one through.
    if (status == _currentStatusSet)
        return;
    // Recorded when sending, not on the reply, so a second event arriving in between sends
    // nothing.
    _currentStatusSet = status;
    log("sendUpdateOnlineStatus " + std::string(enumName(status)));
    FriendsService::updateOnlineStatus(status, nullptr, onError);
}

void SocialFriendsManager::onReconnected() {
    log("onReconnected");
    FriendsService::onReconnected();
}

// Changes no list here; what happens after the reply is up to the two callbacks of the caller.
void SocialFriendsManager::sendRequestFriend(const std::string& text,
                                             FriendsService::RequestIdType idType,
                                             FriendsService::OnSuccess onSuccess,
                                             ServiceErrorCallback errorCallback) {
    log("sendRequestFriend " + text);
    FriendsService::sendFriendRequest(text, idType, std::move(onSuccess),
                                      std::move(errorCallback));
}

namespace {
using FriendRequest = void (*)(const FriendData&, FriendsService::OnSuccess, ServiceErrorCallback);

// Answers or withdraws at once: the entry leaves its list before the server replies.
void sendAndRemove(const std::shared_ptr<FriendData>& friendData, std::string_view what,
                   FriendRequest send, FriendsService::OnSuccess onSuccess) {
    if (!friendData)
        return;
    Logger::debug(kPrefix, "{0} {1}", what, friendData->userId);
    // A failure of any request sent this way ends in showError, so it is logged and may be
    // toasted. An empty onSuccess means that success is silent.
    send(*friendData, std::move(onSuccess), SocialFriendsManager::showError);
    SocialFriendsManager::removeFriend(*friendData);
}
}  // namespace

// Accepting is the one answer that toasts its success; the other three pass an empty callback.
void SocialFriendsManager::sendAcceptInvitation(const std::shared_ptr<FriendData>& friendData) {
    sendAndRemove(friendData, "sendSAcceptInvitation", FriendsService::acceptFriendRequest,
                  showSuccess);
}

void SocialFriendsManager::sendDeclineInvitation(const std::shared_ptr<FriendData>& friendData) {
    sendAndRemove(friendData, "sendSDeclineInvitation", FriendsService::rejectFriendRequest, {});
}

void SocialFriendsManager::sendSRemoveFriend(const std::shared_ptr<FriendData>& friendData) {
    sendAndRemove(friendData, "sendSRemoveFriend", FriendsService::removeFriend, {});
}

void SocialFriendsManager::sendDeleteFriendRequest(
    const std::shared_ptr<FriendData>& friendData) {
    sendAndRemove(friendData, "sendSDeleteFriendRequest", FriendsService::deleteFriendRequest, {});
}

bool SocialFriendsManager::onError(const std::string& error, int code) {
    Logger::info(kPrefix, "{0} code {1}", error, code);
    return false;
}

bool SocialFriendsManager::showError(const std::string& error, int code) {
    onError(error, code);
    showErrorToastText(code);
    return false;
}

void SocialFriendsManager::showErrorToastText(int code, const std::string& generalError) {
    // Checked before the text lookup, so a text that exists for this code is not shown either.
    if (code == CONNECTION_ERROR_CODE)
        return;
    // Code 106 looks up "error_friends_code_106". A code without a text of its own comes back
    // empty, which is what lets generalError take over.
    std::string text = TextManager::getText("error_friends_code_" + std::to_string(code));
    if (text.empty() && !generalError.empty())
        text = TextManager::getText(generalError);
    if (!text.empty())
        ToastText::show(text);
}

void SocialFriendsManager::showSuccess() {
    ToastText::show(TextManager::getText("friends_success"));
}

void SocialFriendsManager::addFriendNotification(std::shared_ptr<FriendData> friendData) {
    if (!friendData)
        return;
    // The queue is created by the first notification; popLastFriendNotification treats a queue
    // never created like an empty one.
    if (!_friendsNotifications)
        _friendsNotifications.emplace();
    // Has to come before the move below, after which friendData is null.
    log("addFriendNotification " + friendData->userId);
    _friendsNotifications->push_back(std::move(friendData));
    // Both events follow the push, so an observer that pops at once already finds the entry.
    NotificationManager::post(NotificationManager::FRIEND_NOTIFICATION);
    NotificationManager::post(NotificationManager::FRIEND_STATE_UPDATED);
}

std::shared_ptr<FriendData> SocialFriendsManager::popLastFriendNotification() {
    if (!_friendsNotifications || _friendsNotifications->empty())
        return nullptr;
    // Entries are added at the back, so the front is the oldest, despite the method's name. The
    // move leaves a null pointer in the slot, which the next line drops.
    auto first = std::move(_friendsNotifications->front());
    _friendsNotifications->pop_front();
    log("popLastFriendOnline " + idOf(first));
    return first;
}

void SocialFriendsManager::log(const std::string& text) {
    // The text is passed as an argument and not as the format, so braces in it, for instance in
    // what a user typed for a friend request, are not read as placeholders.
    Logger::debug(kPrefix, "{0}", text);
}

void SocialFriendsManager::unload() {
    if (auto* bus = NotificationManager::Instance()) {
        auto& l = listeners();
        bus->removeObserver(NotificationManager::STARTED_BATTLE, l.startedBattle);
        bus->removeObserver(NotificationManager::FINISH_EXIT_BATTLE, l.exitBattle);
        bus->removeObserver(NotificationManager::ENTER_MAIN_MENU, l.enterMainMenu);
        bus->removeObserver(WSConnector::WS_ON_CONNECT, l.reconnected);
    }
    // From here on the friends service has no manager until init() or installService() runs again.
    FriendsManager::set(nullptr);
    _friendsNotifications.reset();
    _currentStatusSet = Status::NONE;
}

}  // namespace qm
