/*
 * Ties a server battle to the screen's frames and to the connection's close notice, and does
 * nothing of the kind for a local battle. Each update either runs the timers, waits for the
 * command queue to settle after the remote game has finished, or counts the seconds until the
 * battle is left.
 */
#include "battle/flow/server_battle_duties.h"

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_start_checker.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/moves/battle_moves_controller.h"
#include "battle/flow/server_battle_hooks.h"

namespace qm {

ServerBattleDuties::ServerBattleDuties(BattleView& view, BattleController& controller)
    : view_(view),
      controller_(controller),
      bus_(NotificationManager::Instance()),
      timers_(controller) {
    if (bus_)
        bus_->addObserver(
            WS_ON_CLOSE, NotificationCallback::bind<&ServerBattleDuties::onConnectionClosed>(this));
}

ServerBattleDuties::~ServerBattleDuties() {
    // At quit the session and its bus go before the battle screen: a bus that is no longer the
    // current one may be gone, and has no registration left to remove.
    if (bus_ && bus_ == NotificationManager::Instance())
        bus_->removeObserver(
            WS_ON_CLOSE, NotificationCallback::bind<&ServerBattleDuties::onConnectionClosed>(this));
}

void ServerBattleDuties::open(std::function<void()> startBattle) {
    if (controller_.useLocalEngine) {
        if (startBattle)
            startBattle();
        return;
    }
    BattleStartChecker::beginWaitForBattleStart(view_, controller_.getServerLink(),
                                                std::move(startBattle));
}

void ServerBattleDuties::update(double dt) {
    if (controller_.useLocalEngine || left_ || controller_.battleFinished)
        return;
    const auto flags = controller_.getServerLink().remoteGameFlags();
    // A negative finishedFor_ means the countdown has not begun. Once the remote game is finished
    // the timers stop, even while the queue is still busy.
    if (finishedFor_ < 0) {
        if (!flags || !flags->finished) {
            timers_.update();
            return;
        }
        if (!controller_.serviceHandler.isIdleOrWaitingForSelection())
            return;
        // The countdown starts at 0 without this frame's dt.
        finishedFor_ = 0;
        return;
    }
    finishedFor_ += dt;
    if (finishedFor_ >= LEAVE_DELAY_SECONDS) {
        // Set before the hook is called, so later frames return early and the battle is left once.
        left_ = true;
        ServerBattleHooks::current().leaveBattle();
    }
}

void ServerBattleDuties::onConnectionClosed() {
    if (controller_.useLocalEngine)
        return;
    if (auto* moves = controller_.getMovesController())
        moves->OnDisconnected();
}

}  // namespace qm
