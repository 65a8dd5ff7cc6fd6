#include "net_check.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "core/services/data_store.h"
#include "core/services/is_quiting_app.h"
#include "core/services/notification_manager.h"
#include "core/services/secret_masker.h"
#include "core/user/user_login_status.h"
#include "engine/engine.h"
#include "net/game_session.h"
#include "net/hm_config.h"
#include "net/login_manager.h"
#include "platform/command_line.h"
#include "platform/data_folder.h"
#include "platform/preference_store.h"
#include "platform/websocket_client.h"

namespace qm {

namespace {

CLI::App& describe(CLI::App& app, NetCheckOptions& options) {
    app.footer(
        "usage: quillmoor-netcheck --url ws://HOST:PORT/PATH --data DIR [--server=NAME]\n"
        "       [--local-ws-port=N] [--local-http-port=N]");
    app.add_option("--url", options.url, "the game server's controller address (ws:// or wss://)");
    app.add_option("--data", options.dataDir, "the data folder (preferences)");
    // The server environment's settings, handed on as the client takes them.
    for (const char* setting : {"--server", "--local-ws-port", "--local-http-port"})
        app.add_option_function<std::string>(
            setting,
            [&options, setting](const std::string& value) {
                options.settings.push_back(std::string(setting) + "=" + value);
            },
            "a server environment setting");
    return app;
}

}  // namespace

std::string netCheckUsage() {
    NetCheckOptions ignored;
    CLI::App app("Logs in headless against a game server and reports the user.",
                 "quillmoor-netcheck");
    return describe(app, ignored).help();
}

bool parseNetCheckArguments(int argc, const char* const* argv, NetCheckOptions& options,
                            std::string& error, bool* help) {
    error.clear();
    CLI::App app("Logs in headless against a game server and reports the user.",
                 "quillmoor-netcheck");
    if (const auto done = platform::parseCommandLine(describe(app, options), argc, argv)) {
        if (done->code == 0 && help) {
            *help = true;
            return true;
        }
        error = done->code == 0 ? "--help" : done->err.substr(0, done->err.find('\n'));
        return false;
    }
    if (options.url.empty())
        error = "missing --url";
    else if (options.dataDir.empty())
        error = "missing --data";
    return error.empty();
}

namespace {

enum class Outcome { Waiting, LoggedIn, Failed };

struct Watch {
    Outcome outcome = Outcome::Waiting;
    ServiceErrorData error;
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

}  // namespace

int runLoggedIn(const NetCheckOptions& options, std::ostream& err, const AfterLogin& afterLogin) {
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
    HMConfig::applySettings(static_cast<int>(argv.size()), argv.data());
    IsQuitingApp::reset();
    WSConnector::_disableConnections = false;
    DataStore::session().clear();

    Watch watch;
    int exitCode = 1;
    {
        engine::Engine engine;
        const std::string url = options.url;
        GameSession::connectorHooks = {};
        GameSession::connectorHooks.controllerUrl = [url] { return url; };
        GameSession* session = GameSession::Instance();
        auto& bus = session->notificationManager();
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
        const NotificationCallback onNoConnection([&watch] {
            watch.outcome = Outcome::Failed;
            watch.error =
                ServiceErrorData("Could not connect to the server", WSErrorCode::ResponseTimeout);
        });
        bus.addObserver(LoginManager::LOGIN_INITIALIZED, onInitialized);
        bus.addObserver(LoginManager::LOGIN_SUCCESS, onSuccess);
        bus.addObserver(LoginManager::LOGIN_FAILED, onFailed);
        bus.addObserver(WSConnector::WS_CONNECT_FAILED, onNoConnection);

        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::duration<double>(options.timeoutSeconds);
        while (watch.outcome == Outcome::Waiting && std::chrono::steady_clock::now() < deadline) {
            engine.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        bus.removeObserver(LoginManager::LOGIN_INITIALIZED, onInitialized);
        bus.removeObserver(LoginManager::LOGIN_SUCCESS, onSuccess);
        bus.removeObserver(LoginManager::LOGIN_FAILED, onFailed);
        bus.removeObserver(WSConnector::WS_CONNECT_FAILED, onNoConnection);
        switch (watch.outcome) {
            case Outcome::LoggedIn:
                exitCode = afterLogin(engine);
                break;
            case Outcome::Failed:
                err << "login failed: code " << watch.error.code << ": "
                    << maskSecrets(watch.error.error) << "\n";
                break;
            case Outcome::Waiting:
                err << "login failed: code " << WSErrorCode::ResponseTimeout
                    << ": nothing arrived within " << options.timeoutSeconds << " s\n";
                break;
        }
        engine::Object::destroy(&session->gameObject());
        engine.frame();
    }
    GameSession::connectorHooks = {};
    DataStore::session().clear();
    platform::PreferenceStore::instance().Save();
    platform::PreferenceStore::setInstance(nullptr);
    return exitCode;
}

int runNetCheck(const NetCheckOptions& options, std::ostream& out, std::ostream& err) {
    return runLoggedIn(options, err, [&out](engine::Engine&) {
        report(out);
        return 0;
    });
}

}  // namespace qm
