/*
 * Takes the player from a finished battle back to the menus as a chain of timed tasks under the
 * loading view. Each step starts the next: the loading view's opening, the memory calls, then the
 * view change, whose report or the watchdog leads to one common ending. The state is static and
 * shared by all steps, so finishTransition keeps the ending to one run per exit, and the tasks run
 * on the session's host.
 */
#include "battle/view/session/exit_battle.h"

#include <exception>

#include "battle/rules/state/game_over_notification.h"
#include "battle/view/session/battle_session.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "shell/audio_manager.h"
#include "shell/factory_popups.h"
#include "shell/memory_manager.h"
#include "shell/menu_manager.h"

namespace qm {

namespace {

constexpr const char* LOG = "ExitBattle";

}  // namespace

ExitBattle::Hooks& ExitBattle::hooks() {
    static Hooks hooks;
    return hooks;
}

// Drops the hooks too, so a caller has to set its hooks after this.
void ExitBattle::reset() {
    removeResumableTasks();
    dialog = ViewType::NULL_VIEW;
    onVictory = false;
    finishTransition = false;
    onBattleCallBack = nullptr;
    switchChampion_ = false;
    exiting_ = false;
    gameOverNotification_.reset();
    hooks() = Hooks{};
}

void ExitBattle::startExitBattle() {
    // Runs before the loading check, so a callback set during a running exit is still called. It
    // is taken out first, so one set from inside the call is kept for the next exit.
    if (auto callback = std::exchange(onBattleCallBack, nullptr))
        BattleSession::guarded(LOG, "onBattleCallBack", callback);
    gameOverNotification_.reset();
    // The loading view opens only when it is not showing: a second exit meanwhile starts nothing,
    // and leaves the running exit's watchdog and end as they are.
    if (FactoryPopups::showingLoadingGame())
        return;
    removeResumableTasks();
    finishTransition = false;
    exiting_ = true;
    FactoryPopups::showLoadingGame(
        [](MenuController*) { BattleSession::taskHost().startTask(finishExitBattle()); });
}

engine::Task ExitBattle::finishExitBattle() {
    if (AudioManager* audio = AudioManager::instance()) {
        audio->restart();
        audio->stopAllSFXLoops(0);
    }
    co_await engine::seconds(FIRST_WAIT);
    MemoryManager::releaseBattleMemory();
    co_await engine::seconds(MEMORY_WAIT);
    if (hooks().preloadMissionBriefImage)
        BattleSession::guarded(LOG, "preloadMissionBriefImage", hooks().preloadMissionBriefImage);
    MemoryManager::loadOnMenus([] { onFinishLoadingAssets(); });
}

void ExitBattle::onFinishLoadingAssets() {
    BattleSession::taskHost().startTask(goToDialog());
}

engine::Task ExitBattle::goToDialog() {
    co_await engine::seconds(DIALOG_WAIT);
    removeResumableTasks();
    // Armed before the view change is asked for, so a view that never reports back still reaches
    // the ending.
    forceRemoveLoading_ = BattleSession::taskHost().startTask(forceRemoveLoadingDialog());
    const ViewType next = std::exchange(dialog, ViewType::NULL_VIEW);
    if (MenuManager* menus = MenuManager::Instance()) {
        if (next == ViewType::NULL_VIEW) {
            menus->backView(false, onFinishDialogTransition);
        } else {
            // Leaves the battle first, so the next view opens over the one before it. This step
            // gets no callback; the ending waits for the second change.
            menus->backView(true, {});
            menus->goToDialog(next, onFinishDialogTransition);
        }
    } else {
        Logger::warn(LOG, "goToDialog");
    }
}

engine::Task ExitBattle::forceRemoveLoadingDialog() {
    co_await engine::seconds(WATCHDOG);
    // Started as its own task: the ending stops the watchdog, and would stop itself if it ran
    // inside it.
    BattleSession::taskHost().startTask(onFinishDialogTransitionDelayed());
}

void ExitBattle::onFinishDialogTransition(MenuController*) {
    BattleSession::taskHost().startTask(onFinishDialogTransitionDelayed());
}

void ExitBattle::removeResumableTasks() {
    if (forceRemoveLoading_)
        forceRemoveLoading_.stop();
    forceRemoveLoading_ = {};
}

engine::Task ExitBattle::onFinishDialogTransitionDelayed() {
    removeResumableTasks();
    // The flag is set before the first wait, so a late report during the 1.5 s hold returns here.
    if (finishTransition)
        co_return;
    finishTransition = true;
    if (onVictory && hooks().onVictoryPopupDismissed)
        BattleSession::guarded(LOG, "onVictoryPopupDismissed", hooks().onVictoryPopupDismissed);
    if (switchChampion_) {
        switchChampion_ = false;
        if (MenuManager* menus = MenuManager::Instance())
            menus->goToDialog(ViewType::SELECT_DECK);
    }
    co_await engine::seconds(LOADING_HOLD);
    FactoryPopups::removeLoadingGame();
    onVictory = false;
    // Cleared before the notification goes out, so its observers already see exiting() as false.
    exiting_ = false;
    NotificationManager::post(FINISH_EXIT_BATTLE);
}

void ExitBattle::Hooks::members(HookVisitor& v) {
    v.member("preloadMissionBriefImage", preloadMissionBriefImage);
    v.member("onVictoryPopupDismissed", onVictoryPopupDismissed);
}

namespace {
// Initialised at program start for the sake of the add() call, which puts the hooks on the list;
// the value itself is not read.
[[maybe_unused]] const bool kListed = HookTables::add(
    "ExitBattle", [](HookVisitor& v) { ExitBattle::hooks().members(v); }, sizeof(ExitBattle::Hooks));
}  // namespace

}  // namespace qm
