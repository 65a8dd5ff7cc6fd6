#pragma once
// The account requests: sign-up, e-mail verification and its code, password-reset request and
// reset, password change, user-name change and unlinking a device identity. Every value is a
// quoted text; the log of outgoing frames masks "password" and every field after it, and in these
// frames "newPassword" and "code" always follow it.
//
// The five services whose outcomes the login manager turns into bus events keep their handlers
// in static fields, which LoginManager::setup installs once. A success ("result" "OK") calls
// successHandler(); a failure (error reply or time-out) calls errorHandler(error, code) and opens
// no popup, or, without an error handler, goes on to the global error handling ("Retry" and
// "Reload"). ChangePasswordService stores the handlers of each call as well, but each call's
// reply reaches the handlers given with that call (replies match by id).
//
// Direct frames: "signUp" at USER (sent before any login it waits in the queue), the others at
// GUEST; "unlinkUID" at USER without "id" or reply handler. "ChangeUsername" goes in the backend
// envelope. Main thread only.
#include <functional>
#include <string>

#include "net/message_handler.h"

namespace qm {

class NodeConnector;

using AccountSuccessHandler = std::function<void()>;
using AccountErrorHandler = std::function<void(const std::string& error, int code)>;

class SignUpService : public WebsocketServiceBase {
  public:
    static inline AccountSuccessHandler successHandler;
    static inline AccountErrorHandler errorHandler;
    static void signUp(const std::string& username, const std::string& email,
                       const std::string& password);
};

class VerifyEmailService : public WebsocketServiceBase {
  public:
    static constexpr std::string_view EMAIL_VERIFIED_PUSH = "userEmailVerifiedResult";
    static inline AccountSuccessHandler successHandler;
    static inline AccountErrorHandler errorHandler;
    // Called when the server pushes that the registration's e-mail was verified.
    static inline AccountSuccessHandler registrationCompleteHandler;
    // The standing handler of the push; without a registration handler it changes nothing.
    static void init(NodeConnector& connector);
    static void verifyEmail(const std::string& email, const std::string& password,
                            const std::string& code);
};

class RequestEmailCodeService : public WebsocketServiceBase {
  public:
    static inline AccountSuccessHandler successHandler;
    static inline AccountErrorHandler errorHandler;
    static void requestEmailCode(const std::string& email);
};

class RequestPasswordResetService : public WebsocketServiceBase {
  public:
    static inline AccountSuccessHandler successHandler;
    static inline AccountErrorHandler errorHandler;
    static void requestPasswordReset(const std::string& email);
};

class ResetPasswordService : public WebsocketServiceBase {
  public:
    static inline AccountSuccessHandler successHandler;
    static inline AccountErrorHandler errorHandler;
    static void resetPassword(const std::string& email, const std::string& password,
                              const std::string& code);
};

class ChangePasswordService : public WebsocketServiceBase {
  public:
    static inline AccountSuccessHandler successHandler;
    static inline AccountErrorHandler errorHandler;
    static void changePassword(const std::string& email, const std::string& password,
                               const std::string& newPassword, AccountSuccessHandler success,
                               AccountErrorHandler errorHandler);
};

class ChangeUsernameService : public WebsocketServiceBase {
  public:
    static void init(NodeConnector&) {}
    // `error` decides as every request's error callback does whether the popups follow; empty:
    // they do.
    static void changeUsername(const std::string& username, std::function<void()> onSuccess,
                               ServiceErrorCallback error);
};

class UnlinkUIDService : public WebsocketServiceBase {
  public:
    static void unlinkUID(const std::string& provider);
};

}  // namespace qm
