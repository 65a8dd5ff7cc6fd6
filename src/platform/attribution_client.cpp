/*
 * Turns each call into one call-log entry under the service "attribution". No state is kept, so
 * the calls may come in any order.
 */
#include "platform/attribution_client.h"

#include <nlohmann/json.hpp>

#include "platform/call_log.h"

namespace qm::platform {

void AttributionClient::init(std::string_view developerKey, std::string_view appId) {
    // Only whether the key is empty goes into the entry, so its text never reaches the log.
    CallLog::record("attribution", "init", {{"hasKey", !developerKey.empty()}, {"appId", appId}});
}

void AttributionClient::start() {
    CallLog::record("attribution", "start", nlohmann::ordered_json::object());
}

void AttributionClient::setCustomerUserId(std::string_view userId) {
    CallLog::record("attribution", "setCustomerUserId", {{"userId", userId}});
}

}  // namespace qm::platform
