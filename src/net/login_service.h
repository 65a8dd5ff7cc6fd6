#pragma once
// The wire side of logging in: the "login" request with a token, a guest identity or an e-mail
// and password, its reply "loginResult", the pushed "userLoginResult" that completes a login,
// and "logout". Every outcome goes to the three handlers the login manager installs.
//
// The token login frame reads
//   {"message":"login", "id":N, "clientVersion":"...", "platform":"ANDROID", "utcOffset":3600,
//    "language":"English", "guestProvider":"android", "secret":"..."}
// with "reconnect":true (in a server game) or "reconnectLocal":true (in a local battle) before
// the credentials. The outgoing-frame log cuts the frame at "secret" or "password".
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "net/json_builder.h"
#include "net/message_handler.h"

namespace qm {

class NodeConnector;
class LoginHandler;

// The user of the authenticated connection, from "loginResult".
class WSUser {
  public:
    WSUser() = default;
    explicit WSUser(const nlohmann::json& frame);

    std::string name;
    std::string token;
    std::string playerId;

    // "name(playerId)"; never the token.
    std::string ToString() const;
};

class LoginService : public WebsocketServiceBase {
  public:
    static inline std::function<void(const WSUser&)> loginSuccessHandler;
    static inline std::function<void(int code, const std::string& result)> loginErrorHandler;
    static inline std::function<void()> userLoginHandler;

    // The standing handler of "userLoginResult".
    static void init(NodeConnector& connector);

    static void loginToken(const std::string& token);
    static void loginUID(const std::string& provider, const std::string& uid);
    static void loginEmail(const std::string& email, const std::string& password);
    static void logout();

    // The frame up to the credentials, which `prepare` adds.
    static JsonBuilder loginFrame(const std::function<void(JsonBuilder&)>& prepare);

    static void onLoginResponse(const nlohmann::json& frame, const std::string& text);
    // Always handled here: no failed login reaches the error popups.
    static bool onLoginError(const std::string& error, int code);
    static void onUserLoginResponse(const nlohmann::json& frame, const std::string& text);

  private:
    static void doLogin(const std::function<void(JsonBuilder&)>& prepare);
    static void fail(int code, const std::string& result);
};

}  // namespace qm
