#pragma once
// Starts the session headless against a game server, logs in (as a guest when the data folder
// holds no token, with the token otherwise), waits for "LOGIN_SUCCESS" and reports the user
// that the full status filed: its id, nickname and resources. Every headless popup decision is
// printed among the lines (see net/headless_net_popups.h), and "event: NAME" for the version
// check's events; `--press LABEL` presses that button when it shows.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace qm {

namespace engine {
class Engine;
}

struct NetCheckOptions {
    std::string url;      // ws://HOST:PORT/PATH
    std::string dataDir;  // the data folder (preferences)
    double timeoutSeconds = 20.0;
    // Button labels to press, in order, each when it shows.
    std::vector<std::string> presses;
    // Leaves the server's pings unanswered.
    bool noPong = false;
    // Further settings: the server environment (--server=NAME ...), the network stand-in
    // (--network=none|carrier|local) and the maintenance address (--maintenance-path=T, which
    // also asks for a maintenance check before the session starts).
    std::vector<std::string> settings;
};

// Parses "--url URL --data DIR [--press LABEL]... [--no-pong] [--server=NAME]
// [--local-ws-port=N] [--local-http-port=N] [--network=NAME] [--maintenance-path=T]" (the
// settings also as "--server NAME"); false, with the reason in `error`, when an option is
// unknown or --url or --data is missing. `help` is set (and true returned) for --help.
bool parseNetCheckArguments(int argc, const char* const* argv, NetCheckOptions& options,
                            std::string& error, bool* help = nullptr);
// The usage text, for --help and for arguments that cannot be used: the check's options and
// the modes (battle, requests, collection), each of which takes --help of its own.
std::string netCheckUsage();

// For the modes' parsers: adds the session's options above to `app`.
void addNetCheckOptions(CLI::App& app, NetCheckOptions& options);
// "--events NAME,...", repeatable: the bus events printed as "event: NAME" when posted.
void addEventsOption(CLI::App& app, std::vector<std::string>& events);
// Parses argv from index `first` into `app` (CLI11, the numbers checked); false with the reason
// in `error` when the arguments cannot be used or --url or --data is missing, true with `help`
// set to the usage for --help.
bool parseNetCheckApp(CLI::App& app, int argc, const char* const* argv, int first,
                      const NetCheckOptions& session, std::string& error, std::string* help);

// The names of a comma-separated list ("A,B,,C" gives A, B, C).
std::vector<std::string> splitNames(const std::string& list);

// A popup's action quit the application.
inline constexpr int NET_CHECK_QUIT = 3;

// Starts the session on the data folder (after the maintenance check, when asked for), logs in
// and, once no request waits for its reply, runs `afterLogin` on the session's engine; its
// answer is the exit code. Popup decisions are written to `decisions` (the log when null). 1
// when the login fails (its code and text on `err`), nothing arrives in time, the connection
// cannot be made or maintenance is on; NET_CHECK_QUIT when a popup's action quit.
using AfterLogin = std::function<int(engine::Engine&)>;
int runLoggedIn(const NetCheckOptions& options, std::ostream& err, const AfterLogin& afterLogin,
                std::ostream* decisions = nullptr);

// 0 after a successful login; otherwise as runLoggedIn, and 1 at once when the URL is not a
// websocket address (one line naming it).
int runNetCheck(const NetCheckOptions& options, std::ostream& out, std::ostream& err);

}  // namespace qm
