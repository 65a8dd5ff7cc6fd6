#pragma once
// The network check's request mode: logs in, then runs the operations of a JSON file in order,
//   [{"op": "CraftService.sendCraftCardMessage", "cardId": "a1"}, ...]
// each with its arguments by the names the services take (records as the server writes them),
// each until it ends, and prints one line per operation:
//   OP: success                 its completion callback (or the login manager's success event)
//   OP: error CODE TEXT         the caller's error callback (or the login manager's failure event)
//   OP: sent                    no reply expected; the frame has left
//   OP: no outcome              nothing within 35 s
//   OP: bad arguments: WHY      an argument is missing or cannot be read; nothing was sent
//   OP: unknown operation
// A failure left to the error handling prints its popup lines instead (popup error {...},
// press LABEL ...); the operation ends once the popup is up with no press left for it, or its
// press left nothing waiting. `--events NAME,...` prints "event: NAME" for each post of those
// bus events; each analytics event the recording default takes prints as
// "analytics NAME {arguments}". The exit code is 1 when the file cannot be read or the login fails.
//
// Operations are registered by name in a table; each family of services adds its own
// (request_operations.cpp), so further services add a function and one call.
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/services/notification_manager.h"
#include "net_check.h"

namespace qm {

struct RequestRunOptions {
    NetCheckOptions session;
    std::string file;
    std::vector<std::string> events;
    double operationSeconds = 35;
    // The content the progression managers read (quest definitions, glory paths); none: empty.
    std::string content;
};

// "requests --url URL --data DIR FILE [--press LABEL]... [--events NAME,...]" and the network
// check's other options; argv[1] is "requests". False with a message in `error`; true with
// `help` (when given) set to the usage for --help.
bool parseRequestRunArguments(int argc, const char* const* argv, RequestRunOptions& options,
                              std::string& error, std::string* help = nullptr);

int runRequests(const RequestRunOptions& options, std::ostream& out, std::ostream& err);

// What one running operation reports; the first report wins, later ones are dropped.
class RequestOutcome {
  public:
    void success() { report("success"); }
    void error(int code, const std::string& text) {
        report("error " + std::to_string(code) + " " + text);
    }
    void sent() { report("sent"); }
    void report(std::string line);
    // Ends the operation when `successEvent` or `failureEvent` (whose argument is the
    // ServiceErrorData of the failure) is posted on the bus.
    void watch(std::string_view successEvent, std::string_view failureEvent);

    // Stops watching the bus (the destructor does as well).
    void unwatch();

    bool ended() const { return !line_.empty(); }
    const std::string& line() const { return line_; }
    ~RequestOutcome();

  private:
    std::string line_;
    std::vector<std::pair<std::string, NotificationCallback>> observers_;
};

// The arguments of one operation; a missing or unreadable one throws std::invalid_argument.
class RequestArguments {
  public:
    explicit RequestArguments(const nlohmann::json& entry) : entry_(entry) {}
    std::string text(std::string_view key) const;
    // None when the key is missing or null.
    std::optional<std::string> optionalText(std::string_view key) const;
    std::vector<std::string> texts(std::string_view key) const;
    bool flag(std::string_view key) const;
    // The argument as it stands (records are read from it).
    const nlohmann::json& at(std::string_view key) const;

  private:
    const nlohmann::json& entry_;
};

// Each callback the operation hands out holds the outcome, so a late reply finds it alive.
using RequestOperation =
    std::function<void(const RequestArguments& arguments, std::shared_ptr<RequestOutcome> outcome)>;

class RequestOperations {
  public:
    void add(std::string name, RequestOperation operation);
    const RequestOperation* find(std::string_view name) const;
    std::vector<std::string> names() const;

    // Every family's operations.
    static const RequestOperations& all();

  private:
    std::map<std::string, RequestOperation, std::less<>> operations_;
};

// How the runners drive the signed-in session: one frame at a time (with the queued popup
// presses), until the request queue is empty.
class WSConnector;
class HeadlessNetPopups;
struct SessionPump {
    static WSConnector* connector();
    static bool nothingQueued();
    static bool nothingWaiting();
    static void step(engine::Engine& engine, HeadlessNetPopups* popups);
    // Until the last frames have left (5 s at most), then 20 frames more.
    static void settle(engine::Engine& engine);
};

// The JSON list of FILE; none, with the reason on `err`, when it cannot be read or is no list
// (`what` names its entries).
std::optional<nlohmann::json> readJsonList(const std::string& file, std::ostream& err,
                                           std::string_view what);

// The families (request_operations.cpp).
void addAccountOperations(RequestOperations& operations);
void addMetaGameOperations(RequestOperations& operations);
// Friends, chat, recruit data and purchases, and "session.dump" of a session record.
void addSocialOperations(RequestOperations& operations);
// The progression managers: claims, the login-reward check, reroll, refresh and collection, on
// the content of `RequestRunOptions::content` (progression_operations.cpp).
void addProgressionOperations(RequestOperations& operations);
// The market managers: an offer's purchase, seen marks, the favourite cosmetic and the badge, on
// the same content (market_operations.cpp).
void addMarketOperations(RequestOperations& operations);

}  // namespace qm
