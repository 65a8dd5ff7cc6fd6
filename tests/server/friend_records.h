#pragma once
// The local server's friend requests over the friend lists a --status file gives ("userFriends"),
// kept for the server's run:
//   "sendFriendRequest"    by "userId" or "email": someone already in a list fails
//                          ("AlreadyListed", 106); otherwise the reply's "receiverRequest" is the
//                          new sent request (the user "Player <id>", OFFLINE) and it joins the
//                          sent list
//   "acceptFriendRequest"  a received request ("userId" or "requestId"): the reply's
//                          "acceptedFriend" is that player, now a friend; an unknown one fails
//                          ("NoRequest", 104)
//   "rejectFriendRequest", "deleteFriendRequest", "removeFriend": the entry leaves its list
//   "getUserFriends"       the lists as they stand, pushed as a status before the reply (only
//                          when lists were given; else the server's own answer stands)
// Without lists every request finds nobody. Handlers run on the server's thread; the lists are
// guarded by their own lock.
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/test_game_server.h"

namespace qm::testing {

class FriendRecords {
  public:
    static constexpr int kAlreadyListed = 106;
    static constexpr int kNoRequest = 104;

    // `lists`: a "userFriends" object (absent lists count as empty).
    explicit FriendRecords(nlohmann::json lists);

    void install(TestGameServer& server);
    // The frames answering `request`; empty when it is none of these.
    std::vector<std::string> handle(const TestGameServer::Request& request);
    nlohmann::json lists();

  private:
    nlohmann::json& list(const char* name);
    bool given_ = false;
    // The list and index of the entry with that field's value; none found: a null list.
    std::pair<nlohmann::json*, std::size_t> find(const std::string& field, const std::string& value,
                                                 std::initializer_list<const char*> lists);

    std::mutex mutex_;
    nlohmann::json lists_;
};

}  // namespace qm::testing
