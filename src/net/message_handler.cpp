/*
 * Turns the outcome of a server request into callback calls, and reads reply members so that an
 * unexpected JSON type gives a fallback instead of an exception. A failed reply or a time-out ends
 * in handleError, which asks the request's own error callback first and then runs the sinks of one
 * process-wide list. That list and its token counter have no lock, so adding, removing and
 * reporting errors belong on one thread.
 */
#include "net/message_handler.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/services/format.h"
#include "core/services/logger.h"
#include "core/services/numeric.h"

namespace qm {

namespace {
struct GlobalSink {
    MessageHandler::GlobalErrorToken token;
    GlobalErrorCallback callback;
};
// Built on first use, so a sink can be added during static initialisation whatever order the
// source files start in.
std::vector<GlobalSink>& globalSinks() {
    static std::vector<GlobalSink> sinks;
    return sinks;
}
// Tokens start at 1, so a holder still at 0 removes nothing when it passes its token to
// removeGlobalErrorCallback.
MessageHandler::GlobalErrorToken nextToken = 1;
}  // namespace

void BackendMessageHandler::onSuccess() const {
    if (successCallback)
        successCallback();
}

void BackendMessageHandler::onError(const std::string& error) const {
    if (errorCallback)
        errorCallback(error);
}

std::optional<std::string> jsonText(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    // An explicit null counts as a missing member.
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (it->is_string())
        return it->get<std::string>();
    // Invalid UTF-8 is replaced in the output; the default handler would throw here.
    return it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::int64_t jsonInt(const nlohmann::json& object, std::string_view key, std::int64_t fallback) {
    if (!object.is_object())
        return fallback;
    const auto it = object.find(key);
    if (it == object.end())
        return fallback;
    // Tested first because is_number_integer is true for unsigned values too, and reading one
    // above the signed maximum as int64 would turn it negative.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        return v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? std::numeric_limits<std::int64_t>::max()
                   : static_cast<std::int64_t>(v);
    }
    if (it->is_number_integer())
        return it->get<std::int64_t>();
    if (it->is_number_float())
        return clampToInt<std::int64_t>(it->get<double>());
    return fallback;
}

namespace {
// Saturates instead of wrapping: 4294967297 becomes 2147483647, where a bare cast would give 1.
int narrowCode(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}
}  // namespace

void MessageHandler::onSuccess(const nlohmann::json& json, const std::string& message) const {
    if (callback)
        callback(json, message);
}

void MessageHandler::onError(const nlohmann::json& json, const std::string& message,
                             const WSMessagePtr& request) const {
    // With errors disabled a failing reply goes to the success callback, and neither the error
    // callback nor a sink hears of it.
    if (_disableErrors) {
        onSuccess(json, message);
        return;
    }
    handleError(jsonText(json, "result").value_or(""), narrowCode(jsonInt(json, "resultCode", 0)),
                GameErrors::ErrorCodes::ERR_RETURNED_SERVICE, request);
}

void MessageHandler::onTimeout(const WSMessagePtr& request, const WSMessage& timedOut) const {
    Logger::debug("MessageHandler", "Timeout for message {0}", timedOut.toString());
    handleError(formatText("Timeout waiting for {0} response", timedOut.toString()),
                WSErrorCode::ResponseTimeout, GameErrors::ErrorCodes::ERR_SERVICE_TIMEOUT, request);
}

void MessageHandler::handleError(const std::string& error, int code,
                                 GameErrors::ErrorCodes errorCode,
                                 const WSMessagePtr& request) const {
    // Without an error callback the sinks run; with one, they run only if it returns true.
    if (callbackError && !callbackError(error, code))
        return;
    // A sink added or removed by a sink takes effect from the next error.
    const auto sinks = globalSinks();
    for (const auto& sink : sinks)
        sink.callback(errorCode, std::string(), error, request);
}

MessageHandler::GlobalErrorToken MessageHandler::addGlobalErrorCallback(
    GlobalErrorCallback callback) {
    const auto token = nextToken++;
    globalSinks().push_back({token, std::move(callback)});
    return token;
}

void MessageHandler::removeGlobalErrorCallback(GlobalErrorToken token) {
    std::erase_if(globalSinks(), [&](const GlobalSink& s) { return s.token == token; });
}

bool MessageHandler::hasGlobalErrorCallback() {
    return !globalSinks().empty();
}

}  // namespace qm
