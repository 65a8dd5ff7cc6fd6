#include "net/login_manager.h"

#include "core/content/experiment_manager.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/user/user.h"
#include "core/user/user_login_status.h"
#include "net/game_message_service.h"
#include "net/game_session.h"
#include "net/hm_config.h"
#include "net/login_data.h"
#include "net/login_handler.h"
#include "net/login_verify_data.h"
#include "net/requests/account_requests.h"
#include "net/session_hooks.h"
#include "net/ws_connector.h"
#include "net/ws_controller.h"

namespace qm {

namespace {
constexpr std::string_view kPrefix = "LoginManager";

std::function<LoginManager*()>& instanceSource() {
    static std::function<LoginManager*()> source;
    return source;
}

AccountRequests accountDefaults() {
    AccountRequests r;
    r.signUp = &SignUpService::signUp;
    r.verifyEmail = &VerifyEmailService::verifyEmail;
    r.requestEmailCode = &RequestEmailCodeService::requestEmailCode;
    r.requestPasswordReset = &RequestPasswordResetService::requestPasswordReset;
    r.resetPassword = &ResetPasswordService::resetPassword;
    r.unlinkUID = &UnlinkUIDService::unlinkUID;
    return r;
}

// The handlers of the account services that report to this manager, or none.
void installAccountHandlers(LoginManager* m) {
    auto success = [m](void (LoginManager::*f)()) -> AccountSuccessHandler {
        if (!m)
            return {};
        return [m, f] { (m->*f)(); };
    };
    auto failure = [m](void (LoginManager::*f)(const std::string&, int)) -> AccountErrorHandler {
        if (!m)
            return {};
        return [m, f](const std::string& error, int code) { (m->*f)(error, code); };
    };
    SignUpService::successHandler = success(&LoginManager::onSignUpSuccess);
    SignUpService::errorHandler = failure(&LoginManager::onSignUpError);
    VerifyEmailService::successHandler = success(&LoginManager::onVerifyEmailSuccess);
    VerifyEmailService::errorHandler = failure(&LoginManager::onVerifyEmailError);
    RequestEmailCodeService::successHandler = success(&LoginManager::onResendCodeSuccess);
    RequestEmailCodeService::errorHandler = failure(&LoginManager::onResendCodeError);
    RequestPasswordResetService::successHandler =
        success(&LoginManager::onRequestPasswordResetSuccess);
    RequestPasswordResetService::errorHandler = failure(&LoginManager::onRequestPasswordResetError);
    ResetPasswordService::successHandler = success(&LoginManager::onResetPasswordSuccess);
    ResetPasswordService::errorHandler = failure(&LoginManager::onResetPasswordError);
    VerifyEmailService::registrationCompleteHandler =
        success(&LoginManager::onRegistrationComplete);
}

void post(std::string_view event, const std::any& argument = {}) {
    NotificationManager::post(event, argument);
}

void resetGame(bool hardReset) {
    if (GameSession::Exists())
        GameSession::Instance()->resetGame(hardReset);
}
}  // namespace

std::string_view statusName(LoginManagerStatus status) {
    switch (status) {
        case LoginManagerStatus::NOT_LOGGED_IN:
            return "NOT_LOGGED_IN";
        case LoginManagerStatus::LOGGING_IN:
            return "LOGGING_IN";
        case LoginManagerStatus::LOGGED_IN:
            return "LOGGED_IN";
        case LoginManagerStatus::NOT_INITIALIZED:
            return "NOT_INITIALIZED";
    }
    return "UNKNOWN";
}

std::string SignOutNotification::ToString() const {
    return "SignOutNotification(reason: " + reason +
           ", resettingGame: " + (resettingGame ? "True" : "False") + ")";
}

AccountRequests& AccountRequests::current() {
    static AccountRequests requests = accountDefaults();
    return requests;
}

void AccountRequests::restoreDefaults() {
    current() = accountDefaults();
}

LoginManager* LoginManager::Instance() {
    const auto& source = instanceSource();
    return source ? source() : nullptr;
}

void LoginManager::setInstanceSource(std::function<LoginManager*()> source) {
    instanceSource() = std::move(source);
}

LoginManager::LoginManager() = default;

LoginManager::~LoginManager() {
    // The service's handlers point here; a reply arriving later must find none.
    LoginService::loginSuccessHandler = nullptr;
    LoginService::loginErrorHandler = nullptr;
    LoginService::userLoginHandler = nullptr;
    if (installedAccountHandlers_)
        installAccountHandlers(nullptr);
    if (bus_)
        bus_->removeObserver(WSConnector::WS_ON_CLOSE,
                             NotificationCallback::bind<&LoginManager::onWSClose>(this));
}

void LoginManager::setup() {
    LoginService::loginSuccessHandler = [this](const WSUser& user) { onLoginSuccess(user); };
    LoginService::loginErrorHandler = [this](int code, const std::string& error) {
        onLoginError(code, error);
    };
    LoginService::userLoginHandler = [this] { onUserLoginSuccess(); };
    installAccountHandlers(this);
    installedAccountHandlers_ = true;
    if (!bus_ && (bus_ = NotificationManager::Instance()))
        bus_->addObserver(WSConnector::WS_ON_CLOSE,
                          NotificationCallback::bind<&LoginManager::onWSClose>(this));
}

void LoginManager::init() {
    handler = getHandler();
    doLogin();
    post(LOGIN_INITIALIZED, status);
}

std::unique_ptr<LoginHandler> LoginManager::getHandler() const {
    return std::make_unique<AndroidLoginHandler>();
}

bool LoginManager::hasToken() const {
    const auto token = LoginData::token();
    return token && !token->empty();
}

void LoginManager::doLogin() {
    if (hasToken())
        doTokenLogin(*LoginData::token());
    else
        status = LoginManagerStatus::NOT_LOGGED_IN;
}

void LoginManager::doTokenLogin(const std::string& token) {
    Logger::info(kPrefix, "doTokenLogin");
    LoginData::setToken(token);
    status = LoginManagerStatus::LOGGING_IN;
    LoginService::loginToken(token);
}

void LoginManager::doLoginTokeOrGuest() {
    if (hasToken())
        doTokenLogin(*LoginData::token());
    else
        doGuestLogin(false);
}

void LoginManager::doGuestLogin(bool aReloadOnLogin) {
    reloadOnLogin = aReloadOnLogin;
    Logger::info(kPrefix, "doGuestLogin");
    if (!handler)
        handler = getHandler();
    const std::string provider = handler->getGuestProvider();
    const std::string uid = handler->getGuestUID();
    LoginData::setGuest(uid, provider);
    status = LoginManagerStatus::LOGGING_IN;
    LoginService::loginUID(provider, uid);
}

LoginResult LoginManager::doEmailLogin(const std::string& email, const std::string& password,
                                       bool aReloadOnLogin) {
    reloadOnLogin = aReloadOnLogin;
    Logger::info(kPrefix, "doEmailLogin {0}", email);
    if (!LoginVerifyData::verifyEmailAddress(email))
        return LoginResult::INVALID_EMAIL;
    if (LoginVerifyData::getPasswordError(password))
        return LoginResult::INVALID_PASSWORD;
    LoginService::loginEmail(email, password);
    return LoginResult::LOGGING_IN;
}

bool LoginManager::isLoggedIn(bool checkConnection) const {
    if (!wsUser)
        return false;
    if (!checkConnection)
        return true;
    return GameSession::Exists() && GameSession::Instance()->isConnected();
}

void LoginManager::onLoginSuccess(const WSUser& user) {
    Logger::info(kPrefix, "onLoginSuccess - Authenticated against the Controller");
    wsUser = std::make_shared<WSUser>(user);
    DataStore::session().UpdateOrAddData(wsUser);
    if (WSController* controller = WSController::Instance()) {
        controller->setMessageLevel(WSMessageLevel::USER);
        // A login that rejoined a battle: the moves made while the connection was down are
        // asked for now rather than when the turn timer runs out.
        if (controller->isInGame())
            GameMessageService::pollGameMessages();
    }
    if (HMConfig::onCrashReportMetadata)
        HMConfig::onCrashReportMetadata("UserId", user.playerId);
    post(LOGIN_AUTHENTICATED);
}

void LoginManager::onLoginError(int code, const std::string& error) {
    SessionHooks::current().hideLoadingPopup();
    status = LoginManagerStatus::NOT_LOGGED_IN;
    if (code == WSErrorCode::UnknownSecret)
        clearAccountDataFromGamePrefs();
    post(LOGIN_FAILED, ServiceErrorData(error, code));
    if (code == WSErrorCode::ReconnectFailed)
        post(WS_RECONNECT_TO_GAME_FAILED);
}

void LoginManager::onUserLoginSuccess() {
    SessionHooks::current().hideLoadingPopup();
    const auto loginStatus = DataStore::session().GetData<UserLoginStatus>();
    const std::shared_ptr<User> user = loginStatus ? loginStatus->user : nullptr;
    const std::string userId = user ? std::to_string(user->id) : std::string();
    ExperimentManager::reset();
    if (loginStatus && (loginStatus->isImportedGuest() || loginStatus->guestAccountUnlinked))
        resetGuestStatus();
    if (user)
        LoginData::setLogin(user->getNickName(), user->token);
    SessionHooks::current().configureAnalyticsUser(userId);
    LoginData::setUserId(userId);
    status = LoginManagerStatus::LOGGED_IN;
    if (_signUpData) {
        const SignUpData waiting = *_signUpData;
        _signUpData.reset();
        AccountRequests::current().signUp(waiting.userName, waiting.email, waiting.password);
        return;
    }
    if (!reloadOnLogin) {
        post(LOGIN_SUCCESS);
        return;
    }
    reloadOnLogin = false;
    resetGame(false);
}

void LoginManager::setSignedOut(const std::optional<std::string>& reason, bool resettingGame) {
    SignOutNotification notification{reason.value_or("Signed Out"), resettingGame};
    if (wsUser)
        Logger::info(kPrefix, "Signed out of user {0}. {1}", wsUser->ToString(),
                     notification.ToString());
    wsUser.reset();
    if (WSController* controller = WSController::Instance())
        controller->setMessageLevel(WSMessageLevel::GUEST);
    post(WS_SIGN_OUT, notification);
}

void LoginManager::onWSClose() {
    setSignedOut("Connection closed", false);
}

void LoginManager::onSignedOutByController(const std::string& text) {
    setSignedOut(text, true);
    const auto& hooks = SessionHooks::current();
    hooks.showMessagePopup(hooks.getText("disconnected_other_client_title"),
                           hooks.getText("disconnected_other_client_message"),
                           hooks.getText("disconnected_other_client_button"),
                           [] { resetGame(true); });
}

void LoginManager::signUp(const std::string& aUsername, const std::string& aEmail,
                          const std::string& aPassword) {
    if (isLoggedIn(true)) {
        AccountRequests::current().signUp(aUsername, aEmail, aPassword);
        return;
    }
    _signUpData = SignUpData{aUsername, aPassword, aEmail};
    doGuestLogin(false);
}

void LoginManager::verifyEmail(const std::string& email, const std::string& password,
                               const std::string& code) {
    AccountRequests::current().verifyEmail(email, password, code);
}
void LoginManager::doResendCode(const std::string& email) {
    AccountRequests::current().requestEmailCode(email);
}
void LoginManager::requestPasswordReset(const std::string& email) {
    AccountRequests::current().requestPasswordReset(email);
}
void LoginManager::resetPassword(const std::string& email, const std::string& password,
                                 const std::string& code) {
    AccountRequests::current().resetPassword(email, password, code);
}

void LoginManager::signOut() {
    unlinkUIDFromGuest();
    clearAccountDataFromGamePrefs();
    LoginData::setToken("");
    LoginService::logout();
    setSignedOut("logout", false);
    status = LoginManagerStatus::NOT_LOGGED_IN;
    resetGame(false);
}

void LoginManager::unlinkUIDFromGuest() {
    const std::string provider = LoginHandler::getRegisterProvider();
    const auto user = DataStore::session().GetData<User>();
    if (!provider.empty() && user && !user->isGuest())
        AccountRequests::current().unlinkUID(provider);
}

void LoginManager::unlinkGuest() {
    unlinkUIDFromGuest();
    resetGuestStatus();
}

void LoginManager::resetGuestStatus() {
    LoginData::deleteGuestData();
}

void LoginManager::clearAccountDataFromGamePrefs() {
    LoginData::clearData();
}

void LoginManager::onSignUpSuccess() {
    post(SIGN_UP_SUCCESS);
}
void LoginManager::onSignUpError(const std::string& error, int code) {
    post(SIGN_UP_FAILED, ServiceErrorData(error, code));
}
void LoginManager::onVerifyEmailSuccess() {
    post(VERIFIED_EMAIL);
}
void LoginManager::onVerifyEmailError(const std::string& error, int code) {
    post(EMAIL_VALIDATION_FAILED, ServiceErrorData(error, code));
}
void LoginManager::onResendCodeSuccess() {
    post(RESEND_CODE_SUCCESS);
}
void LoginManager::onResendCodeError(const std::string& error, int code) {
    post(RESEND_CODE_FAILED, ServiceErrorData(error, code));
}
void LoginManager::onRequestPasswordResetSuccess() {
    post(REQUEST_PASSWORD_RESET_SUCCESS);
}
void LoginManager::onRequestPasswordResetError(const std::string& error, int code) {
    post(REQUEST_PASSWORD_RESET_FAILED, ServiceErrorData(error, code));
}
void LoginManager::onResetPasswordSuccess() {
    post(RESET_PASSWORD_SUCCESS);
}
void LoginManager::onResetPasswordError(const std::string& error, int code) {
    post(RESET_PASSWORD_FAILED, ServiceErrorData(error, code));
}
void LoginManager::onRegistrationComplete() {
    post(ACCOUNT_REGISTRATION_COMPLETE);
}

}  // namespace qm
