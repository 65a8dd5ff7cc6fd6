/*
 * Routes a prepared battle record to the server, the matchmaking dialog, a challenge or the play
 * request, then carries the resulting state through a loading popup and an asset preload into the
 * battle screen. The record and its mission sit in static fields, so the later steps read
 * whichever battle was kept last. Control passes between steps by callbacks and coroutines: the
 * play reply enters goToBattle, the preloader reports to onPreloadDone, and the opened battle view
 * triggers the removal of the loading popup. Calls into other areas go through a replaceable hook
 * table.
 */
#include "battle/view/session/start_battle.h"

#include <any>
#include <exception>
#include <utility>

#include "battle/flow/battle_info.h"
#include "battle/rules/state/game_instance.h"
#include "battle/view/session/battle_session.h"
#include "battle/view/session/battle_template_loader.h"
#include "battle/view/session/battle_view_background.h"
#include "core/content/campaign.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/services/user_preferences.h"
#include "net/play_game_service.h"
#include "net/ws_controller.h"
#include "shell/audio_manager.h"
#include "shell/factory_popups.h"
#include "shell/memory_manager.h"
#include "shell/menu_manager.h"
#include "shell/preload_templates.h"

namespace qm {

namespace {

constexpr const char* LOG = "StartBattle";

void defaultHooks(StartBattle::Hooks& h) {
    HookDefaults asDefaults;
    // With this default a challenge gets no further than the warning, because startBattle returns
    // right after the hook.
    h.startChallenge = [](const std::shared_ptr<BattleInfo>&) {
        Logger::warn(LOG, "startChallenge: no challenge manager");
    };
    h.challengeBattleStarts = [] { Logger::warn(LOG, "startBattle: no challenge manager"); };
    h.tutorialActive = [] { return false; };
    h.resetPlayedCheckpoints = [] {};
    h.sendPlayMessage = [](const BattleInfo& info, auto onSuccess) {
        PlayGameService::sendPlayMessage(info, std::move(onSuccess));
    };
    h.sendPlayMessage.keep(kDefaultIsReal);
}

}  // namespace

StartBattle::Hooks& StartBattle::hooks() {
    // Built on the first call, so static initializers elsewhere can use the table whatever order
    // they run in.
    static Hooks hooks = [] {
        Hooks h;
        defaultHooks(h);
        return h;
    }();
    return hooks;
}

void StartBattle::restoreDefaults() {
    defaultHooks(hooks());
}

// Leaves the session store alone; a caller that wants the stored record gone clears that itself.
void StartBattle::reset() {
    battleInfo_.reset();
    mission_.reset();
    restoreDefaults();
}

// The fields are set before the event, so an observer calling battleInfo() sees the new battle,
// while the session store is updated only after it. Null clears both fields and still posts. The
// mission pointer is taken here, so a mission assigned to the record later is not picked up.
void StartBattle::keepBattleInfo(const std::shared_ptr<BattleInfo>& aBattleInfo) {
    battleInfo_ = aBattleInfo;
    mission_ = aBattleInfo ? aBattleInfo->mission : nullptr;
    NotificationManager::post(STARTED_BATTLE);
    if (aBattleInfo)
        DataStore::session().UpdateOrAddData(aBattleInfo);
}

// The first matching kind wins: a record with both pvpTrain and challange set opens SEEK_GAME and
// never reaches the challenge hook.
void StartBattle::startBattle(std::shared_ptr<BattleInfo> aBattleInfo) {
    keepBattleInfo(aBattleInfo);
    if (!aBattleInfo) {
        Logger::error(LOG, "startBattle: no battle info");
        return;
    }
    MenuManager* menus = MenuManager::Instance();
    if (aBattleInfo->isVersusBot()) {
        MenuManager::removeFromHistory(ViewType::SELECT_DECK);
        // The any holds a shared_ptr<BattleInfo>, and any_cast needs exactly that type to get it
        // back.
        if (WSController* ws = WSController::Instance())
            ws->playVersusWithBots(std::any(aBattleInfo));
        else
            Logger::warn(LOG, "playVersusWithBots: no server connection");
        return;
    }
    if (aBattleInfo->seekGame || aBattleInfo->pvpTrain) {
        MenuManager::removeFromHistory(ViewType::SELECT_DECK);
        if (menus)
            menus->goToDialog(ViewType::SEEK_GAME);
        return;
    }
    if (menus)
        menus->showHeader(false);
    if (aBattleInfo->challange) {
        BattleSession::guarded(LOG, "startChallenge", [&] { hooks().startChallenge(aBattleInfo); });
        return;
    }
    showLoadingBattle();
    BattleSession::guarded(LOG, "sendPlayMessage",
                           [&] { hooks().sendPlayMessage(*aBattleInfo, onStartBattleSuccess); });
}

void StartBattle::enterBattle(std::shared_ptr<BattleInfo> aBattleInfo,
                              std::shared_ptr<GameInstance> gameInstance) {
    // Checked before anything is kept, so a refused call posts no event and leaves the previous
    // battle in place.
    if (!aBattleInfo || !gameInstance) {
        Logger::error(LOG, "enterBattle: no battle info or no battle state");
        return;
    }
    keepBattleInfo(aBattleInfo);
    // Where the battle screen reads it, as the play reply's state is stored.
    DataStore::session().UpdateOrAddData(gameInstance);
    if (MenuManager* menus = MenuManager::Instance())
        menus->showHeader(false);
    goToBattle(std::move(gameInstance));
}

void StartBattle::onStartBattleSuccess(std::shared_ptr<GameInstance> gameInstance,
                                       const std::string&) {
    goToBattle(std::move(gameInstance));
}

// Works with the record kept earlier, which may be absent; then the challenge part is skipped and
// the rest runs as usual.
void StartBattle::goToBattle(std::shared_ptr<GameInstance> gameInstance) {
    if (!gameInstance) {
        Logger::error(LOG, "goToBattle: no battle state");
        return;
    }
    MenuManager* menus = MenuManager::Instance();
    // This must precede showLoadingBattle, or the loading popup would be destroyed with the
    // others.
    if (battleInfo_ && battleInfo_->challange) {
        BattleSession::guarded(LOG, "challengeBattleStarts", hooks().challengeBattleStarts);
        if (menus)
            menus->destroyAllPopups();
    }
    Logger::info(LOG, "Going to battle, gameId = {0}", gameInstance->gameId);
    FactoryPopups::hideTopmostLoading();
    showLoadingBattle();
    MenuManager::removeFromHistory(ViewType::SELECT_DECK);
    if (hooks().tutorialActive && hooks().tutorialActive())
        BattleSession::guarded(LOG, "resetPlayedCheckpoints", hooks().resetPlayedCheckpoints);
    BattleSession::taskHost().startTask(
        [gameInstance]() -> engine::Task { return preloadAssets(gameInstance); });
}

// Both startBattle and goToBattle call this; the lookup makes the second call do nothing while the
// popup is up.
void StartBattle::showLoadingBattle() {
    MenuManager* menus = MenuManager::Instance();
    if (!menus || menus->getPopup(ViewType::LOADING_BATTLE))
        return;
    menus->goToDialog(ViewType::LOADING_BATTLE);
}

void StartBattle::checkPlayMusic() {
    AudioManager* audio = AudioManager::instance();
    if (!audio)
        return;
    if (mission_)
        audio->CrossfadeCurrentMusic(mission_->sound, true);
    else
        audio->crossfadeRandomBattleMusic(true);
}

// The state is taken by value because the coroutine outlives its caller; a reference could dangle
// after the first wait.
engine::Task StartBattle::preloadAssets(std::shared_ptr<GameInstance> gameInstance) {
    Logger::info(LOG, "Preloading assets");
    co_await engine::seconds(PRELOAD_WAIT);
    MemoryManager::releaseMenusMemory();
    MemoryManager::loadOnBattle({});
    checkPlayMusic();
    PreloadTemplates* preloader = PreloadTemplates::instance();
    // Without a preloader the battle still opens, only with nothing loaded ahead.
    if (!preloader) {
        Logger::error(LOG, "Preloading assets: no preloader");
        onPreloadDone();
        co_return;
    }
    // Everything to load is listed between this reset and beginPreloading. The record passed for
    // the background may be null.
    preloader->reset();
    BattleViewBackground::preloadBackground(battleInfo_.get());
    BattleTemplateLoader::addComponentAssetsToPreload(*gameInstance);
    if (UserPreferences::IsVFXEnabled())
        BattleTemplateLoader::addVFXAssetsToPreload(*gameInstance);
    // One action for every battle: the preloader keeps only the last it was given.
    static const std::function<void()> done = [] { onPreloadDone(); };
    preloader->beginPreloading(done);
}

void StartBattle::onPreloadDone() {
    Logger::info(LOG, "Done preloading assets, going to battle");
    MenuManager::removeFromHistory(ViewType::SEEK_GAME);
    if (MenuManager* menus = MenuManager::Instance())
        menus->goToDialog(ViewType::BATTLE, onStartedBattle);
}

void StartBattle::onStartedBattle(MenuController*) {
    BattleSession::taskHost().startTask([]() -> engine::Task { return removeLoadingDialog(); });
}

engine::Task StartBattle::removeLoadingDialog() {
    co_await engine::endOfFrame();
    if (MenuManager* menus = MenuManager::Instance())
        menus->startExitingDialog(ViewType::LOADING_BATTLE);
}

// A new hook needs a line here and one in defaultHooks; without the latter, restoreDefaults would
// leave a test's replacement installed.
void StartBattle::Hooks::members(HookVisitor& v) {
    v.member("startChallenge", startChallenge);
    v.member("challengeBattleStarts", challengeBattleStarts);
    v.member("tutorialActive", tutorialActive);
    v.member("resetPlayedCheckpoints", resetPlayedCheckpoints);
    v.member("sendPlayMessage", sendPlayMessage);
}

namespace {
// The constant exists only so that its initializer registers the table during static
// initialization.
[[maybe_unused]] const bool kListed = HookTables::add(
    "StartBattle", [](HookVisitor& v) { StartBattle::hooks().members(v); }, sizeof(StartBattle::Hooks));
}  // namespace

}  // namespace qm
