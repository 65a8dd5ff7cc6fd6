/*
 * Builds each account request as a frame of named texts and hands it to the request controller,
 * with callbacks that carry the reply back to handlers. Five services share one path, from
 * sendWithStaticHandlers through send, which looks the handlers up in the service's static fields
 * when the reply comes. The password change enters that path at send with the handlers of the
 * call; the user-name change and the unlink call the controller themselves. Without a controller a
 * request is logged and dropped, and no handler hears of it.
 */
#include "net/requests/account_requests.h"

#include "core/services/logger.h"
#include "net/json_builder.h"
#include "net/node_connector.h"
#include "net/ws_controller.h"

namespace qm {

namespace {
constexpr std::string_view kPrefix = "AccountRequests";

// Null tells the caller to give up. The error line names the message alone, so no value of the
// frame, such as a password, gets into it.
WSController* controllerFor(const JsonBuilder& frame) {
    WSController* controller = WSController::Instance();
    if (!controller)
        Logger::error(kPrefix, "No request controller: {0} is not sent",
                      frame.getMessage().value_or("?"));
    return controller;
}

// A failure goes on to the global error handling exactly when `error` answers true.
void send(JsonBuilder& frame, WSMessageLevel level, AccountSuccessHandler success,
          ServiceErrorCallback error) {
    WSController* controller = controllerFor(frame);
    if (!controller)
        return;
    controller->sendMessage(
        frame,
        [success = std::move(success)](const nlohmann::json&, const std::string&) {
            // The handler may be empty, and calling an empty std::function throws.
            if (success)
                success();
        },
        std::move(error), level);
}

// A failure reaches the error handler, or the popups when there is none.
bool toHandler(const AccountErrorHandler& handler, const std::string& text, int code) {
    // True passes the failure on. With a handler set, "EmailAlreadyExists" and 15 go to it and the
    // false ends the matter there.
    if (!handler)
        return true;
    handler(text, code);
    return false;
}

// The handlers are read when the reply arrives, so one installed after the request was sent
// still hears it.
template <class Service>
void sendWithStaticHandlers(JsonBuilder& frame, WSMessageLevel level) {
    // Neither callback captures anything: the type parameter picks the fields, so a handler
    // replaced or cleared while the request is out is seen as it stands at the reply.
    send(
        frame, level,
        [] {
            if (Service::successHandler)
                Service::successHandler();
        },
        [](const std::string& text, int code) {
            return toHandler(Service::errorHandler, text, code);
        });
}
}  // namespace

void SignUpService::signUp(const std::string& username, const std::string& email,
                           const std::string& password) {
    // The frame keeps the order of this list. Whatever must stay out of the log has to come after
    // "password" or be that field, since masking starts there.
    auto frame = JsonBuilder::ofTexts(
        "signUp", {{"username", username}, {"email", email}, {"password", password}});
    sendWithStaticHandlers<SignUpService>(frame, WSMessageLevel::USER);
}

void VerifyEmailService::init(NodeConnector& connector) {
    connector.setCallbackForMessage(
        std::string(EMAIL_VERIFIED_PUSH),
        std::make_shared<MessageHandler>([](const nlohmann::json&, const std::string&) {
            // Read at each push, so init may run before the registration handler is set.
            if (registrationCompleteHandler)
                registrationCompleteHandler();
        }));
}

void VerifyEmailService::verifyEmail(const std::string& email, const std::string& password,
                                     const std::string& code) {
    auto frame = JsonBuilder::ofTexts("verifyEmail",
                                      {{"email", email}, {"password", password}, {"code", code}});
    sendWithStaticHandlers<VerifyEmailService>(frame, WSMessageLevel::GUEST);
}

void RequestEmailCodeService::requestEmailCode(const std::string& email) {
    auto frame = JsonBuilder::ofTexts("requestEmailCode", {{"email", email}});
    sendWithStaticHandlers<RequestEmailCodeService>(frame, WSMessageLevel::GUEST);
}

void RequestPasswordResetService::requestPasswordReset(const std::string& email) {
    auto frame = JsonBuilder::ofTexts("requestPasswordReset", {{"email", email}});
    sendWithStaticHandlers<RequestPasswordResetService>(frame, WSMessageLevel::GUEST);
}

void ResetPasswordService::resetPassword(const std::string& email, const std::string& password,
                                         const std::string& code) {
    auto frame = JsonBuilder::ofTexts("resetPassword",
                                      {{"email", email}, {"password", password}, {"code", code}});
    sendWithStaticHandlers<ResetPasswordService>(frame, WSMessageLevel::GUEST);
}

void ChangePasswordService::changePassword(const std::string& email, const std::string& password,
                                           const std::string& newPassword,
                                           AccountSuccessHandler success,
                                           AccountErrorHandler error) {
    // Copied before the moves below, which would leave nothing to store.
    successHandler = success;
    errorHandler = error;
    auto frame = JsonBuilder::ofTexts(
        "changePassword", {{"email", email}, {"password", password}, {"newPassword", newPassword}});
    // This call's own handlers: a second call before the reply must not take the first's outcome.
    send(frame, WSMessageLevel::GUEST, std::move(success),
         [error = std::move(error)](const std::string& text, int code) {
             return toHandler(error, text, code);
         });
}

void ChangeUsernameService::changeUsername(const std::string& username,
                                           std::function<void()> onSuccess,
                                           ServiceErrorCallback error) {
    auto frame = JsonBuilder::ofTexts("ChangeUsername", {{"username", username}});
    WSController* controller = controllerFor(frame);
    if (!controller)
        return;
    // `error` is passed on as it came, without toHandler: its own answer decides about the popups.
    controller->sendMessageToBackend(
        frame,
        [onSuccess = std::move(onSuccess)](const nlohmann::json&, const std::string&) {
            if (onSuccess)
                onSuccess();
        },
        std::move(error));
}

void UnlinkUIDService::unlinkUID(const std::string& provider) {
    auto frame = JsonBuilder::ofTexts("unlinkUID", {{"provider", provider}});
    // The false leaves out the "id" and the reply handler, so no outcome comes back to the caller.
    if (WSController* controller = controllerFor(frame))
        controller->sendMessage(frame, WSMessageLevel::USER, false);
}

}  // namespace qm
