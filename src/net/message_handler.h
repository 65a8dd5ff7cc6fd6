#pragma once
// Reply handlers: a success callback and an optional error callback for one request name or
// pushed message, and the chain every failure follows (the request's own error callback first,
// which decides whether the global error sink also runs). A reply succeeds only when its
// "result" is exactly "OK".
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "net/game_errors.h"
#include "net/ws_message.h"

namespace qm {

// (parsed reply, the reply's JSON text without body).
using ServiceSuccessCallback =
    std::function<void(const nlohmann::json& reply, const std::string& text)>;
// (error text, code) -> whether the global error handling must also run.
using ServiceErrorCallback = std::function<bool(const std::string& error, int code)>;
// (global code, a text this layer leaves empty, error text, the failed request or none).
using GlobalErrorCallback = std::function<void(GameErrors::ErrorCodes, const std::string&,
                                               const std::string&, const WSMessagePtr&)>;

// Base of every request service; request services are used through static operations.
class WebsocketServiceBase {
  public:
    // Tells a caller that its request succeeded; the text is absent in practice.
    using ServiceSuccessCallback = std::function<void(const std::optional<std::string>& response)>;
};

// The argument of error events such as "LOGIN_FAILED".
struct ServiceErrorData {
    ServiceErrorData() = default;
    ServiceErrorData(std::string e, int c) : error(std::move(e)), code(c) {}
    std::string error;
    int code = 0;
};

// Callbacks of one backend operation ("claim").
class BackendMessageHandler {
  public:
    BackendMessageHandler() = default;
    BackendMessageHandler(std::string msg, std::function<void()> success,
                          std::function<void(const std::string&)> error)
        : message(std::move(msg)),
          successCallback(std::move(success)),
          errorCallback(std::move(error)) {}
    void onSuccess() const;
    void onError(const std::string& error) const;

    std::string message;
    std::function<void()> successCallback;
    std::function<void(const std::string&)> errorCallback;
};

// The result codes the server sends in "resultCode".
struct WSErrorCode {
    static constexpr int NoError = 0;
    static constexpr int InternalError = 1;
    static constexpr int TypeMismatch = 2;
    static constexpr int UnknownMessage = 3;
    static constexpr int MissingField = 4;
    static constexpr int InvalidField = 5;
    static constexpr int PlayerNotOnline = 6;
    static constexpr int UnknownSecret = 7;
    static constexpr int EmailNotVerified = 8;
    static constexpr int EmailDoesntExist = 9;
    static constexpr int InvalidVerificationCode = 10;
    static constexpr int PlayerNotFound = 11;
    static constexpr int AuthorizationFailed = 12;
    static constexpr int AlreadyLoggedIn = 13;
    static constexpr int UsernameAlreadyExists = 14;
    static constexpr int EmailAlreadyExists = 15;
    static constexpr int SecretExpired = 16;
    static constexpr int PlayerNotInAGame = 17;
    static constexpr int AlreadyInAGame = 19;
    static constexpr int PlayerInAGame = 23;
    static constexpr int ClientTooOld = 24;
    static constexpr int ReconnectFailed = 25;
    static constexpr int ConversationNotFound = 26;
    static constexpr int AccountDisabled = 28;
    static constexpr int AccountIsDeleted = 30;
    static constexpr int InvalidChallengeRequest = 31;
    static constexpr int ChallengeNotFound = 32;
    static constexpr int PlayerNotInTheChallenge = 33;
    static constexpr int PlayerInAChallenge = 34;
    static constexpr int ServerShuttingDown = 38;
    static constexpr int InvalidLeaderboard = 41;
    static constexpr int InsufficientPermissions = 100;
    static constexpr int MalformedMessage = 101;
    static constexpr int UnknownError = 103;
    static constexpr int NoGameServersConnected = 104;
    static constexpr int BackendNotConnected = 105;
    // The client's own reply time-out; never sent by the server.
    static constexpr int ResponseTimeout = 10000;
};

// Reads a member as text: a string as it is, any other present value as its JSON text.
std::optional<std::string> jsonText(const nlohmann::json& object, std::string_view key);
// Reads a member as a whole number; `fallback` when it is missing or not a number.
std::int64_t jsonInt(const nlohmann::json& object, std::string_view key, std::int64_t fallback);

class MessageHandler {
  public:
    MessageHandler() = default;
    MessageHandler(ServiceSuccessCallback cb, ServiceErrorCallback cbError)
        : callbackError(std::move(cbError)), callback(std::move(cb)) {}
    MessageHandler(std::string name, ServiceSuccessCallback cb, ServiceErrorCallback cbError)
        : wsMessage(std::move(name)), callbackError(std::move(cbError)), callback(std::move(cb)) {}
    // Push handlers that must see every frame, "result" or not.
    MessageHandler(ServiceSuccessCallback cb, bool disableErrors)
        : callback(std::move(cb)), _disableErrors(disableErrors) {}
    explicit MessageHandler(ServiceSuccessCallback cb) : callback(std::move(cb)) {}
    MessageHandler(std::string name, ServiceSuccessCallback cb, bool resendOnDisconnect)
        : saveToResendOnDisconnect(resendOnDisconnect),
          wsMessage(std::move(name)),
          callback(std::move(cb)) {}

    void onSuccess(const nlohmann::json& json, const std::string& message) const;
    void onError(const nlohmann::json& json, const std::string& message,
                 const WSMessagePtr& request) const;
    void onTimeout(const WSMessagePtr& request, const WSMessage& timedOut) const;
    void handleError(const std::string& error, int code, GameErrors::ErrorCodes errorCode,
                     const WSMessagePtr& request) const;

    // The global error sink: every added callback runs, in the order of adding.
    using GlobalErrorToken = std::uint64_t;
    static GlobalErrorToken addGlobalErrorCallback(GlobalErrorCallback callback);
    static void removeGlobalErrorCallback(GlobalErrorToken token);
    static bool hasGlobalErrorCallback();

    bool saveToResendOnDisconnect = false;
    std::optional<std::string> wsMessage;
    ServiceErrorCallback callbackError;
    ServiceSuccessCallback callback;
    bool _disableErrors = false;
};

using MessageHandlerPtr = std::shared_ptr<MessageHandler>;

}  // namespace qm
