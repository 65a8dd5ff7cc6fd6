#include "net_check.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "core/services/data_store.h"
#include "core/services/is_quiting_app.h"
#include "core/services/notification_manager.h"
#include "core/user/user_login_status.h"
#include "engine/engine.h"
#include "net/frame_log.h"
#include "net/game_session.h"
#include "net/hm_config.h"
#include "net/login_manager.h"
#include "platform/data_folder.h"
#include "platform/preference_store.h"

namespace qm {

bool parseNetCheckArguments(int argc, const char* const* argv, NetCheckOptions& options,
                            std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--url" || arg == "--data") && i + 1 < argc) {
            (arg == "--url" ? options.url : options.dataDir) = argv[++i];
        } else {
            options.settings.push_back(arg);
        }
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
                    << FrameLog::maskSecrets(watch.error.error) << "\n";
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
