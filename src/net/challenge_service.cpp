/*
 * Sends friend challenge requests through WSController and turns the server's pushes into calls to
 * static callbacks. Requests build a JsonBuilder frame and pass through callService; replies come
 * back to the caller as raw text. Texts that carry a challenge go through addChallenge, which puts
 * the record in the session's DataStore. Pushes are heard only after init has run on the connector
 * in use.
 */
#include "net/challenge_service.h"

#include "core/content/record_json.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "net/json_builder.h"
#include "net/node_connector.h"
#include "net/ws_controller.h"

namespace qm {

namespace {
constexpr std::string_view kPrefix = "ChallengeService";

::qm::ServiceSuccessCallback passText(ChallengeService::OnSuccess onSuccess) {
    // The wrapper is never empty itself, so the check for a missing onSuccess has to be made
    // inside it, when the reply arrives.
    return [onSuccess = std::move(onSuccess)](const nlohmann::json&, const std::string& text) {
        if (onSuccess)
            onSuccess(text);
    };
}
}  // namespace

// The flag and address alone cannot tell a new connector from a destroyed one, so a handler is
// looked up too. "challengeAccepted" is the one registered last, so finding it means the other two
// are there. listenersOn is only compared, never dereferenced, and may outlive its connector.
void ChallengeService::init(NodeConnector& ws) {
    // A connector made where a destroyed one lived has the same address and no handlers.
    if (hasSetListeners && listenersOn == &ws && ws.handlerFor("challengeAccepted"))
        return;
    hasSetListeners = true;
    listenersOn = &ws;
    // The handlers read the static callbacks when a push arrives rather than capturing them, so
    // screens may set or replace them before or after init.
    ws.setCallbackForMessage(
        "incomingChallenge",
        std::make_shared<MessageHandler>(
            [](const nlohmann::json&, const std::string& text) {
                Logger::debug(kPrefix, "incomingChallenge {0}", text);
                // The result is not checked: the callback also runs for a text that stored
                // nothing, so it cannot take a new Challenge in the store for granted.
                addChallenge(text);
                if (onIncomingChallenge)
                    onIncomingChallenge();
            },
            true));
    ws.setCallbackForMessage(
        "challengeCancelled",
        std::make_shared<MessageHandler>(
            [](const nlohmann::json& data, const std::string& text) {
                Logger::debug(kPrefix, "challengeCancelled {0}", text);
                // A missing reason or one that is not text, such as 3, becomes nullopt; an empty
                // string is passed on as an empty string.
                std::optional<std::string> reason;
                if (const auto it = data.find("reason"); it != data.end() && it->is_string())
                    reason = it->get<std::string>();
                if (onCanceledChallenge)
                    onCanceledChallenge(reason);
            },
            true));
    ws.setCallbackForMessage(
        "challengeAccepted",
        std::make_shared<MessageHandler>(
            [](const nlohmann::json&, const std::string& text) {
                Logger::debug(kPrefix, "challengeAccepted {0}", text);
                if (onAcceptChallenge)
                    onAcceptChallenge();
            },
            true));
}

// The connector keeps its handlers; they find empty callbacks from here on, though an incoming
// challenge is still stored. The next init registers again, even on the same connector.
void ChallengeService::reset() {
    hasSetListeners = false;
    listenersOn = nullptr;
    onAcceptChallenge = nullptr;
    onIncomingChallenge = nullptr;
    onCanceledChallenge = nullptr;
}

// With no controller nothing is sent and neither callback is called.
void ChallengeService::callService(JsonBuilder& msg, ::qm::ServiceSuccessCallback onSuccess,
                                   ServiceErrorCallback errorCallback) {
    if (WSController* controller = WSController::Instance())
        controller->sendMessage(msg, std::move(onSuccess), std::move(errorCallback),
                                WSMessageLevel::USER);
}

void ChallengeService::createChallenge(const std::string& ostravelId, OnSuccess onSuccess,
                                       ServiceErrorCallback errorCallback) {
    JsonBuilder frame("createChallenge");
    frame.addStringField("receiverId", ostravelId);
    callService(
        frame,
        [onSuccess = std::move(onSuccess)](const nlohmann::json&, const std::string& text) {
            successCreatingChallenge(text, onSuccess);
        },
        std::move(errorCallback));
}

void ChallengeService::acceptChallenge(const std::string& challengeId, OnSuccess onSuccess,
                                       ServiceErrorCallback errorCallback) {
    JsonBuilder frame("acceptChallenge");
    frame.addStringField("challengeId", challengeId);
    callService(frame, passText(std::move(onSuccess)), std::move(errorCallback));
}

// The reply's challenge is stored before onSuccess runs, so the callback can already read it from
// the session.
void ChallengeService::startChallenge(const std::string& challengeId, const std::string& deckId,
                                      OnSuccess onSuccess, ServiceErrorCallback errorCallback) {
    JsonBuilder frame("startChallenge");
    frame.addStringField("challengeId", challengeId);
    frame.addStringField("deckId", deckId);
    callService(
        frame,
        [onSuccess = std::move(onSuccess)](const nlohmann::json&, const std::string& text) {
            addChallenge(text);
            if (onSuccess)
                onSuccess(text);
        },
        std::move(errorCallback));
}

void ChallengeService::declineChallenge(const std::string& challengeId, const std::string& reason,
                                        OnSuccess onSuccess, ServiceErrorCallback errorCallback) {
    JsonBuilder frame("declineChallenge");
    frame.addStringField("challengeId", challengeId);
    frame.addStringField("reason", reason);
    callService(frame, passText(std::move(onSuccess)), std::move(errorCallback));
}

// The text is unescaped before it is parsed. Exceptions end here as a log line and false, so a
// malformed push does not throw into the message handler. On either false path the challenge
// stored earlier stays.
bool ChallengeService::addChallenge(const std::string& message) {
    Logger::debug(kPrefix, "started challenge {0}", message);
    try {
        const auto response =
            fromJsonText<ResponseFriendsChallange>(WSController::unescape(message));
        if (!response.challenge) {
            Logger::error(kPrefix, "The challenge text holds no challenge");
            return false;
        }
        DataStore::session().UpdateOrAddData(response.challenge);
        return true;
    } catch (const std::exception& e) {
        Logger::error(kPrefix, "The challenge text does not map: {0}", e.what());
        return false;
    }
}

// The caller hears of the reply whether or not its challenge could be stored.
void ChallengeService::successCreatingChallenge(const std::string& message,
                                                const OnSuccess& success) {
    addChallenge(message);
    if (success)
        success(message);
}

}  // namespace qm
