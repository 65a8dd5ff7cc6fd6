#pragma once
// The keep-alive: every "ping" the server pushes is answered at once with a frame holding only
// "message":"pingResult" (GUEST, no id, no handler), whatever its "result". Neither frame is
// logged. With answerPings cleared nothing is answered, but each ping still counts as activity
// for the connector's inactivity close.
#include "net/node_connector.h"

namespace qm {

class PingService {
  public:
    static inline bool answerPings = true;

    // Registers the push handler for "ping" (errors disabled: every ping is a success).
    static void init(NodeConnector& ws);
    static void onPingReceived(const nlohmann::json& json, const std::string& message);
    static void sendPingResult();
};

}  // namespace qm
