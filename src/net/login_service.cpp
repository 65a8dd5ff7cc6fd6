#include "net/login_service.h"

#include <limits>

#include "core/services/logger.h"
#include "core/services/secret_masker.h"
#include "net/login_handler.h"
#include "net/login_manager.h"
#include "net/node_connector.h"
#include "net/session_hooks.h"
#include "net/ws_controller.h"

namespace qm {

namespace {
constexpr std::string_view kPrefix = "LoginService";

int narrow(std::int64_t v) {
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

std::string guestProvider() {
    if (auto* manager = LoginManager::Instance(); manager && manager->handler)
        return manager->handler->getGuestProvider();
    return AndroidLoginHandler().getGuestProvider();
}
}  // namespace

WSUser::WSUser(const nlohmann::json& frame) {
    name = jsonText(frame, "name").value_or("");
    token = jsonText(frame, "token").value_or("");
    playerId = jsonText(frame, "playerId").value_or("");
}

std::string WSUser::ToString() const {
    return name + "(" + playerId + ")";
}

void LoginService::init(NodeConnector& connector) {
    auto handler = std::make_shared<MessageHandler>(&LoginService::onUserLoginResponse, true);
    connector.setCallbackForMessage("userLoginResult", std::move(handler));
}

JsonBuilder LoginService::loginFrame(const std::function<void(JsonBuilder&)>& prepare) {
    const auto& hooks = SessionHooks::current();
    JsonBuilder builder("login");
    builder.addStringField("clientVersion", hooks.clientVersion());
    builder.addStringField("platform", hooks.platform());
    builder.addField("utcOffset", static_cast<long long>(hooks.utcOffsetSeconds()));
    builder.addStringField("language", hooks.language());
    builder.addStringField("guestProvider", guestProvider());
    const WSController* controller = WSController::Instance();
    if (controller && controller->isInGame())
        builder.addField("reconnect", true);
    else if (hooks.isInLocalGame())
        builder.addField("reconnectLocal", true);
    if (prepare)
        prepare(builder);
    return builder;
}

void LoginService::doLogin(const std::function<void(JsonBuilder&)>& prepare) {
    JsonBuilder builder = loginFrame(prepare);
    WSController* controller = WSController::Instance();
    if (!controller) {
        Logger::error(kPrefix, "No request controller: the login is not sent");
        fail(WSErrorCode::InternalError, "No connection");
        return;
    }
    controller->sendMessage(builder, &LoginService::onLoginResponse, &LoginService::onLoginError,
                            WSMessageLevel::GUEST);
}

void LoginService::loginToken(const std::string& token) {
    doLogin([&](JsonBuilder& b) { b.addStringField("secret", token); });
}

void LoginService::loginUID(const std::string& provider, const std::string& uid) {
    doLogin([&](JsonBuilder& b) {
        b.addStringField("provider", provider);
        b.addStringField("uid", uid);
    });
}

void LoginService::loginEmail(const std::string& email, const std::string& password) {
    doLogin([&](JsonBuilder& b) {
        b.addStringField("mail", email);
        b.addStringField("password", password);
    });
}

void LoginService::logout() {
    if (WSController* controller = WSController::Instance())
        controller->sendMessage("logout", WSMessageLevel::GUEST, false);
}

void LoginService::fail(int code, const std::string& result) {
    if (loginErrorHandler)
        loginErrorHandler(code, result);
}

void LoginService::onLoginResponse(const nlohmann::json& frame, const std::string&) {
    const int code = narrow(jsonInt(frame, "resultCode", 0));
    if (code != 0) {
        fail(code, jsonText(frame, "result").value_or(""));
        return;
    }
    if (loginSuccessHandler)
        loginSuccessHandler(WSUser(frame));
}

bool LoginService::onLoginError(const std::string& error, int code) {
    // A time-out's text quotes the request, credentials included.
    fail(code, maskSecrets(error));
    return false;
}

void LoginService::onUserLoginResponse(const nlohmann::json& frame, const std::string&) {
    const auto result = jsonText(frame, "result");
    if (result && *result == "OK") {
        if (userLoginHandler)
            userLoginHandler();
        return;
    }
    fail(narrow(jsonInt(frame, "resultCode", 0)), result.value_or(""));
}

}  // namespace qm
