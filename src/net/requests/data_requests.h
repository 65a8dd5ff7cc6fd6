#pragma once
// Three small backend requests (backend_request.h): send parts of the user's data again, store
// one server-side preference, and tell the server that the user agreed to review the game. None
// reads the reply's content; the refresh and the preference change leave their failures to the
// error popups, the review request expects no reply at all.
#include <functional>
#include <string>

#include "net/message_handler.h"

namespace qm {

class JsonBuilder;
class NodeConnector;

// What to refresh.
class RefreshDataDTO {
  public:
    bool gloryPath = false;

    static RefreshDataDTO refreshGloryPath();
    // A frame without message name: {"gloryPath":true}, or {} with nothing selected.
    JsonBuilder getRefreshJson() const;
};

class RefreshDataService : public WebsocketServiceBase {
  public:
    // "refreshData" with the built request as its body.
    static void refreshData(const RefreshDataDTO& request, std::function<void()> onSuccess);
};

class ChangeUserPreferenceService : public WebsocketServiceBase {
  public:
    static void init(NodeConnector&) {}
    // "UpdateUserPreference" "id", "value".
    static void updatereference(const std::string& id, const std::string& value,
                                std::function<void()> onSuccess);
};

class UserReviewService : public WebsocketServiceBase {
  public:
    static void init(NodeConnector&) {}
    // "UserReview", without "id": nothing of its reply or failure reaches the client.
    static void sendUserReviewService();
};

}  // namespace qm
