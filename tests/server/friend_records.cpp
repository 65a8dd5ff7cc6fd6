/*
 * Answers friend requests from JSON lists held in memory, starting from those given at
 * construction. The installed handlers pass each request to one dispatcher, which takes the lock,
 * looks the person up, adds, moves or erases an entry, and returns the frames to send. The lookup
 * helpers take no lock themselves, so they must run with the mutex held, and the list and index
 * they return are good only until that list changes.
 */
#include "server/friend_records.h"

#include <algorithm>
#include <cctype>

namespace qm::testing {

using nlohmann::json;

namespace {

constexpr const char* kAllLists[] = {"friendships", "requestsSent", "requestsReceived", "recentlyPlayed"};

std::string textOf(const json& frame, const char* key) {
    const auto it = frame.find(key);
    return it != frame.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string lower(std::string text) {
    // std::tolower needs a value that fits unsigned char, so a negative char must be converted
    // first.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// given_ is declared before lists_ and so reads the argument before it is moved from; the member
// order must stay that way.
FriendRecords::FriendRecords(json lists)
    : given_(lists.is_object()), lists_(lists.is_object() ? std::move(lists) : json::object()) {
    // Gives each name an array, so later code can loop, append and erase without checking types.
    for (const char* name : kAllLists)
        if (!lists_.contains(name) || !lists_[name].is_array())
            lists_[name] = json::array();
}

void FriendRecords::install(TestGameServer& server) {
    const std::vector<const char*> names = {"sendFriendRequest", "acceptFriendRequest",
                                            "rejectFriendRequest", "deleteFriendRequest",
                                            "removeFriend"};
    // Without lists of its own the server's friends fixture answers every friend request.
    if (!given_)
        return;
    // The handlers capture `this`, so this object must outlive the server's use of them.
    server.onRequest("getUserFriends",
                     [this](const TestGameServer::Request& request) { return handle(request); });
    for (const char* name : names)
        server.onRequest(name, [this](const TestGameServer::Request& request) { return handle(request); });
}

json& FriendRecords::list(const char* name) {
    return lists_[name];
}

// Searches the lists in the order given, ignoring case, and stops at the first match.
std::pair<json*, std::size_t> FriendRecords::find(const std::string& field, const std::string& value,
                                                  std::initializer_list<const char*> names) {
    // An entry without the field reads as empty text, so an empty value would match it.
    if (value.empty())
        return {nullptr, 0};
    for (const char* name : names) {
        json& entries = list(name);
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].is_object() && lower(textOf(entries[i], field.c_str())) == lower(value))
                return {&entries, i};
    }
    return {nullptr, 0};
}

std::vector<std::string> FriendRecords::handle(const TestGameServer::Request& request) {
    std::lock_guard lock(mutex_);
    const std::string name = request.name();
    const std::string userId = textOf(request.json, "userId");
    if (name == "getUserFriends")
        return {TestGameServer::statusFrame("status", {{"userFriends", lists_}}, false),
                TestGameServer::replyTo(request)};
    if (name == "sendFriendRequest") {
        const std::string email = textOf(request.json, "email");
        const std::string field = userId.empty() ? "email" : "userId";
        const std::string value = userId.empty() ? email : userId;
        // find gives null for an empty value too, so the separate check keeps a request that names
        // nobody from being added.
        if (value.empty() || find(field, value, {"friendships", "requestsSent", "requestsReceived"}).first)
            return {TestGameServer::failureTo(request, "AlreadyListed", kAlreadyListed)};
        if (auto [recent, at] = find(field, value, {"recentlyPlayed"}); recent)
            recent->erase(recent->begin() + static_cast<std::ptrdiff_t>(at));
        // A userId of "7" gives "Player 7", "req-7" and "fr-7".
        const std::string id = userId.empty() ? "mail-" + email : userId;
        json sent{{"userId", id},           {"username", "Player " + id}, {"status", "OFFLINE"},
                  {"requestId", "req-" + id}, {"friendRequestId", "fr-" + id}, {"type", "SENT"}};
        list("requestsSent").push_back(sent);
        return {TestGameServer::replyTo(request, {{"receiverRequest", sent}})};
    }
    // Accepting and rejecting use this match. The userId is tried first, then the request's
    // "requestId" against the entries' "friendRequestId".
    auto [entries, at] = find("userId", userId, {"requestsReceived"});
    if (!entries)
        std::tie(entries, at) = find("friendRequestId", textOf(request.json, "requestId"), {"requestsReceived"});
    if (name == "acceptFriendRequest") {
        if (!entries)
            return {TestGameServer::failureTo(request, "NoRequest", kNoRequest)};
        // Copied before the erase, which would invalidate a reference to the entry.
        json accepted = (*entries)[at];
        entries->erase(entries->begin() + static_cast<std::ptrdiff_t>(at));
        accepted["type"] = "FRIEND";
        list("friendships").push_back(accepted);
        return {TestGameServer::replyTo(request, {{"acceptedFriend", accepted}})};
    }
    // These two search other lists, so the match among received requests is replaced, even by
    // null.
    if (name == "deleteFriendRequest")
        std::tie(entries, at) = find("userId", userId, {"requestsSent"});
    else if (name == "removeFriend")
        std::tie(entries, at) = find("userId", userId, {"friendships"});
    // With no match nothing changes and the plain reply still goes out.
    if (entries)
        entries->erase(entries->begin() + static_cast<std::ptrdiff_t>(at));
    return {TestGameServer::replyTo(request)};
}

// Returns a copy made under the lock, so the caller can read it while requests go on.
json FriendRecords::lists() {
    std::lock_guard lock(mutex_);
    return lists_;
}

}  // namespace qm::testing
