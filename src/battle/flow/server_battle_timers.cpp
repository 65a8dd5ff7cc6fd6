/*
 * Ties the battle's timers to the server through two bus observers and a per-frame call. Reset
 * notices restart one of the controller's timers, update() ticks the current one and handles its
 * expiry, and the tick notification serves to spot a newly started conjure timer. These paths
 * share the controller's state and do nothing while the battle runs on the local engine.
 */
#include "battle/flow/server_battle_timers.h"

#include "battle/flow/battle_controller.h"
#include "battle/flow/moves/battle_moves_controller.h"
#include "battle/flow/tick_timer.h"
#include "battle/flow/timer_reset_notification.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"

namespace qm {

namespace {
constexpr const char* kPrefix = "ServerBattleTimers";
}

ServerBattleTimers::ServerBattleTimers(BattleController& controller)
    : controller_(controller), bus_(NotificationManager::Instance()) {
    if (!bus_)
        return;
    bus_->addObserver(NotificationManager::REMOTE_TIMER_RESET_EVENT,
                      NotificationCallback::bind<&ServerBattleTimers::onRemoteTimerResetEvent>(this));
    bus_->addObserver(TickTimer::TICK_TIMER_UPDATED,
                      NotificationCallback::bind<&ServerBattleTimers::onTimerUpdated>(this));
}

ServerBattleTimers::~ServerBattleTimers() {
    // A bus that is no longer the current one went with its session (at quit, before the
    // battle screen) and has no registration left to remove.
    if (!bus_ || bus_ != NotificationManager::Instance())
        return;
    // No handle is kept from registration, so removal has to name the same event, method and
    // object as the constructor did.
    bus_->removeObserver(
        NotificationManager::REMOTE_TIMER_RESET_EVENT,
        NotificationCallback::bind<&ServerBattleTimers::onRemoteTimerResetEvent>(this));
    bus_->removeObserver(TickTimer::TICK_TIMER_UPDATED,
                         NotificationCallback::bind<&ServerBattleTimers::onTimerUpdated>(this));
}

bool ServerBattleTimers::serverBattle() const {
    return !controller_.useLocalEngine;
}

void ServerBattleTimers::update() {
    if (!serverBattle() || controller_.battleFinished)
        return;
    const GameInstance* instance = controller_.gameInstance.get();
    if (instance && instance->gameOver)
        return;
    BattleServerLink& link = controller_.getServerLink();
    // The finished check comes first, so a finished remote game no longer ticks the timer.
    if (link.isGameFinished() || !controller_.tick())
        return;
    ++expiries_;
    if (auto* moves = controller_.getMovesController())
        moves->OnTimerExpired();
    link.pollRemoteGame();
}

void ServerBattleTimers::onRemoteTimerResetEvent(const std::any& argument) {
    const auto* notice = std::any_cast<TimerResetNotification>(&argument);
    if (!notice) {
        Logger::error(kPrefix, "onRemoteTimerReset without a timer notice");
        return;
    }
    onRemoteTimerReset(*notice);
}

void ServerBattleTimers::onRemoteTimerReset(const TimerResetNotification& notice) {
    if (!serverBattle())
        return;
    if (notice.IsConjureTimer()) {
        controller_.restartConjureTimer(notice.turnEnd, notice.userId);
        return;
    }
    // Only a turn notice marks the turn as started; a conjure notice has returned above and leaves
    // startedTurn alone.
    if (GameInstance* instance = controller_.gameInstance.get())
        instance->startedTurn = instance->actualTurn;
    controller_.restartTurnTimer(notice.turnEnd, notice.userId);
}

void ServerBattleTimers::onTimerUpdated() {
    if (!serverBattle() || !controller_.usingConjureTimer() ||
        announcedConjureTimer_ == controller_.conjureTimersStarted())
        return;
    // The count of started conjure timers identifies the current one: at count 3 with 2 stored,
    // the first update passes and stores 3, and later ones return early. It is stored before the
    // owner check, so an opponent's choice is also looked at once.
    announcedConjureTimer_ = controller_.conjureTimersStarted();
    const GameInstance* instance = controller_.gameInstance.get();
    const GameUser* player = instance ? instance->GetPlayer() : nullptr;
    if (player && controller_.currentTimer().userId == player->userId())
        controller_.getServerLink().sendSelectionAppeared();
}

}  // namespace qm
