#pragma once
// Replays status pushes against the content in force (JsonTools' entry source) and reports what
// they did: for each push the bus events and the manager calls in order, then the user records
// left in the session. A push is a JSON text: {"fullStatus": BODY}, {"status": BODY}, or a bare
// BODY, which counts as a full status. Token, password and secret values are masked.
#include <string>
#include <utility>
#include <vector>

namespace qm {

struct StatusReplayResult {
    std::string report;
    bool allApplied = true;  // false when some push did not read
};

// pushes: (name, text) in the order to apply them. Starts from an empty session and default
// managers; the item catalogue is built from the content.
StatusReplayResult replayStatusPushes(
    const std::vector<std::pair<std::string, std::string>>& pushes);

}  // namespace qm
