/*
 * Answers each "ping" push with a bare "pingResult" frame: init registers onPingReceived, which
 * sends the answer unless answerPings is cleared.
 */
#include "net/ping_service.h"

#include "net/ws_controller.h"

namespace qm {

void PingService::init(NodeConnector& ws) {
    ws.setCallbackForMessage("ping",
                             std::make_shared<MessageHandler>(&PingService::onPingReceived, true));
}

void PingService::onPingReceived(const nlohmann::json&, const std::string&) {
    if (answerPings)
        sendPingResult();
}

void PingService::sendPingResult() {
    // Without a controller instance the answer is dropped.
    if (WSController* controller = WSController::Instance())
        controller->sendMessage("pingResult", WSMessageLevel::GUEST, false);
}

}  // namespace qm
