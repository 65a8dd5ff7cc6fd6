/*
 * Builds a frame with a name and no fields and passes it on with the caller's callback.
 */
#include "net/requests/recruit_friend_service.h"

#include "net/json_builder.h"
#include "net/requests/backend_request.h"

namespace qm {

void RecruitFriendService::sendRecruitFriendServiceMessage(std::function<void()> onSuccess) {
    JsonBuilder frame("recruitFriends");
    BackendRequest::sendAndThen(frame, std::move(onSuccess));
}

}  // namespace qm
