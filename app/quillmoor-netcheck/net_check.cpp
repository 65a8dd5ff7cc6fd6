#include "net_check.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>

#include "core/services/data_store.h"
#include "core/services/is_quiting_app.h"
#include "core/services/notification_manager.h"
#include "core/services/secret_masker.h"
#include "core/user/user_login_status.h"
#include "engine/engine.h"
#include "net/error_manager.h"
#include "net/game_session.h"
#include "net/headless_net_popups.h"
#include "net/hm_config.h"
#include "net/login_manager.h"
#include "net/maintenance_check.h"
#include "net/net_settings.h"
#include "net/ping_service.h"
#include "net/ws_message.h"
#include "platform/command_line.h"
#include "platform/data_folder.h"
#include "platform/preference_store.h"
#include "platform/websocket_client.h"

namespace qm {

namespace {

CLI::App& describe(CLI::App& app, NetCheckOptions& options) {
    addNetCheckOptions(app, options);
    // The modes, listed here; main hands their words to their own parsers.
    for (const auto& [word, about] :
         {std::pair{"battle", "plays battles against the server through the session"},
          std::pair{"requests", "sends the operations of a file through the network services"},
          std::pair{"collection", "plays the collection's operations of a file against the server"}}) {
        CLI::App* mode = app.add_subcommand(word, about);
        mode->prefix_command();
        mode->set_help_flag();
        mode->allow_extras();
    }
    return app;
}

}  // namespace

void addEventsOption(CLI::App& app, std::vector<std::string>& events) {
    app.add_option_function<std::vector<std::string>>(
           "--events",
           [&events](const std::vector<std::string>& lists) {
               for (const auto& list : lists) {
                   const auto names = splitNames(list);
                   events.insert(events.end(), names.begin(), names.end());
               }
           },
           "bus events printed as \"event: NAME\" when posted (NAME,...)")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

void addNetCheckOptions(CLI::App& app, NetCheckOptions& options) {
    app.footer(
        "usage: quillmoor-netcheck --url ws://HOST:PORT/PATH --data DIR [--press LABEL]...\n"
        "       [--no-pong] [--server=NAME] [--local-ws-port=N] [--local-http-port=N]\n"
        "       [--network=none|carrier|local] [--maintenance-path=TEMPLATE]");
    app.add_option("--url", options.url, "the game server's controller address (ws:// or wss://)");
    app.add_option("--data", options.dataDir, "the data folder (preferences)");
    app.add_option_function<std::vector<std::string>>(
           "--press",
           [&options](const std::vector<std::string>& labels) {
               options.presses.insert(options.presses.end(), labels.begin(), labels.end());
           },
           "presses the popup button with this label when it shows (repeatable, in order)")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_flag("--no-pong", options.noPong, "leaves the server's pings unanswered");
    // The settings, handed on as the client takes them.
    for (const char* setting :
         {"--server", "--local-ws-port", "--local-http-port", "--network", "--maintenance-path"})
        app.add_option_function<std::string>(
            setting,
            [&options, setting](const std::string& value) {
                options.settings.push_back(std::string(setting) + "=" + value);
            },
            "a client setting");
}

bool parseNetCheckApp(CLI::App& app, int argc, const char* const* argv, int first,
                      const NetCheckOptions& session, std::string& error, std::string* help) {
    error.clear();
    const std::vector<std::string> args(argv + std::min(first, argc), argv + argc);
    if (const auto done = platform::parseCommandLine(app, args)) {
        if (done->code == 0 && help) {
            *help = done->out;
            return true;
        }
        error = done->code == 0 ? "--help" : done->err.substr(0, done->err.find('\n'));
        return false;
    }
    if (session.url.empty())
        error = "missing --url";
    else if (session.dataDir.empty())
        error = "missing --data";
    return error.empty();
}

std::string netCheckUsage() {
    NetCheckOptions ignored;
    CLI::App app("Logs in headless against a game server and reports the user.",
                 "quillmoor-netcheck");
    return describe(app, ignored).help();
}

std::vector<std::string> splitNames(const std::string& list) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at <= list.size()) {
        const auto comma = list.find(',', at);
        const auto name = list.substr(at, comma == std::string::npos ? comma : comma - at);
        if (!name.empty())
            out.push_back(name);
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    return out;
}

bool parseNetCheckArguments(int argc, const char* const* argv, NetCheckOptions& options,
                            std::string& error, bool* help) {
    CLI::App app("Logs in headless against a game server and reports the user.",
                 "quillmoor-netcheck");
    std::string usage;
    if (!parseNetCheckApp(describe(app, options), argc, argv, 1, options, error,
                          help ? &usage : nullptr))
        return false;
    if (help)
        *help = !usage.empty();
    return true;
}

namespace {

enum class Outcome { Waiting, LoggedIn, Failed };

struct Watch {
    Outcome outcome = Outcome::Waiting;
    ServiceErrorData error;
    // The connector gave up; a queued press may still start it again.
    bool gaveUp = false;
};

void report(std::ostream& out) {
    const auto status = DataStore::session().GetData<UserLoginStatus>();
    const auto user = status ? status->user : nullptr;
    out << "user id: " << (user ? std::to_string(user->id) : std::string("-")) << "\n";
    out << "nickname: " << (user ? user->getNickName() : std::string("-")) << "\n";
    out << "resources:";
    if (const auto resources = DataStore::session().GetData<UserResources>())
        for (const auto& [name, amount] : resources->resources)
            out << " " << name << "=" << amount;
    out << "\n";
}

// The user of the session's login status, when it has one with an id.
std::shared_ptr<const UserLoginStatus> loggedInUser() {
    const auto status = DataStore::session().GetData<UserLoginStatus>();
    return status && status->user && status->user->id > 0 ? status : nullptr;
}

// Whether the login request is still queued or waiting for its reply.
bool loginUnanswered(GameSession& session) {
    if (!session.ws())
        return false;
    const auto isLogin = [](const WSMessagePtr& m) {
        return m && m->message.rfind("{\"message\":\"login\"", 0) == 0;
    };
    const auto& waiting = session.ws()->waiting();
    const auto& queued = session.ws()->queued();
    return std::any_of(waiting.begin(), waiting.end(), isLogin) ||
           std::any_of(queued.begin(), queued.end(), isLogin);
}

using Deadline = std::chrono::steady_clock::time_point;

// Runs the maintenance check alone; none when it does not end in time.
std::optional<MaintenanceCheck::state> checkMaintenanceFirst(engine::Engine& engine,
                                                             Deadline deadline) {
    auto* check = engine.createObject("MaintenanceCheck")->addComponent<MaintenanceCheck>();
    std::optional<MaintenanceCheck::state> result;
    check->startCheck([&result](MaintenanceCheck::state s) { result = s; });
    while (!result && std::chrono::steady_clock::now() < deadline) {
        engine.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine::Object::destroy(&check->gameObject());
    engine.frame();
    return result;
}

int runSession(engine::Engine& engine, const NetCheckOptions& options, HeadlessNetPopups& popups,
               Deadline deadline, std::ostream& err, const AfterLogin& afterLogin,
               std::ostream* decisions) {
    const std::string url = options.url;
    GameSession::connectorHooks = {};
    GameSession::connectorHooks.controllerUrl = [url] { return url; };
    engine::GameObject* errorObject = engine.createObject("ErrorManager");
    errorObject->addComponent<ErrorManager>();
    GameSession* session = GameSession::Instance();
    auto& bus = session->notificationManager();
    Watch watch;
    const NotificationCallback onInitialized([](const std::any& status) {
        const auto* value = std::any_cast<LoginManagerStatus>(&status);
        if (value && *value == LoginManagerStatus::NOT_LOGGED_IN)
            LoginManager::Instance()->doGuestLogin(false);
    });
    const NotificationCallback onSuccess([&watch] { watch.outcome = Outcome::LoggedIn; });
    const NotificationCallback onFailed([&watch](const std::any& data) {
        watch.outcome = Outcome::Failed;
        if (const auto* e = std::any_cast<ServiceErrorData>(&data))
            watch.error = *e;
    });
    const NotificationCallback onNoConnection([&watch] { watch.gaveUp = true; });
    const NotificationCallback onConnecting([&watch] { watch.gaveUp = false; });
    std::vector<std::pair<std::string_view, NotificationCallback>> events;
    if (decisions)
        for (const auto name : {NotificationManager::SET_STAGE_MODE,
                                NotificationManager::FINISH_CHECKING_NEW_UPDATE_ACTION})
            events.emplace_back(name, NotificationCallback([decisions, name] {
                                    *decisions << "event: " << name << std::endl;
                                }));
    events.emplace_back(LoginManager::LOGIN_INITIALIZED, onInitialized);
    events.emplace_back(LoginManager::LOGIN_SUCCESS, onSuccess);
    events.emplace_back(LoginManager::LOGIN_FAILED, onFailed);
    events.emplace_back(WSConnector::WS_CONNECT_FAILED, onNoConnection);
    events.emplace_back(WSConnector::WS_ON_INIT_CONNECTION, onConnecting);
    for (const auto& [name, callback] : events)
        bus.addObserver(name, callback);

    // Done once logged in with no request left waiting for its reply, or when the connector
    // gave up and no press is left that could start it again.
    const auto settled = [&] {
        if (watch.outcome == Outcome::Failed || popups.quitRequested())
            return true;
        if (watch.gaveUp && !popups.hasQueuedPresses())
            return true;
        return watch.outcome == Outcome::LoggedIn && session->ws() &&
               session->ws()->waiting().empty() && session->ws()->queued().empty();
    };
    while (!settled() && std::chrono::steady_clock::now() < deadline) {
        engine.frame();
        popups.pressQueued();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (const auto& [name, callback] : events)
        bus.removeObserver(name, callback);
    int exitCode = 1;
    if (popups.quitRequested()) {
        exitCode = NET_CHECK_QUIT;
    } else if (watch.outcome == Outcome::LoggedIn && loginUnanswered(*session)) {
        // The status can log the session in while the login itself was never answered (no
        // reply, or one that does not read): the login did not end.
        err << "login failed: code " << WSErrorCode::ResponseTimeout
            << ": no reply to the login within " << options.timeoutSeconds << " s\n";
    } else if (watch.outcome == Outcome::LoggedIn && !loggedInUser()) {
        // A login that names nobody (no reply, a mangled one, a status that does not read) is
        // no login, whatever the session's events said.
        err << "login failed: the login gave no user (no readable login status with a user id)\n";
    } else if (watch.outcome == Outcome::LoggedIn) {
        exitCode = afterLogin(engine);
    } else if (watch.outcome == Outcome::Failed) {
        err << "login failed: code " << watch.error.code << ": " << maskSecrets(watch.error.error)
            << "\n";
    } else if (watch.gaveUp) {
        err << "login failed: code " << WSErrorCode::ResponseTimeout
            << ": Could not connect to the server\n";
    } else {
        err << "login failed: code " << WSErrorCode::ResponseTimeout << ": nothing arrived within "
            << options.timeoutSeconds << " s\n";
    }
    engine::Object::destroy(&session->gameObject());
    engine::Object::destroy(errorObject);
    engine.frame();
    return exitCode;
}

}  // namespace

int runLoggedIn(const NetCheckOptions& options, std::ostream& err, const AfterLogin& afterLogin,
                std::ostream* decisions) {
    // The connector would try a malformed address six times before giving up.
    if (!WebSocketUrl::parse(options.url).valid) {
        err << "not a websocket address (ws://HOST:PORT/PATH or wss://...): " << options.url
            << "\n";
        return 1;
    }
    platform::DataFolder::setPath(options.dataDir);
    if (!platform::DataFolder::ensureFolder()) {
        err << "cannot use the data folder " << options.dataDir << "\n";
        return 1;
    }
    // The preferences of this folder, opened afresh.
    platform::PreferenceStore::setInstance(nullptr);
    std::vector<const char*> argv{"quillmoor-netcheck"};
    for (const auto& s : options.settings)
        argv.push_back(s.c_str());
    // Each run starts on the environments as built (a staging move of an earlier run is gone).
    HMConfig::restoreDefaults();
    HMConfig::applySettings(static_cast<int>(argv.size()), argv.data());
    NetSettings::restoreDefaults();
    NetSettings::apply(static_cast<int>(argv.size()), argv.data());
    // The option asks for a first check; the variable only sets the address.
    bool checkMaintenance = false;
    for (const auto& s : options.settings)
        checkMaintenance = checkMaintenance || s.starts_with("--maintenance-path=");
    PingService::answerPings = !options.noPong;
    IsQuitingApp::reset();
    WSConnector::_disableConnections = false;
    DataStore::session().clear();

    HeadlessNetPopups::Printer printer;
    if (decisions)
        printer = [decisions](const std::string& line) { *decisions << line << std::endl; };
    auto owned = std::make_unique<HeadlessNetPopups>(printer);
    HeadlessNetPopups& popups = *owned;
    for (const auto& label : options.presses)
        popups.queuePress(label);
    auto previousPopups = NetPopups::install(std::move(owned));

    int exitCode = 1;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(options.timeoutSeconds));
    {
        engine::Engine engine;
        std::optional<MaintenanceCheck::state> maintenance;
        if (checkMaintenance) {
            maintenance = checkMaintenanceFirst(engine, deadline);
            if (decisions)
                *decisions << "maintenance: "
                           << (maintenance
                                   ? (*maintenance == MaintenanceCheck::state::On ? "On" : "Off")
                                   : "no answer")
                           << std::endl;
        }
        if (maintenance && *maintenance == MaintenanceCheck::state::On) {
            popups.openView(NetView::MAINTENANCE);
            engine.frame();
        } else if (checkMaintenance && !maintenance) {
            err << "the maintenance check did not end within " << options.timeoutSeconds << " s\n";
        } else {
            exitCode = runSession(engine, options, popups, deadline, err, afterLogin, decisions);
        }
    }
    NetPopups::install(std::move(previousPopups));
    NetSettings::restoreDefaults();
    HMConfig::restoreDefaults();
    GameSession::connectorHooks = {};
    DataStore::session().clear();
    platform::PreferenceStore::instance().Save();
    platform::PreferenceStore::setInstance(nullptr);
    return exitCode;
}

int runNetCheck(const NetCheckOptions& options, std::ostream& out, std::ostream& err) {
    return runLoggedIn(
        options, err,
        [&out](engine::Engine&) {
            report(out);
            return 0;
        },
        &out);
}

}  // namespace qm
