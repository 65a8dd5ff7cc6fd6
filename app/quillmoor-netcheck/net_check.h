#pragma once
// Starts the session headless against a game server, logs in (as a guest when the data folder
// holds no token, with the token otherwise), waits for "LOGIN_SUCCESS" and reports the user
// that the full status filed: its id, nickname and resources.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace qm {

namespace engine {
class Engine;
}

struct NetCheckOptions {
    std::string url;      // ws://HOST:PORT/PATH
    std::string dataDir;  // the data folder (preferences)
    double timeoutSeconds = 20.0;
    // Further settings of the server environment (--server=NAME ...).
    std::vector<std::string> settings;
};

// Parses "--url URL --data DIR [--server=NAME] [--local-ws-port=N] [--local-http-port=N]" (the
// server settings also as "--server NAME"); false, with the reason in `error`, when an option is
// unknown or --url or --data is missing. `help` is set (and true returned) for --help.
bool parseNetCheckArguments(int argc, const char* const* argv, NetCheckOptions& options,
                            std::string& error, bool* help = nullptr);
// The usage text, for --help and for arguments that cannot be used.
std::string netCheckUsage();

// Starts the session on the data folder, logs in and runs `afterLogin` on the session's engine;
// its answer is the exit code. 1 when the login fails (its code and text on `err`), nothing
// arrives in time or the connection cannot be made.
using AfterLogin = std::function<int(engine::Engine&)>;
int runLoggedIn(const NetCheckOptions& options, std::ostream& err, const AfterLogin& afterLogin);

// 0 after a successful login; 1 after a failed one (its code and text on `err`), when nothing
// arrives in time, when the connection cannot be made, or at once when the URL is not a
// websocket address (one line naming it).
int runNetCheck(const NetCheckOptions& options, std::ostream& out, std::ostream& err);

}  // namespace qm
