/*
 * Sends the two solo-arena requests through one helper that writes a debug line on sending and
 * another on a successful reply. Without a controller the helper returns after the first line:
 * nothing is sent and the callback never runs.
 */
#include "net/start_solo_service.h"

#include "core/services/logger.h"
#include "net/json_builder.h"
#include "net/session_hooks.h"
#include "net/ws_controller.h"

namespace qm {

namespace {
// Logs the request, sends it through the backend and, on success, logs the reply and runs `then`.
void sendLogged(JsonBuilder frame, const char* tag, const char* sentLine, const char* replyLine,
                std::function<void()> then) {
    Logger::debug(tag, "{0}", sentLine);
    WSController* controller = WSController::Instance();
    if (!controller)
        return;
    // The lambda outlives this call and captures `tag` and `replyLine` as bare pointers, so
    // callers must pass string literals or other text that lives until the reply.
    controller->sendMessageToBackend(
        frame,
        [tag, replyLine, then = std::move(then)](const nlohmann::json&, const std::string&) {
            Logger::debug(tag, "{0}", replyLine);
            if (then)
                then();
        },
        nullptr);
}
}  // namespace

void StartSoloService::sendStartSolo(std::function<void()> onFinish, bool showFreeTicket) {
    JsonBuilder frame("StartSolo");
    frame.addField("showFreeTicket", showFreeTicket);
    sendLogged(std::move(frame), "StartSoloService", "sendStartSolo", "onStartSoloReceived",
               [onFinish = std::move(onFinish)] {
                   // The end date is calculated before the caller's callback, so that onFinish can
                   // already rely on it.
                   SessionHooks::current().calculateSoloFinishDate();
                   if (onFinish)
                       onFinish();
               });
}

void SelectSoloChampionService::sendSelectSoloChampion(const std::string& idChampion,
                                                       std::function<void()> success) {
    JsonBuilder frame("SelectSoloChampion");
    frame.addStringField("idChampion", idChampion);
    sendLogged(std::move(frame), "SelectSoloChampionService", "sendSelectSoloChampion",
               "onSelectSoloChampionReceived", std::move(success));
}

}  // namespace qm
