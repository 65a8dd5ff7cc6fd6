/*
 * Shows tests the connector's queue as parsed JSON and hands it frames as if the server had sent
 * them.
 */
#include "net/net_game_fixture.h"

#include <nlohmann/json.hpp>

namespace qm::testing {

std::vector<nlohmann::json> NetGameTest::sent() const {
    std::vector<nlohmann::json> out;
    for (const auto& msg : connector.queued())
        out.push_back(nlohmann::json::parse(msg->message));
    return out;
}

std::vector<nlohmann::json> NetGameTest::sentNamed(const std::string& name) const {
    std::vector<nlohmann::json> out;
    // A frame without "message" reads as an empty name, so it is left out unless that is asked
    // for.
    for (const auto& frame : sent())
        if (frame.value("message", "") == name)
            out.push_back(frame);
    return out;
}

void NetGameTest::receive(const nlohmann::json& frame) { connector.onMessageReceived(frame.dump()); }

}  // namespace qm::testing
