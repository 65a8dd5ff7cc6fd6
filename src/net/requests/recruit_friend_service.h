#pragma once
// The recruit-a-friend data: "recruitFriends" without fields in the backend envelope. A success
// calls the caller back (the data itself arrives with the status pushes); a failure goes to the
// global error handling and its popups. Main thread only.
#include <functional>

#include "net/message_handler.h"

namespace qm {

class RecruitFriendService : public WebsocketServiceBase {
  public:
    static void sendRecruitFriendServiceMessage(std::function<void()> onSuccess);
};

}  // namespace qm
