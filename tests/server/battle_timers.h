#pragma once
// The local server's time limits of a battle: which timer runs (the user of turn's turn timer, or
// the conjure timer of a side choosing among revealed cards outside its turn), its deadline as the
// results carry it ("timerEnd" in the date utilities' format, "timerDuration", "timerUserId"), and
// when the server takes over the move: one second after the deadline it sent. A deadline moves
// only when the running timer changes (another side, another turn, a choice opened or closed).
// Main thread only.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/flow/battle_state.h"

namespace qm {
class GameInstance;
}

namespace qm::testing {

class BattleTimers {
  public:
    static constexpr double TURN_ZERO_SECONDS = 25;
    static constexpr double TURN_SECONDS = 60;
    static constexpr double CONJURE_SECONDS = 20;
    // The server moves this long after a deadline.
    static constexpr std::int64_t GRACE_MS = 1000;

    // `seconds` above 0 replaces every duration.
    explicit BattleTimers(double seconds = 0) : seconds_(seconds) {}

    // Follows the battle as it now stands; true when a conjure timer began with this call.
    bool follow(const GameInstance& instance, BattleState state, std::int64_t nowMs);
    // The timer fields, added to a result or "battleStarted" frame.
    void stamp(nlohmann::json& frame) const;
    // The "clientsInGameMessage" push of the conjure timer that runs.
    nlohmann::json conjureNotice() const;
    // The grace after the deadline has passed and the server has not moved for it yet.
    bool due(std::int64_t nowMs) const;
    // The server made the move for this deadline.
    void handled() { handled_ = true; }

    bool conjure() const { return conjure_; }
    std::int64_t userId() const { return userId_; }
    std::int64_t endMs() const { return endMs_; }
    double duration() const { return duration_; }

  private:
    double seconds_;
    bool running_ = false;
    bool conjure_ = false;
    std::int64_t userId_ = 0;
    std::int32_t turn_ = -1;
    std::int64_t endMs_ = 0;
    double duration_ = 0;
    bool handled_ = false;
};

}  // namespace qm::testing
