/*
 * Sends the tutorial's records through one helper. Only skip() can report success, as the other
 * two pass no callback; without a controller nothing is sent and no callback runs.
 */
#include "net/tutorial_service.h"

#include "net/json_builder.h"
#include "net/ws_controller.h"

namespace qm {

namespace {
void send(JsonBuilder frame, std::function<void()> callback) {
    WSController* controller = WSController::Instance();
    if (!controller)
        return;
    ServiceSuccessCallback onSuccess;
    // An empty callback is not wrapped, since calling it on the reply would throw
    // std::bad_function_call.
    if (callback)
        onSuccess = [callback = std::move(callback)](const nlohmann::json&, const std::string&) {
            callback();
        };
    controller->sendMessageToBackend(frame, std::move(onSuccess), nullptr);
}
}  // namespace

void TutorialService::addHint(const std::string& hint) {
    JsonBuilder frame("tutorialAddHint");
    frame.addStringField("hint", hint);
    send(std::move(frame), nullptr);
}

void TutorialService::skip(std::function<void()> callback) {
    send(JsonBuilder("tutorialSkip"), std::move(callback));
}

void TutorialService::resetHints() {
    send(JsonBuilder("tutorialResetHints"), nullptr);
}

}  // namespace qm
