/*
 * Builds three small frames and passes them to BackendRequest: the refresh carries its selection
 * in the frame's body, the preference goes as plain fields, and the review is a bare message name.
 */
#include "net/requests/data_requests.h"

#include "net/json_builder.h"
#include "net/requests/backend_request.h"

namespace qm {

RefreshDataDTO RefreshDataDTO::refreshGloryPath() {
    RefreshDataDTO request;
    request.gloryPath = true;
    return request;
}

JsonBuilder RefreshDataDTO::getRefreshJson() const {
    JsonBuilder body;
    // A part that is not selected is omitted rather than sent as false. A new flag needs its own
    // line here, or setting it would have no effect on the request.
    if (gloryPath)
        body.addField("gloryPath", true);
    return body;
}

void RefreshDataService::refreshData(const RefreshDataDTO& request,
                                     std::function<void()> onSuccess) {
    JsonBuilder frame("refreshData");
    frame.body = request.getRefreshJson().build();
    BackendRequest::sendAndThen(frame, std::move(onSuccess));
}

void ChangeUserPreferenceService::updatereference(const std::string& id, const std::string& value,
                                                  std::function<void()> onSuccess) {
    JsonBuilder frame("UpdateUserPreference");
    frame.addStringField("id", id);
    frame.addStringField("value", value);
    BackendRequest::sendAndThen(frame, std::move(onSuccess));
}

void UserReviewService::sendUserReviewService() {
    JsonBuilder frame("UserReview");
    BackendRequest::sendUnanswered(frame);
}

}  // namespace qm
