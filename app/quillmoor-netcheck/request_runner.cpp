/*
 * Runs the operations of a JSON file one after another over a logged-in session and prints how
 * each one ended. runRequests reads the list, installs the content if a directory was given and
 * logs in; RequestRun then looks up each entry's "op" in a table built once and calls it with a
 * fresh RequestOutcome. Callbacks and notifications fill that outcome while the loop steps the
 * engine, until a line is there, an error popup has played out or the time is up. The session, the
 * notification bus and the popups are global, so observers must be removed before the next
 * operation starts.
 */
#include "request_runner.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/engine.h"
#include "platform/command_line.h"
#include "net/game_session.h"
#include "net/headless_net_popups.h"
#include "net/message_handler.h"
#include "net/session_hooks.h"
#include "market/market_services.h"
#include "progression/progression_services.h"
#include "sim_setup.h"
#include "platform/input_file.h"
#include "platform/json_reader.h"

namespace qm {

bool parseRequestRunArguments(int argc, const char* const* argv, RequestRunOptions& options,
                              std::string& error, std::string* help) {
    CLI::App app("Sends the operations of a file through the network services, one at a time.",
                 "quillmoor-netcheck requests");
    addNetCheckOptions(app, options.session);
    app.footer("usage: quillmoor-netcheck requests --url URL --data DIR FILE [--press LABEL]... "
               "[--events NAME,...]");
    app.add_option("FILE", options.file, "the operations, one JSON object a line");
    addEventsOption(app, options.events);
    if (!parseNetCheckApp(app, argc, argv, 2, options.session, error, help))
        return false;
    // A help request succeeds without a FILE, so the caller has to look at help before it uses the
    // options.
    if (help && !help->empty())
        return true;
    if (options.file.empty()) {
        error = "missing the operations FILE";
        return false;
    }
    return true;
}

// The first line wins. If a success is followed by a late error, the success stays; an empty line
// counts as no report.
void RequestOutcome::report(std::string line) {
    if (line_.empty())
        line_ = std::move(line);
}

// The callbacks capture this without owning it, so they must be off the bus before the outcome is
// destroyed. unwatch() sees to that.
void RequestOutcome::watch(std::string_view successEvent, std::string_view failureEvent) {
    auto* bus = NotificationManager::Instance();
    if (!bus)
        return;
    NotificationCallback onSuccess([this] { success(); });
    NotificationCallback onFailure([this](const std::any& argument) {
        // The pointer form of any_cast gives null for another type instead of throwing, so an
        // event with unexpected data still ends the operation.
        const auto* failure = std::any_cast<ServiceErrorData>(&argument);
        if (failure)
            error(failure->code, failure->error);
        else
            report("error ? (no error data)");
    });
    bus->addObserver(successEvent, onSuccess);
    // The callback is kept with its name because removeObserver needs both to find the
    // registration.
    observers_.emplace_back(std::string(successEvent), onSuccess);
    if (failureEvent.empty())
        return;
    bus->addObserver(failureEvent, onFailure);
    observers_.emplace_back(std::string(failureEvent), onFailure);
}

// Clearing the list makes a second call harmless, which matters because runOne calls this and the
// destructor does so again.
void RequestOutcome::unwatch() {
    if (auto* bus = NotificationManager::Instance())
        for (const auto& [name, callback] : observers_)
            bus->removeObserver(name, callback);
    observers_.clear();
}

RequestOutcome::~RequestOutcome() {
    unwatch();
}

// A null value counts as missing. The result refers into the entry, so it must not outlive it.
const nlohmann::json& RequestArguments::at(std::string_view key) const {
    const auto it = entry_.find(key);
    if (it == entry_.end() || it->is_null())
        throw std::invalid_argument("missing \"" + std::string(key) + "\"");
    return *it;
}

// Only a missing or null value gives nullopt; a number, for instance, still throws in text().
std::optional<std::string> RequestArguments::optionalText(std::string_view key) const {
    const auto it = entry_.find(key);
    if (it == entry_.end() || it->is_null())
        return std::nullopt;
    return text(key);
}

std::string RequestArguments::text(std::string_view key) const {
    const auto& value = at(key);
    if (!value.is_string())
        throw std::invalid_argument("\"" + std::string(key) + "\" is not a text");
    return value.get<std::string>();
}

std::vector<std::string> RequestArguments::texts(std::string_view key) const {
    const auto& value = at(key);
    std::vector<std::string> out;
    if (value.is_array())
        for (const auto& item : value)
            if (item.is_string())
                out.push_back(item.get<std::string>());
    // Elements that are not texts were skipped above, so the sizes reveal them: ["a", 3] yields
    // one of two and is refused, while [] passes.
    if (!value.is_array() || out.size() != value.size())
        throw std::invalid_argument("\"" + std::string(key) + "\" is not a list of texts");
    return out;
}

// A missing key means false, but unlike in at() a null is not treated as missing and throws.
bool RequestArguments::flag(std::string_view key) const {
    const auto it = entry_.find(key);
    if (it == entry_.end())
        return false;
    if (!it->is_boolean())
        throw std::invalid_argument("\"" + std::string(key) + "\" is not true or false");
    return it->get<bool>();
}

// Adding a name again replaces the earlier operation, so in all() a later family would win over an
// earlier one.
void RequestOperations::add(std::string name, RequestOperation operation) {
    operations_.insert_or_assign(std::move(name), std::move(operation));
}

const RequestOperation* RequestOperations::find(std::string_view name) const {
    const auto it = operations_.find(name);
    return it == operations_.end() ? nullptr : &it->second;
}

std::vector<std::string> RequestOperations::names() const {
    std::vector<std::string> out;
    for (const auto& [name, operation] : operations_)
        out.push_back(name);
    return out;
}

// The table is built on the first call and never changed afterwards, so the pointers find()
// returns stay valid for the rest of the run.
const RequestOperations& RequestOperations::all() {
    static const RequestOperations table = [] {
        RequestOperations operations;
        addAccountOperations(operations);
        addMetaGameOperations(operations);
        addSocialOperations(operations);
        addProgressionOperations(operations);
        addMarketOperations(operations);
        return operations;
    }();
    return table;
}

WSConnector* SessionPump::connector() {
    return GameSession::Exists() ? GameSession::Instance()->ws() : nullptr;
}

// Without a session or socket this answers true, so loops that wait for an empty queue end instead
// of hanging.
bool SessionPump::nothingQueued() {
    auto* ws = connector();
    return !ws || ws->queued().empty();
}

bool SessionPump::nothingWaiting() {
    auto* ws = connector();
    return !ws || ws->waiting().empty();
}

// The frame runs first, so popups it opens can be pressed in the same step. The short sleep keeps
// the waiting loops from spinning.
void SessionPump::step(engine::Engine& engine, HeadlessNetPopups* popups) {
    engine.frame();
    if (popups)
        popups->pressQueued();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Waits at most five seconds for the queue to empty, then runs twenty more frames in any case. No
// popups are passed, so nothing is pressed here.
void SessionPump::settle(engine::Engine& engine) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!nothingQueued() && std::chrono::steady_clock::now() < end)
        step(engine, nullptr);
    for (int i = 0; i < 20; ++i)
        step(engine, nullptr);
}

std::optional<nlohmann::json> readJsonList(const std::string& file, std::ostream& err,
                                           std::string_view what) {
    std::string text;
    try {
        text = platform::readInputFile(file);
    } catch (const platform::InputFileError& e) {
        err << e.what() << "\n";
        return std::nullopt;
    }
    auto list = platform::readJsonOrDiscarded(text);
    // Text that could not be parsed is not an array either, so it gets this same message.
    if (!list.is_array()) {
        err << file << " is not a JSON list of " << what << "\n";
        return std::nullopt;
    }
    return list;
}

namespace {

// Holds references to the options, the list and the stream, so these must outlive the run.
class RequestRun {
  public:
    RequestRun(const RequestRunOptions& options, const nlohmann::json& list, std::ostream& out)
        : options_(options), list_(list), out_(out) {}

    int run(engine::Engine& engine) {
        auto* bus = NotificationManager::Instance();
        // The callbacks are kept so that the same ones can be removed from the bus after the last
        // operation.
        std::vector<std::pair<std::string, NotificationCallback>> printers;
        for (const auto& name : options_.events) {
            NotificationCallback print([this, name] { out_ << "event: " << name << std::endl; });
            if (bus)
                bus->addObserver(name, print);
            printers.emplace_back(name, print);
        }
        for (const auto& entry : list_)
            runOne(engine, entry);
        // The last frames leave before the session closes.
        settle(engine);
        if (bus)
            for (const auto& [name, print] : printers)
                bus->removeObserver(name, print);
        // The result is 0 even if operations failed; their outcomes appear only in the printed
        // lines.
        return 0;
    }

  private:
    void runOne(engine::Engine& engine, const nlohmann::json& entry) {
        // An entry that is no object, or has no text as its "op", becomes "?" and is printed as
        // unknown, and the run goes on.
        const auto op = entry.is_object() && entry.contains("op") && entry["op"].is_string()
                            ? entry["op"].get<std::string>()
                            : std::string("?");
        const RequestOperation* operation = RequestOperations::all().find(op);
        if (!operation) {
            out_ << op << ": unknown operation" << std::endl;
            return;
        }
        auto* popups = dynamic_cast<HeadlessNetPopups*>(&NetPopups::current());
        // Remembers how many popup lines exist, so an error shown by an earlier operation does not
        // end this one.
        const std::size_t linesBefore = popups ? popups->lines().size() : 0;
        auto outcome = std::make_shared<RequestOutcome>();
        try {
            (*operation)(RequestArguments(entry), outcome);
        } catch (const std::exception& e) {
            // This also catches exceptions the service throws during the call, not only those of
            // the argument readers.
            out_ << op << ": bad arguments: " << e.what() << std::endl;
            outcome->unwatch();
            return;
        }
        // The limit is a count of seconds that may have a fraction, so it needs a cast to the
        // clock's ticks. The time starts after the operation's function has returned.
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(options_.operationSeconds));
        for (;;) {
            printAnalytics();
            // A line of exactly "sent" waits until the queue is empty; other lines are printed at
            // once.
            if (outcome->ended() && (outcome->line() != "sent" || nothingQueued())) {
                out_ << op << ": " << outcome->line() << std::endl;
                break;
            }
            // Ends an operation whose refusal went to a popup instead of a callback. Pending
            // presses, queued messages or awaited answers could still bring an outcome, so they
            // keep the loop going. No outcome line is printed in this case.
            if (popups && !outcome->ended() && errorShownSince(*popups, linesBefore) &&
                !popups->hasQueuedPresses() && nothingQueued() && nothingWaiting())
                break;
            // Checked after the outcome, so a line that arrived in the last step is still printed.
            if (std::chrono::steady_clock::now() > deadline) {
                out_ << op << ": no outcome" << std::endl;
                break;
            }
            step(engine, popups);
        }
        // A service's callback may keep the outcome alive after this point. Without this call its
        // observers could go on listening during later operations.
        outcome->unwatch();
    }

    // The analytics events the recording default took since the last call.
    void printAnalytics() {
        const auto& entries = AnalyticsLog::entries();
        for (; analyticsPrinted_ < entries.size(); ++analyticsPrinted_)
            out_ << "analytics " << entries[analyticsPrinted_].name << " "
                 << entries[analyticsPrinted_].parameters << std::endl;
    }

    static bool errorShownSince(const HeadlessNetPopups& popups, std::size_t from) {
        const auto& lines = popups.lines();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].starts_with("popup error"))
                return true;
        return false;
    }
    static bool nothingQueued() { return SessionPump::nothingQueued(); }
    static bool nothingWaiting() { return SessionPump::nothingWaiting(); }
    static void step(engine::Engine& engine, HeadlessNetPopups* popups) {
        SessionPump::step(engine, popups);
    }
    static void settle(engine::Engine& engine) { SessionPump::settle(engine); }

    const RequestRunOptions& options_;
    const nlohmann::json& list_;
    std::ostream& out_;
    // Starts at the log's present size, so events recorded before this object was built are not
    // printed.
    std::size_t analyticsPrinted_ = AnalyticsLog::entries().size();
};

}  // namespace

int runRequests(const RequestRunOptions& options, std::ostream& out, std::ostream& err) {
    const auto list = readJsonList(options.file, err, "operations");
    if (!list)
        return 1;
    // The managers read the content's quest definitions and glory paths; the status the login
    // brings reaches them through the user services they install.
    struct Progression {
        // With no content path nothing is installed, and the flag makes the destructor skip the
        // removal as well.
        explicit Progression(const std::string& content) : installed(!content.empty()) {
            if (!installed)
                return;
            sim::installContent(content);
            MarketServices::install();
            installProgression();
        }
        ~Progression() {
            if (!installed)
                return;
            // Undone in the reverse order of the constructor, so the progression goes before the
            // content that its managers read.
            uninstallProgression();
            MarketServices::uninstall();
            sim::uninstallContent();
        }
        bool installed;
    };
    // Declared outside the try block so that the installation lasts through the whole session and
    // is undone when the function returns.
    std::optional<Progression> progression;
    try {
        progression.emplace(options.content);
    } catch (const std::exception& e) {
        err << "cannot read the content " << options.content << ": " << e.what() << "\n";
        return 1;
    }
    return runLoggedIn(
        options.session, err,
        [&](engine::Engine& engine) { return RequestRun(options, *list, out).run(engine); },
        &out);
}

}  // namespace qm
