#pragma once
// The battle screen's timer duties in a battle played through the server, beside the start
// check's (ServerBattleDuties holds one): the server's timer-reset notices move the conjure timer
// (a conjure notice) or the turn timer (any other, which also marks the turn started); every frame
// while the battle is not over and the remote game not finished, an expired current timer cancels
// the pending moves and polls the server for what it decided; a revealed-card choice of the local
// player outside its turn tells the server "selectionAppeared", once per choice. Main thread only.
#include <any>
#include <cstdint>

#include "core/services/notification_manager.h"

namespace qm {

class BattleController;
class TimerResetNotification;

class ServerBattleTimers {
  public:
    explicit ServerBattleTimers(BattleController& controller);
    ~ServerBattleTimers();
    ServerBattleTimers(const ServerBattleTimers&) = delete;
    ServerBattleTimers& operator=(const ServerBattleTimers&) = delete;

    // One frame: ticks the current timer.
    void update();
    void onRemoteTimerReset(const TimerResetNotification& notice);

    // Expiries handled so far.
    int expiries() const { return expiries_; }

  private:
    bool serverBattle() const;
    void onRemoteTimerResetEvent(const std::any& argument);
    void onTimerUpdated();

    BattleController& controller_;
    NotificationManager* bus_ = nullptr;
    std::uint64_t announcedConjureTimer_ = 0;
    int expiries_ = 0;
};

}  // namespace qm
