/*
 * Brings start-up to the point where the game can be initialised, by joining independent answers
 * that arrive as events. awake() publishes the instance, starts the maintenance check and
 * subscribes to the bus; after that, callbacks record progress in state_ or errorLogin_ and the
 * join, checkFinishLoginAndDownloading, decides whether to move on. The join looks at the present
 * state and not at the event that ran it, so the last answer to arrive is the one that gets
 * through. onFinishAll closes the machine and detaches it from the bus.
 */
#include "shell/startup/init_login_and_download.h"

#include <exception>

#include "core/content/experiment_manager.h"
#include "core/content/jsons_server_loader.h"
#include "core/services/logger.h"
#include "core/services/user_prefs.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "net/check_client_version_service.h"
#include "net/error_action.h"
#include "net/error_manager.h"
#include "net/game_session.h"
#include "net/hm_config.h"
#include "net/login_manager.h"
#include "net/maintenance_check.h"
#include "net/session_hooks.h"
#include "shell/analytics_controller.h"
#include "shell/factory_popups.h"
#include "shell/menu_manager.h"
#include "shell/sleep_manager.h"
#include "shell/game_platform.h"
#include "shell/startup/init_game.h"
#include "shell/startup/log_time.h"
#include "shell/startup/startup_hooks.h"
#include "shell/startup/videos_manager.h"
#include "platform/device_info.h"

namespace qm {
namespace {

constexpr const char* kPrefix = "InitLoginAndDownload";

}  // namespace

bool InitLoginAndDownload::isInLoginScreen() {
    // The null test is needed because instance_ is empty before the first awake() and again after
    // onDestroy().
    const InitLoginAndDownload* self = instance_.get();
    return self && self->gameObject().activeInHierarchy();
}

void InitLoginAndDownload::log(const engine::Component* owner, std::string_view message) {
    if (owner) {
        const std::string prefix = owner->typeName();
        initLoginAndDownloadLog(&prefix, message);
    } else {
        initLoginAndDownloadLog(nullptr, message);
    }
}

std::string_view InitLoginAndDownload::stateName(state s) {
    switch (s) {
        case state::WaitingLegal: return "WaitingLegal";
        case state::RequestingNewContent: return "RequestingNewContent";
        case state::DoneRequestingNewContent: return "DoneRequestingNewContent";
        case state::Downloading: return "Downloading";
        case state::FinishDownloading: return "FinishDownloading";
        case state::Finish: return "Finish";
        case state::Maintenance: return "Maintenance";
        case state::Exception: return "Exception";
    }
    // Reached only for a value outside the enum. As the switch has no default label, a compiler
    // can warn when a new state is given no name here.
    return "";
}

void InitLoginAndDownload::awake() {
    log(this, "awake");
    LogTime::start("loginIn");
    AnalyticsController::loadTimeProvider = [](std::string_view step) {
        return LogTime::getLoadTime(step);
    };
    // The hook calls a static method and captures nothing, so it can still be called after this
    // component is destroyed and then answers false.
    SessionHooks::current().isOnLoginScreen = [] { return isInLoginScreen(); };
    GameSession::Instance();
    // The maintenance check answers on a later frame; the machine is ready by then.
    auto* check = gameObject().getOrAddComponent<MaintenanceCheck>();
    instance_ = this;
    state_ = state::WaitingLegal;
    check->startCheck([self = engine::Ref<InitLoginAndDownload>(this)](MaintenanceCheck::state s) {
        if (self)
            self->onFinishCheckMaintenance(s == MaintenanceCheck::state::On);
    });
    registerEvents();
    if (MenuManager* menus = MenuManager::Instance())
        menus->showGlobalBackground(true);
    ExperimentManager::init();
    SleepManager::stopSleepTimeout();
    startedGame = false;
    ExperimentManager::clearFilterJsons();
    if (platform::Device::info().isMobile()) {
        engine::Application::setVSyncCount(0);
        engine::Application::setTargetFrameRate(30);
    } else {
        engine::Application::setVSyncCount(1);
        engine::Application::setTargetFrameRate(60);
    }
}

void InitLoginAndDownload::update() {
    // The archive's two load-time spans: asked to arrived, arrived to parsed.
    using Loader = JsonsServerLoader::state;
    // The >= relies on the loader's states being declared in order of progress, and it also
    // catches Unzipping being passed between two frames. If the archive is already parsed by then,
    // the second span opens here and closes in the test below within the same frame.
    if (LogTime::isRunning("downloadJsons") &&
        JsonsServerLoader::currentState() >= Loader::Unzipping) {
        LogTime::end("downloadJsons");
        LogTime::start("unzipJsons");
    }
    if (LogTime::isRunning("unzipJsons") && JsonsServerLoader::hasfinishedLoading())
        LogTime::end("unzipJsons");
}

// Without a bus nothing is subscribed and registered_ stays false, so removeEvents has nothing to
// undo. The callbacks are kept as members because removeObserver is given the same objects again.
void InitLoginAndDownload::registerEvents() {
    NotificationManager* bus = NotificationManager::Instance();
    if (!bus)
        return;
    join_ = NotificationCallback([this] { checkFinishLoginAndDownloading(); });
    loginFailed_ = NotificationCallback([this](const std::any& e) { onLoginFailed(e); });
    wsFailed_ = NotificationCallback([this] { onWSReconnectFailed(); });
    downloaded_ = NotificationCallback([this] { onFinishDownloadingAssets(); });
    video_ = NotificationCallback([this] { onFinishPlayingLogo(); });
    version_ = NotificationCallback([this] { onFinishCheckingVersion(); });
    // One callback serves both login events, as the join reads login->status itself and need not
    // know which of them fired.
    bus->addObserver(LoginManager::LOGIN_INITIALIZED, join_);
    bus->addObserver(LoginManager::LOGIN_SUCCESS, join_);
    bus->addObserver(LoginManager::LOGIN_FAILED, loginFailed_);
    bus->addObserver(WSConnector::WS_CONNECT_FAILED, wsFailed_);
    bus->addObserver(NotificationManager::FINISH_DOWNLOADING_ASSETS, downloaded_);
    bus->addObserver(NotificationManager::FINISH_PLAYING_VIDEO, video_);
    bus->addObserver(NotificationManager::FINISH_CHECKING_NEW_UPDATE_ACTION, version_);
    registered_ = true;
}

void InitLoginAndDownload::removeEvents() {
    if (!registered_)
        return;
    // Cleared before the bus is looked up, so a second call, such as onDestroy after onFinishAll,
    // returns at once.
    registered_ = false;
    NotificationManager* bus = NotificationManager::Instance();
    if (!bus)
        return;
    bus->removeObserver(LoginManager::LOGIN_INITIALIZED, join_);
    bus->removeObserver(LoginManager::LOGIN_SUCCESS, join_);
    bus->removeObserver(LoginManager::LOGIN_FAILED, loginFailed_);
    bus->removeObserver(WSConnector::WS_CONNECT_FAILED, wsFailed_);
    bus->removeObserver(NotificationManager::FINISH_DOWNLOADING_ASSETS, downloaded_);
    bus->removeObserver(NotificationManager::FINISH_PLAYING_VIDEO, video_);
    bus->removeObserver(NotificationManager::FINISH_CHECKING_NEW_UPDATE_ACTION, version_);
}

void InitLoginAndDownload::onDestroy() {
    // Another instance may have put itself here in its own awake(), and that entry must stay.
    if (instance_.get() == this)
        instance_ = nullptr;
    if (GameSession::Exists())
        removeEvents();
}

void InitLoginAndDownload::setState(state s) {
    state_ = s;
    Logger::info(kPrefix, "state {0}", std::string(stateName(s)));
}

void InitLoginAndDownload::onFinishAcceptLegal() {
    log(this, "onFinishAcceptLegal");
    FactoryPopups::showLoadingGame();
    requestNewContent();
}

void InitLoginAndDownload::requestNewContent() {
    log(this, "requestNewContent");
    // Set before the request goes out, so that even an answer given inside the call would leave
    // the machine in DoneRequestingNewContent and not be overwritten.
    setState(state::RequestingNewContent);
    LogTime::start("downloadAssets");
    StartupHooks::current().requestDownloadSize(
        [self = engine::Ref<InitLoginAndDownload>(this)](std::int64_t) {
            if (self)
                self->onFinishCheckingHasNewContent();
        });
}

void InitLoginAndDownload::onFinishCheckingHasNewContent() {
    log(this, "onFinishCheckingHasNewContent");
    setState(state::DoneRequestingNewContent);
    checkFinishLoginAndDownloading();
}

void InitLoginAndDownload::checkFinishLoginAndDownloading() {
    log(this, "checkFinishLoginAndDownloading");
    switch (state_) {
        // In these states events change nothing: either the legal step has yet to report, or the
        // machine has finished or stopped.
        case state::WaitingLegal:
        case state::Finish:
        case state::Maintenance:
            return;
        case state::DoneRequestingNewContent:
            // Each of the three conditions has a callback that runs this join again, so whichever
            // is met last starts the download. For example, with the size known, the version
            // checked and maintenance off, the end of the logo video gets through here.
            if (VideosManager::isFinishedPlayingLogo() &&
                CheckClientVersionService::hasFinishCheckingNewVersion() &&
                MaintenanceCheck::canLoadGame())
                startNewContentDownload();
            return;
        case state::FinishDownloading:
            break;
        // RequestingNewContent and Downloading wait for their own callbacks, which set the next
        // state before they run the join.
        default:
            return;
    }
    LoginManager* login = LoginManager::Instance();
    if (!login)
        return;
    switch (login->status) {
        case LoginManagerStatus::NOT_LOGGED_IN:
            // A missing key reads as 0 and so counts as a first run; onFinishAll writes the 1 that
            // ends this. The key therefore changes when start-up completes, not when a guest login
            // is merely tried.
            if (UserPrefs::GetInt(FIRST_LOAD_ID, 0) != 1) {
                // A guest login that failed would only fail again at once: the player sees why
                // and retries from the popup.
                if (errorLogin_)
                    showLoginFailure();
                else
                    login->doGuestLogin(startedGame);
            } else {
                goToShowWelcome();
            }
            break;
        case LoginManagerStatus::LOGGED_IN:
            onFinishAll();
            break;
        // Nothing to do yet: LOGIN_INITIALIZED or LOGIN_SUCCESS runs the join again, and
        // LOGIN_FAILED does so through onLoginFailed.
        case LoginManagerStatus::LOGGING_IN:
        case LoginManagerStatus::NOT_INITIALIZED:
            break;
    }
}

void InitLoginAndDownload::startNewContentDownload() {
    log(this, "checkHasNewContentForDownload started");
    const std::int64_t size = StartupHooks::current().sizeOfNewContent();
    // A size of 0 calls the completion handler directly, which sets FinishDownloading and runs the
    // join again, nested in the run that led here. A negative size leaves the state as it is, so
    // the next event that runs the join reads the size afresh.
    if (size > 0) {
        log(this, "checkHasNewContentForDownload new content");
        FactoryPopups::removeLoadingGame();
        setState(state::Downloading);
        if (MenuManager* menus = MenuManager::Instance())
            menus->goToDialog(ViewType::DOWNLOAD_ASSETS);
    } else if (size == 0) {
        onFinishDownloadingAssets();
    }
}

void InitLoginAndDownload::onFinishDownloadingAssets() {
    log(this, "onFinishDownloadingAssets");
    // A late or stray completion must not reopen a machine that stopped or finished.
    if (state_ == state::Maintenance || state_ == state::Finish)
        return;
    LogTime::end("downloadAssets");
    setState(state::FinishDownloading);
    checkFinishLoginAndDownloading();
}

void InitLoginAndDownload::goToShowWelcome() {
    log(this, "goToShowWelcome");
    FactoryPopups::removeLoadingGame();
    MenuManager* menus = MenuManager::Instance();
    if (!menus)
        return;
    if (!errorLogin_) {
        menus->goToDialog(ViewType::WELCOME_VIEW);
        return;
    }
    // The code is copied out and captured by value because errorLogin_ is emptied before the
    // dialog's callback needs it. Emptying it also means that a later visit without a new failure
    // opens the plain welcome view.
    const int code = errorLogin_->code;
    errorLogin_.reset();
    menus->clearViewsHistory();
    menus->addFirstHistory(ViewType::WELCOME_VIEW);
    menus->goToDialog(ViewType::SIGN_IN,
                      [code](MenuController*) { StartupHooks::current().showSignInErrorCode(code); });
}

void InitLoginAndDownload::onFinishAll() {
    // The join, continueAsGuest and continueAfterSignUP all lead here. Finish is set before
    // anything is handed over, so a repeated or nested call returns at this test and InitGame is
    // told once per run of the machine.
    if (state_ == state::Finish)
        return;
    log(this, "onFinishAll");
    setState(state::Finish);
    LogTime::end("loginIn");
    startedGame = true;
    UserPrefs::SetInt(FIRST_LOAD_ID, 1);
    UserPrefs::Save();
    if (InitGame* game = initGame.get())
        game->onFinishLoginAndDownloading();
    else
        Logger::error(kPrefix, "no InitGame in the scene");
    removeEvents();
}

void InitLoginAndDownload::onFinishPlayingLogo() {
    log(this, "onFinishPlayingLogo");
    checkFinishLoginAndDownloading();
}

// Besides meeting one condition of the join, the end of the version check starts the archive
// download. The join does not itself test whether the archive has arrived; update() follows it
// just for the timings.
void InitLoginAndDownload::onFinishCheckingVersion() {
    log(this, "onFinishCheckingVersion");
    LogTime::start("downloadJsons");
    // The environment is known by now (the session set it up): the archive comes from there.
    JsonsServerLoader::hooks().jsonUrl = HMConfig::jsonUrl;
    JsonsServerLoader::startDownload();
    checkFinishLoginAndDownloading();
}

void InitLoginAndDownload::onFinishCheckMaintenance(bool on) {
    log(this, "onFinishCheckMaintenance");
    if (on) {
        if (MenuManager* menus = MenuManager::Instance()) {
            // The dialog is opened before transitions are disabled, as opening it is itself a
            // change of view. The state below is set even when there is no menu manager.
            menus->goToDialog(ViewType::MAINTENANCE);
            menus->disableTransitions();
        }
        setState(state::Maintenance);
        return;
    }
    checkFinishLoginAndDownloading();
}

void InitLoginAndDownload::onLoginFailed(const std::any& error) {
    log(this, "onLoginFailed");
    // The pointer form of any_cast gives null on a payload of another type instead of throwing. A
    // default error is stored then, so errorLogin_ still tells the join that a login failed.
    if (const auto* e = std::any_cast<ServiceErrorData>(&error))
        errorLogin_ = *e;
    else
        errorLogin_ = ServiceErrorData{};
    // With the download done the join waits on the login alone, and no other event would come
    // to show the failure: the loading popup would stay up for good.
    if (state_ == state::FinishDownloading)
        checkFinishLoginAndDownloading();
}

void InitLoginAndDownload::showLoginFailure() {
    log(this, "showLoginFailure");
    // The caller must have checked that errorLogin_ holds a value. It is copied before the reset
    // destroys it, and with it cleared the next join on a first run tries the guest login again
    // instead of showing this popup twice.
    const ServiceErrorData failure = *errorLogin_;
    errorLogin_.reset();
    FactoryPopups::removeLoadingGame();
    ErrorManager::showErrorPopup(TextManager::getText("error_title"),
                                 TextManager::getErrorText(failure.code), failure.error,
                                 std::make_shared<ErrorActionRetry>(), false);
}

void InitLoginAndDownload::onWSReconnectFailed() {
    log(this, "onWSReconnectFailed");
    // The state is left alone, so a later event can still move the machine on behind the
    // connectivity popup.
    FactoryPopups::removeLoadingGame();
    ErrorManager::showConnectivityPopup();
}

void InitLoginAndDownload::hideLoading() { FactoryPopups::removeLoadingGame(); }

void InitLoginAndDownload::showLoadingDialog() {
    // While a video is showing the request is dropped, not kept for when the video ends.
    if (!VideosManager::isShowingVideo())
        FactoryPopups::showLoadingGame();
}

}  // namespace qm
