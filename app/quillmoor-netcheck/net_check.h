#pragma once
// Starts the session headless against a game server, logs in (as a guest when the data folder
// holds no token, with the token otherwise), waits for "LOGIN_SUCCESS" and reports the user
// that the full status filed: its id, nickname and resources. Every headless popup decision is
// printed among the lines (see net/headless_net_popups.h), and "event: NAME" for the version
// check's events; `--press LABEL` presses that button when it shows.
#include <iosfwd>
#include <string>
#include <vector>

namespace qm {

struct NetCheckOptions {
    std::string url;      // ws://HOST:PORT/PATH
    std::string dataDir;  // the data folder (preferences)
    double timeoutSeconds = 20.0;
    // Button labels to press, in order, each when it shows.
    std::vector<std::string> presses;
    // Leaves the server's pings unanswered.
    bool noPong = false;
    // Further settings: the server environment (--server=NAME ...), the network stand-in
    // (--network=none|carrier|local) and the maintenance address (--maintenance-path=T).
    std::vector<std::string> settings;
};

// Parses "--url URL --data DIR [--press LABEL]... [--no-pong] [settings...]"; false (with a
// message in `error`) when the address or the folder is missing.
bool parseNetCheckArguments(int argc, const char* const* argv, NetCheckOptions& options,
                            std::string& error);

// 0 after a successful login (once no request waits for its reply); 1 after a failed one (its
// code and text on `err`), when nothing arrives in time, when the connection cannot be made, or
// when the maintenance check reports On; 3 when a popup's action quit.
int runNetCheck(const NetCheckOptions& options, std::ostream& out, std::ostream& err);

}  // namespace qm
