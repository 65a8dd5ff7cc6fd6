#pragma once
// The client's login state: which credentials to log in with (stored token, device guest
// identity, e-mail and password), the reactions to the login replies (status, preferences,
// message level, bus events), a sign-up asked for before any login, and signing out. Screens
// learn about login from its events and `status`; no failure here opens a popup.
//
// One instance, owned by the session object; `Instance()` reads the session's.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/login_service.h"

namespace qm {

class LoginHandler;
class NotificationManager;

enum class LoginManagerStatus {
    NOT_LOGGED_IN = 0,
    LOGGING_IN = 1,
    LOGGED_IN = 2,
    NOT_INITIALIZED = 3
};
enum class LoginResult { LOGGING_IN = 0, INVALID_EMAIL = 1, INVALID_PASSWORD = 2 };
std::string_view statusName(LoginManagerStatus status);

// The argument of "WS_SIGN_OUT".
struct SignOutNotification {
    std::string reason;
    bool resettingGame = false;
    std::string ToString() const;
};

// The account requests the login manager forwards (sign-up, e-mail verification and its code,
// password reset, unlinking); the defaults are the account services (net/requests/
// account_requests.h), and a test may put its own in their place.
struct AccountRequests {
    std::function<void(const std::string& username, const std::string& email,
                       const std::string& password)>
        signUp;
    std::function<void(const std::string& email, const std::string& password,
                       const std::string& code)>
        verifyEmail;
    std::function<void(const std::string& email)> requestEmailCode;
    std::function<void(const std::string& email)> requestPasswordReset;
    std::function<void(const std::string& email, const std::string& password,
                       const std::string& code)>
        resetPassword;
    std::function<void(const std::string& provider)> unlinkUID;

    static AccountRequests& current();
    static void restoreDefaults();
};

class LoginManager {
  public:
    static constexpr std::size_t MIN_LENGTH_NAME = 4;
    static constexpr std::size_t MAX_LENGTH_NAME = 15;

    static constexpr std::string_view LOGIN_INITIALIZED = "LOGIN_INITIALIZED";
    static constexpr std::string_view LOGIN_AUTHENTICATED = "LOGIN_AUTHENTICATED";
    static constexpr std::string_view LOGIN_SUCCESS = "LOGIN_SUCCESS";
    static constexpr std::string_view LOGIN_FAILED = "LOGIN_FAILED";
    static constexpr std::string_view WS_RECONNECT_TO_GAME_FAILED = "WS_RECONNECT_TO_GAME_FAILED";
    static constexpr std::string_view WS_SIGN_OUT = "WS_SIGN_OUT";
    static constexpr std::string_view VERIFIED_EMAIL = "VERIFIED_EMAIL";
    static constexpr std::string_view SIGN_UP_SUCCESS = "SIGN_UP_SUCCESS";
    static constexpr std::string_view SIGN_UP_FAILED = "SIGN_UP_FAILED";
    static constexpr std::string_view EMAIL_VALIDATION_FAILED = "EMAIL_VALIDATION_FAILED";
    static constexpr std::string_view ACCOUNT_REGISTRATION_COMPLETE =
        "ACCOUNT_REGISTRATION_COMPLETE";
    static constexpr std::string_view RESEND_CODE_SUCCESS = "RESEND_CODE_SUCCESS";
    static constexpr std::string_view RESEND_CODE_FAILED = "RESEND_CODE_FAILED";
    static constexpr std::string_view REQUEST_PASSWORD_RESET_SUCCESS =
        "REQUEST_PASSWORD_RESET_SUCCESS";
    static constexpr std::string_view REQUEST_PASSWORD_RESET_FAILED =
        "REQUEST_PASSWORD_RESET_FAILED";
    static constexpr std::string_view RESET_PASSWORD_SUCCESS = "RESET_PASSWORD_SUCCESS";
    static constexpr std::string_view RESET_PASSWORD_FAILED = "RESET_PASSWORD_FAILED";

    struct SignUpData {
        std::string userName;
        std::string password;
        std::string email;
    };

    static LoginManager* Instance();
    // Where Instance() reads the manager (the session object installs itself); empty: none.
    static void setInstanceSource(std::function<LoginManager*()> source);

    LoginManager();
    ~LoginManager();
    LoginManager(const LoginManager&) = delete;
    LoginManager& operator=(const LoginManager&) = delete;

    // Installs the login replies' handlers, the account services' handlers (their outcomes become
    // this manager's events; a verified registration posts "ACCOUNT_REGISTRATION_COMPLETE") and
    // the close listener. Once, before the connector.
    void setup();
    // After each successful version check: picks the credentials and posts "LOGIN_INITIALIZED".
    void init();
    std::unique_ptr<LoginHandler> getHandler() const;
    void doLogin();
    void doTokenLogin(const std::string& token);
    void doLoginTokeOrGuest();
    void doGuestLogin(bool aReloadOnLogin);
    LoginResult doEmailLogin(const std::string& email, const std::string& password,
                             bool aReloadOnLogin);

    bool isLoggedIn(bool checkConnection) const;
    bool hasToken() const;
    void reset() { status = LoginManagerStatus::NOT_INITIALIZED; }

    void signUp(const std::string& aUsername, const std::string& aEmail,
                const std::string& aPassword);
    void verifyEmail(const std::string& email, const std::string& password,
                     const std::string& code);
    void doResendCode(const std::string& email);
    void requestPasswordReset(const std::string& email);
    void resetPassword(const std::string& email, const std::string& password,
                       const std::string& code);

    void signOut();
    void unlinkGuest();
    void unlinkUIDFromGuest();
    void resetGuestStatus();
    void clearAccountDataFromGamePrefs();
    void onSignedOutByController(const std::string& text);
    void logStatus() const {}

    // Reply handlers.
    void onLoginSuccess(const WSUser& user);
    void onLoginError(int code, const std::string& error);
    void onUserLoginSuccess();
    void onWSClose();
    void setSignedOut(const std::optional<std::string>& reason, bool resettingGame);

    // Outcomes of the account requests: each posts its event (errors with a ServiceErrorData).
    void onSignUpSuccess();
    void onSignUpError(const std::string& error, int code);
    void onVerifyEmailSuccess();
    void onVerifyEmailError(const std::string& error, int code);
    void onResendCodeSuccess();
    void onResendCodeError(const std::string& error, int code);
    void onRequestPasswordResetSuccess();
    void onRequestPasswordResetError(const std::string& error, int code);
    void onResetPasswordSuccess();
    void onResetPasswordError(const std::string& error, int code);
    // The server pushed that the registration's e-mail was verified.
    void onRegistrationComplete();

    LoginManagerStatus status = LoginManagerStatus::NOT_INITIALIZED;
    std::unique_ptr<LoginHandler> handler;
    bool reloadOnLogin = false;
    std::shared_ptr<WSUser> wsUser;
    std::optional<SignUpData> _signUpData;

  private:
    // The bus the close listener is registered on.
    NotificationManager* bus_ = nullptr;
    // setup() pointed the account services' handlers here; the destructor takes them back.
    bool installedAccountHandlers_ = false;
};

}  // namespace qm
