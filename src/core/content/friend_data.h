#pragma once
// One entry of the user's friend lists: friends, requests sent and received, recent opponents.
#include <memory>
#include <string>

#include "core/content/record_mapping.h"
#include "core/content/user_stats.h"

namespace qm {

class FriendData {
  public:
    QM_NESTED_ENUM(OnlineStatus, NONE = 0, ONLINE = 1, OFFLINE = 2, PLAYING = 3, IDLE = 4)
    QM_NESTED_ENUM(Type, FRIEND = 0, SENT = 1, RECEIVED = 2, RECENT_PLAYED = 3)

    // Display names this long or longer are cut to TRUNCATED_LENGTH characters and "...".
    static constexpr std::size_t MAX_NAME_LENGTH = 18;
    static constexpr std::size_t TRUNCATED_LENGTH = 15;

    std::string userId;
    std::string username;
    std::string requestId;
    std::string friendRequestId;
    std::string playerId;
    std::string type;
    std::shared_ptr<UserStats> stats;
    std::string favoriteBadge;

    FriendData() = default;
    FriendData(Type type, std::string name, OnlineStatus status);

    // `status` as an OnlineStatus name; NONE when absent or unknown.
    OnlineStatus getStatus() const;
    void setStatus(OnlineStatus status);
    bool isOnline() const;
    // `type` as a Type name; FRIEND when absent or unknown.
    Type getType() const;
    bool showFriendState() const;
    // Counted in characters (UTF-8 code points), not bytes.
    std::string getNameTruncated() const;

    template <class V>
    void fields(V& v) {
        v("userId", userId);
        v("username", username);
        v("requestId", requestId);
        v("status", status);
        v("friendRequestId", friendRequestId);
        v("playerId", playerId);
        v("type", type);
        v("stats", stats);
        v("favoriteBadge", favoriteBadge);
    }

  protected:
    std::string status;
};

}  // namespace qm
