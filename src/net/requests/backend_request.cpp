/*
 * Sends a request through the controller's backend envelope, and lets the reply callback alone
 * decide whether an answer is awaited: set, it is; empty, it is not. The public methods differ
 * just in the callback they give to dispatch.
 */
#include "net/requests/backend_request.h"

#include "core/services/logger.h"
#include "net/json_builder.h"
#include "net/ws_controller.h"

namespace qm {

namespace {
constexpr std::string_view kPrefix = "BackendRequest";

bool dispatch(JsonBuilder& frame, ServiceSuccessCallback onReply) {
    const std::string name = frame.getMessage().value_or("?");
    WSController* controller = WSController::Instance();
    if (!controller) {
        Logger::error(kPrefix, "No request controller: {0} is not sent", name);
        return false;
    }
    if (!controller->sendMessageToBackend(frame, std::move(onReply), nullptr)) {
        Logger::error(kPrefix, "{0} was not sent", name);
        return false;
    }
    return true;
}
}  // namespace

bool BackendRequest::send(JsonBuilder& frame, ServiceSuccessCallback onReply) {
    // An empty callback would make dispatch send the request unanswered, so failures would go
    // unreported; this one keeps the reply awaited.
    if (!onReply)
        onReply = [](const nlohmann::json&, const std::string&) {};
    return dispatch(frame, std::move(onReply));
}

bool BackendRequest::sendAndThen(JsonBuilder& frame, std::function<void()> then) {
    return send(frame, [then = std::move(then)](const nlohmann::json&, const std::string&) {
        if (then)
            then();
    });
}

bool BackendRequest::sendUnanswered(JsonBuilder& frame) {
    return dispatch(frame, nullptr);
}

}  // namespace qm
