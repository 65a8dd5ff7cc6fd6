#pragma once
// What a battle screen does for a battle played through the server, written once for the
// headless screen and the battle screen alike: it opens the battle through the start check (a
// local battle starts at once), leaves a battle that is not over here 5 s after the remote game
// finished once the command queue is idle or waits for a selection, cancels the pending moves
// when the connection closes, and otherwise runs the turn and conjure timers (ServerBattleTimers). The screen owns one, calls update() every frame and drops it with the
// battle. Main thread only.
#include <functional>
#include <string_view>

#include "battle/flow/server_battle_timers.h"
#include "core/services/notification_manager.h"

namespace qm {

class BattleController;
class BattleView;

class ServerBattleDuties {
  public:
    static constexpr double LEAVE_DELAY_SECONDS = 5;
    // Posted by the network layer when the connection closes.
    static constexpr std::string_view WS_ON_CLOSE = "WS_ON_CLOSE";

    ServerBattleDuties(BattleView& view, BattleController& controller);
    ~ServerBattleDuties();
    ServerBattleDuties(const ServerBattleDuties&) = delete;
    ServerBattleDuties& operator=(const ServerBattleDuties&) = delete;

    // `startBattle` starts the battle controller; a battle played through the server waits for
    // the start check first.
    void open(std::function<void()> startBattle);
    // One frame of `dt` seconds.
    void update(double dt);
    void onConnectionClosed();

    bool hasLeft() const { return left_; }
    // Seconds counted since the remote game was seen finished with the queue settled; negative
    // before.
    double finishedFor() const { return finishedFor_; }
    ServerBattleTimers& timers() { return timers_; }

  private:
    BattleView& view_;
    BattleController& controller_;
    NotificationManager* bus_ = nullptr;
    ServerBattleTimers timers_;
    double finishedFor_ = -1;
    bool left_ = false;
};

}  // namespace qm
