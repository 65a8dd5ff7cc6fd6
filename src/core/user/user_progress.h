#pragma once
// The user's progress records of the status push (campaign, glory path seasons, solo run,
// tutorial, one-time flags, quests and quest timing) and the friend lists.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/friend_data.h"
#include "core/content/mode_records.h"
#include "core/content/user_progress.h"
#include "core/user/reward.h"
#include "core/user/status_parts.h"

namespace qm {

class UserFriends {
  public:
    std::vector<std::shared_ptr<FriendData>> friendships;
    std::vector<std::shared_ptr<FriendData>> requestsSent;
    std::vector<std::shared_ptr<FriendData>> requestsReceived;
    std::vector<std::shared_ptr<FriendData>> recentlyPlayed;

    template <class V>
    void fields(V& v) {
        v("friendships", friendships);
        v("requestsSent", requestsSent);
        v("requestsReceived", requestsReceived);
        v("recentlyPlayed", recentlyPlayed);
    }
};

}  // namespace qm
