/*
 * Takes start-up from the end of login to the first usable view. The work is a chain of tasks in
 * which each stage starts the next, so nothing returns to the caller and progress is visible
 * through the log and the static finishInit. Between stages it polls other managers: remote
 * configuration with a time limit, then the menu preload, the parsed content and the films.
 * Failures are reported and passed over, so a broken manager or missing user data still leads to a
 * view. InitViewLoader picks that view from static fields which other code may set beforehand.
 */
#include "shell/startup/init_game.h"

#include <string>

#include "core/content/json_cards_manager.h"
#include "core/content/jsons_server_loader.h"
#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/text/keyword.h"
#include "core/text/text_manager.h"
#include "core/user/user_resources.h"
#include "engine/engine.h"
#include "net/error_action.h"
#include "net/error_manager.h"
#include "net/game_errors.h"
#include "net/game_session.h"
#include "platform/crash_report.h"
#include "shell/analytics_controller.h"
#include "shell/asset_manager.h"
#include "shell/audio_manager.h"
#include "shell/current_app_version.h"
#include "shell/factory_popups.h"
#include "shell/features_activator.h"
#include "shell/memory_manager.h"
#include "shell/menu_manager.h"
#include "shell/remote_config_manager.h"
#include "shell/startup/init_login_and_download.h"
#include "shell/startup/log_time.h"
#include "shell/startup/startup_hooks.h"
#include "shell/startup/videos_manager.h"
#include "ui/card_factory.h"
#include "ui/card_view_templates.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

constexpr const char* kPrefix = "InitGame";

void log(const engine::Component* owner, std::string_view message) {
    InitLoginAndDownload::log(owner, message);
}

// One manager that fails must not keep the others, or the first view, from starting.
void guarded(const char* name, const std::function<void()>& step) {
    try {
        // A hook that was not set is an empty function; calling it would throw bad_function_call
        // and log an error for a step that is simply absent.
        if (step)
            step();
    } catch (const std::exception& e) {
        Logger::error(kPrefix, "initManagers {0} failed: {1}", std::string(name),
                      std::string(e.what()));
    }
}

}  // namespace

// The flag is static and outlives this object, so a second start-up would otherwise look finished
// from its first frame.
void InitGame::awake() { finishInit = false; }

bool InitGame::hasAllUserDataRequired() {
    const DataStore& store = DataStore::session();
    return store.GetData<UserCampaignProgression>() && store.GetData<UserInventory>() &&
           store.GetData<UserResources>();
}

void InitGame::onFinishLoginAndDownloading() {
    log(this, "onFinishLoginAndDownloading");
    // The popup shown here stays up through the whole chain; startGame() removes it near its end.
    FactoryPopups::showLoadingGame();
    startTask([this] { return loadAssets(); });
}

engine::Task InitGame::waitMaxTime(std::function<bool()> waitFunction, float maxTime,
                                   float retryTime) {
    float currentTime = 0.f;
    // The condition is tested before the time, so it gets one more test after the last wait. With
    // 3 and 0.1 that is 31 waits and 32 tests, as 30 waits do not bring the sum above 3. An empty
    // function counts as not holding and uses the full time. The caller is not told which of the
    // two ended the wait.
    while (!(waitFunction && waitFunction()) && !(currentTime > maxTime)) {
        co_await engine::seconds(retryTime);
        currentTime += retryTime;
    }
}

engine::Task InitGame::loadAssets() {
    log(this, "loadAssets");
    co_await engine::endOfFrame();
    co_await waitMaxTime([] { return RemoteConfigManager::hasFinishedFetch(); },
                         static_cast<float>(REMOTE_CONFIG_MAX_SECONDS),
                         static_cast<float>(REMOTE_CONFIG_RETRY_SECONDS));
    // Runs after the wait whether the configuration arrived or the time ran out.
    FeaturesActivator::init();
    loadAssetsFactories();
    // This measurement crosses two tasks: initManagers() ends it once the menus have loaded.
    LogTime::start("memoryDialogs");
    MemoryManager::loadOnMenus({});
    finishPreloadAssets();
}

void InitGame::loadAssetsFactories() {
    log(this, "loadAssetsFactories");
    if (CardFactory::instance())
        return;
    engine::GameObject* parent = GameSession::Exists() ? &GameSession::Instance()->gameObject()
                                                        : nullptr;
    // With its frames and art: without them every card of the menus draws blank.
    AssetManager::instantiateAsync<CardFactory>("CardFactory", parent, [](CardFactory* factory) {
        // The template may give no factory; then there is nothing to load art into.
        if (factory)
            loadCardFactoryArt(*factory);
    });
}

void InitGame::finishPreloadAssets() {
    log(this, "finishPreloadAssets");
    startTask([this] { return initManagers(); });
}

engine::Task InitGame::initManagers() {
    // loadAssets() started this preload without waiting for it, so the wait happens here. Neither
    // this loop nor the next has a time limit, unlike the one for remote configuration.
    while (MemoryManager::isLoadingMenus())
        co_await engine::nextFrame();
    LogTime::end("memoryDialogs");
    log(this, "initManagers");
    while (!JsonsServerLoader::hasfinishedLoading())
        co_await engine::nextFrame();
    log(this, "initManagers finishJsons");
    co_await engine::endOfFrame();
    log(this, "initManagers setting managers");
    // Runs all the managers in one go, without giving up the frame, so startGame() begins after
    // the last of them.
    runManagers();
    startTask([this] { return startGame(); });
}

// The order is part of the contract: the chain test compares the hook steps as a list, so moving
// one fails it. Each step is guarded by itself, so an exception ends that step and the next one
// still runs.
void InitGame::runManagers() {
    StartupHooks& h = StartupHooks::current();
    guarded("updateQuests", h.updateQuests);
    guarded("resetCampaign", h.resetCampaign);
    guarded("resetDecks", h.resetDecks);
    guarded("initChallenges", h.initChallenges);
    guarded("initRecruitFriend", h.initRecruitFriend);
    guarded("preloadNewsBanners", h.preloadNewsBanners);
    guarded("calculateNextPushNotifications", h.calculateNextPushNotifications);
    guarded("updateVolumes", [] {
        if (AudioManager* audio = AudioManager::instance())
            audio->updateVolumes();
    });
    guarded("initFriends", h.initFriends);
    guarded("cards", [] { JsonCardsManager::init(); });
    guarded("keywords", [] { Keyword::initMap(); });
    guarded("fonts", [] { TextManager::loadFonts(); });
    guarded("initPendingActions", h.initPendingActions);
    guarded("initNotificationActions", h.initNotificationActions);
    guarded("checkPushPermission", h.checkPushPermission);
    guarded("preloadDialog", [] {
        if (MenuManager* menus = MenuManager::Instance())
            menus->preloadDialog(ViewType::LOADING_ICON);
    });
}

void InitGame::setCrashReportMetadata() {
    log(this, "setCrashReportMetadata");
    // Stays empty when there is no inventory, a case that does reach this point because
    // startGame() goes on after the missing-data error.
    std::optional<std::string> userId;
    if (const auto inventory = DataStore::session().GetData<UserInventory>())
        userId = inventory->user;
    platform::CrashReport::setMetadata("user_id", userId);
    platform::CrashReport::setMetadata("version_complete",
                                       std::string(CurrentAppVersion::version));
    platform::CrashReport::setMetadata("version_build", std::to_string(CurrentAppVersion::build));
}

engine::Task InitGame::startGame() {
    LogTime::start("startGame");
    if (!hasAllUserDataRequired()) {
        // The code's name fills the placeholder of the message, so a player can report it. There
        // is no return after the popup: the first view is still created behind it.
        const std::string code = errorCodeName(ErrorCodes::ERR_USER_DATA);
        ErrorManager::showErrorPopup(TextManager::getText("error_title"),
                                     TextManager::getText("service_error_unexpected",
                                                          FormatArgs{FormatArg(code)}),
                                     "", std::make_shared<ErrorActionReloadOrExit>(), false);
        Logger::error(kPrefix, "Missing User Data for starting game");
    }
    log(this, "startGame");
    setCrashReportMetadata();
    // Yields once per frame, so the film keeps playing and this line is logged for each frame of
    // the wait.
    while (VideosManager::isShowingVideo()) {
        log(this, "startGame isPlaying video");
        co_await engine::nextFrame();
    }
    log(this, "startGame createStartupView");
    InitViewLoader::createStartupView();
    co_await engine::seconds(AFTER_START_VIEW_SECONDS);
    log(this, "startGame checkPlayIntroVideo");
    VideosManager* videos = VideosManager::Instance();
    // No video manager counts as no intro. The result is kept in a member because the two waits
    // below and playIntroVideo() read it.
    playIntroVideo_ = videos && videos->checkPlayIntroVideo();
    if (playIntroVideo_)
        co_await engine::seconds(AFTER_INTRO_START_SECONDS);
    LogTime::end("startGame");
    if (GameSession::Exists())
        if (auto* analytics = AnalyticsController::current())
            analytics->sendLoadTime();
    // Keeps the loading popup up until the intro has left its waiting state. Without an intro the
    // loop is skipped, and the fixed waits of this method add up to 0.1 + 1 = 1.1 s; with one they
    // are 0.1 + 1.2 + 1 = 2.3 s.
    while (playIntroVideo_ && VideosManager::isWaitingStartVideo())
        co_await engine::endOfFrame();
    log(this, "startGame removedLoadingGame popup");
    co_await engine::seconds(REMOVE_LOADING_SECONDS);
    FactoryPopups::removeLoadingGame();
    // Set after the popup is gone, so code that polls the flag does not see a finished start-up
    // with the loading popup still up.
    finishInit = true;
    // The login screen is over: subsystem 5 shows its connectivity popups again.
    if (InitLoginAndDownload* join = InitLoginAndDownload::instance())
        join->gameObject().setActive(false);
}

void InitViewLoader::createStartupView() {
    InitLoginAndDownload::log(nullptr, "createStartupView");
    // Must come before the read below, or an old checkpoint would decide whether the tutorial case
    // applies.
    StartupHooks::current().updateCheckpointFromUserData();
    const int checkpoint = UiHooks::current().tutorialCheckpoint();
    if (checkpoint == CHECKPOINT_BUY_PACK || checkpoint == CHECKPOINT_OPEN_PACK) {
        InitLoginAndDownload::log(nullptr, "createStartupView on tutorial open pack");
        // The tutorial branch opens no view, so nothing would call this back; calling it here
        // makes both branches end in the same log line.
        onCompleteSetDialog(0);
        return;
    }
    InitLoginAndDownload::log(nullptr, "createStartupView 2");
    MenuManager* menus = MenuManager::Instance();
    if (!menus) {
        Logger::error(kPrefix, "createStartupView without a view manager");
        // Leaves startView and startPopup untouched, so the request is not lost.
        return;
    }
    const double delay = VideosManager::isShowingVideo() ? 0.0 : 1.0;
    menus->goToDialog(startView, [delay](MenuController*) { onCompleteSetDialog(delay); });
    // Asked for after the view so that it lies over it; NULL_VIEW means no popup is wanted.
    if (startPopup != ViewType::NULL_VIEW)
        menus->goToDialog(startPopup);
    // A stored request is good for one start: without the reset the next start-up would open the
    // same view and popup again.
    startView = ViewType::MAIN;
    startPopup = ViewType::NULL_VIEW;
}

void InitViewLoader::onCompleteSetDialog(double) {
    InitLoginAndDownload::log(nullptr, "onCompleteSetDialog");
}

void InitViewLoader::onCompleteTutorialDialog() {
    InitLoginAndDownload::log(nullptr, "onCompleteTutorialDialog");
    // This class is static and cannot host a task, so the session's component runs it. Without a
    // session no removal is started here.
    if (GameSession::Exists())
        GameSession::Instance()->startTask([] { return removeLoadingPopup(0); });
}

engine::Task InitViewLoader::removeLoadingPopup(double time) {
    co_await engine::seconds(time);
    InitLoginAndDownload::log(nullptr, "removeLoadingPopup");
    FactoryPopups::removeLoadingGame();
}

}  // namespace qm
